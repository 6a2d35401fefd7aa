#pragma once

#include "text/DrawingTypes.h"

#include <QAbstractButton>

namespace kdv {

class ColorPopupMenuBase;

// One swatch of the grid; a real button, named by the colour.
class ColorCell : public QAbstractButton {
  Q_OBJECT
 public:
  ColorCell(ColorPopupMenuBase* menu, int index, QWidget* parent);
  int Index() const { return FIndex; }
  bool Highlighted() const { return underMouse() || hasFocus(); }
  QSize sizeHint() const override { return QSize(22, 18); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Checked marks the colour in use; a click chooses, it does not toggle.
  void nextCheckState() override {}

 private:
  ColorPopupMenuBase* FMenu;
  int FIndex;
};

}  // namespace kdv
