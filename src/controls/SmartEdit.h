#pragma once

#include "controls/LineEdit.h"

#include <functional>

namespace kdv {

// Reports every change before the edit applies it. Positions count from 0;
// end positions are included.
class SmartEdit : public LineEdit {
  Q_OBJECT
 public:
  explicit SmartEdit(QWidget* parent = nullptr);
  std::function<void(const QString& s, int pos)> OnInsert;
  std::function<void(const QString& s, int startPos, int endPos)> OnReplace;
  std::function<void(int startPos, int endPos)> OnDelete;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ReportText(const QString& s);
};

}  // namespace kdv
