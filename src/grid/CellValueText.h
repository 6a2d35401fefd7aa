#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace kdv {

// How cell texts read as values and how values are written as texts.
// Blanks inside a text are ignored when reading.
class CellValueText {
 public:
  static bool ParseInt(const QString& text, int& v);
  // sep: the decimal separator (empty: the locale's); false for non-finite values.
  static bool ParseFloat(const QString& text, double& v, QString sep = QString());
  static bool ParseDate(const QString& text, QDate& d);
  static bool ParseTime(const QString& text, QTime& t);
  static QString ShortDate(const QDate& d);
  static QString ShortTime(const QTime& t);
};

}  // namespace kdv
