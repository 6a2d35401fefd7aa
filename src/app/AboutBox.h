// The About box: the program's title and version, what it shows, what the
// data folder open now holds, and the terms of the data.
#pragma once

#include "dosedata/DataSource.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace kdv {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  // elementSymbols: the elements of the data folder's files ("Co", "Cs", ...),
  // named in the body text; may be empty. source: what the open folder holds.
  explicit AboutBox(QWidget* parent = nullptr, const QStringList& elementSymbols = {},
                    DataSource source = DataSource::Synthetic);

  // "Version 2.25.10.23"
  static QString VersionText();
  // The body text (HTML) for the given elements and source.
  static QString BodyText(const QStringList& elementSymbols, DataSource source = DataSource::Synthetic);

  QLabel* TitleLabel() const { return FTitle; }
  QLabel* VersionLabel() const { return FVersion; }
  QTextBrowser* Body() const { return FBody; }
  QPushButton* OKButton() const { return FOK; }

 private:
  QLabel *FTitle, *FVersion;
  QTextBrowser* FBody;
  QPushButton* FOK;
};

// Shows the About box modally over the parent; it is freed when closed.
void ShowAboutBox(QWidget* parent, const QStringList& elementSymbols = {},
                  DataSource source = DataSource::Synthetic);

}  // namespace kdv
