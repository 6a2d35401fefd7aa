/*
 * Declares a QLineEdit subclass whose constructor centres its text.
 */
#pragma once

#include <QLineEdit>

namespace kdv {

class LineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit LineEdit(QWidget* parent = nullptr);
};

}  // namespace kdv
