// The input side of a grid view: the current cell and the selection, keys,
// mouse presses on cells, titles and buttons, sizing and moving columns and
// rows by their title lines, the wheel, and which hint the mouse shows.
#pragma once

#include "grid/GridChange.h"
#include "grid/GridRect.h"

#include <QPoint>
#include <QTimer>

class QCursor;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace kdv {

class GridView;
class HintText;

enum GridState : uint8_t { xjgsNormal, xjgsSelecting, xjgsRowSizing, xjgsColSizing, xjgsRowMoving, xjgsColMoving };
enum PressState : uint8_t { psNone, psDown, psUp };

class GridController {
 public:
  explicit GridController(GridView& view);
  GridController(const GridController&) = delete;
  GridController& operator=(const GridController&) = delete;

  GridCoord Current() const { return FCurrent; }
  GridRect Selection() const;
  // Moves the current cell (raising OnSelectCell/OnAfterSelectCell); false when refused.
  bool FocusCell(int col, int row, bool moveAnchor);
  // Shown and enabled.
  bool Usable(int col, int row) const;
  // Where the keys take the current cell: every shown cell of an entry row,
  // read-only ones included (a disabled column, a title column that holds
  // values); title rows and the other title columns only when fixed cells can
  // be selected.
  bool Reachable(int col, int row) const;
  // Runs what releasing a press on a pressable cell runs; false when the cell cannot be pressed.
  bool PressCell(int col, int row);

  GridState State() const { return FState; }
  // The cell held down by the mouse ({-1, -1} when none is down).
  GridCoord PressedDownCell() const { return FPressState == psDown ? FPressed : GridCoord{-1, -1}; }
  // Where the line of a column (row) being sized is drawn.
  int SizingPos() const { return FSizingPos; }
  // The hint chosen for the mouse position.
  HintText* MouseHint() const { return FMouseHint; }

  // The view's input events. False: a key the view's base class handles.
  bool KeyPress(QKeyEvent* e);
  // True when Tab moved between cells.
  bool FocusNextPrev(bool next);
  void MousePress(QMouseEvent* e);
  void MouseMove(QMouseEvent* e);
  void MouseRelease(QMouseEvent* e);
  void Wheel(QWheelEvent* e);
  void MouseEnter();
  void MouseLeave();

  // The store changed: the current cell and the anchor follow their cells
  // and stay inside the grid; after sorting the current cell is selected again.
  void StoreChanged(const GridChange& c);
  // A cell hint that was freed, or moved away with its cell, must not stay with the hint manager.
  void DropStaleHint();
  // The row select option changed.
  void RowSelectChanged();

 private:
  bool Step(int dx, int dy, GridCoord& target) const;
  // The first (last) reachable cell of the table.
  bool Corner(bool last, GridCoord& target) const;
  void MoveBy(int dx, int dy, bool extend);
  void ExtendSelection(int col, int row);
  void ToggleCell(int col, int row);
  bool OnColLine(int x, int& col) const;
  bool OnRowLine(int y, int& row) const;
  bool FindPressable(int col, int row, QCursor& cursor);
  void SetPressState(PressState s);
  void TitlePressed(int col, int row);
  void UpdateHover(const QPoint& pos, const QPoint& globalPos);
  void AutoScrollTick();

  GridView& FView;
  GridCoord FCurrent{1, 1}, FAnchor{1, 1};
  GridState FState = xjgsNormal;
  int FSizingIndex = -1, FSizingPos = 0, FSizingOffset = 0;
  int FMoveIndex = -1, FMovePos = -1;
  GridCoord FPressed{-1, -1};
  PressState FPressState = psNone;
  QPoint FLastMouse;
  QTimer FScrollTimer;
  HintText* FMouseHint = nullptr;
  GridCoord FMouseHintCell{-1, -1};  // the cell whose hint FMouseHint is
};

}  // namespace kdv
