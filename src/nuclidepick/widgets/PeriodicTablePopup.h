// The periodic-table popup window: one cell per element in the short-form
// table with the two series below, group colours, disabled elements embossed,
// the hot and the current element lightened and framed, the element's name as
// a hint.
#pragma once

#include "nuclidepick/ElementChoice.h"
#include "nuclidepick/ElementGroupList.h"
#include "text/widgets/HintManager.h"

#include <QWidget>
#include <memory>

namespace kdv {

class ElementPopupMenu;

// Mouse and keyboard (arrows, Home/End, Enter, Esc).
class PeriodicTablePopup : public QWidget {
  Q_OBJECT
 public:
  explicit PeriodicTablePopup(ElementPopupMenu* menu);
  ~PeriodicTablePopup() override;

  void Rebuild();  // metrics and captions after a change of font or language
  QRect CellRect(int cell) const;
  int CellAt(const QPoint& pos) const;
  int HotCell() const { return FHot; }
  void SetHotCell(int cell);  // -1: none
  ChemicalElement CellElement(int cell) const { return PeriodicTableLayout[cell]; }
  bool CellEnabled(int cell) const;
  void ChooseCell(int cell);
  ElementPopupMenu* Menu() const { return FMenu; }
  HintPopup* HintWindow() const { return FHintWindow.get(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void leaveEvent(QEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  void ShowHotHint();
  int MoveHot(int dColumn, int dRow) const;

  ElementPopupMenu* FMenu;
  int FHot = -1;
  int FCellWidth = 0, FCellHeight = 0, FSeparatorHeight = 0;
  HintText FHint;
  std::unique_ptr<HintPopup> FHintWindow;
};

}  // namespace kdv
