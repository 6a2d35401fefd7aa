// The in-place editors of a grid view: one editor per value type, made by
// the page's factory or the view's own (a line edit, a combo box for lists),
// loaded from the current cell and written back to the store.
#pragma once

#include "grid/CellValueType.h"
#include "grid/GridCoord.h"
#include "grid/GridChange.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace kdv {

class GridView;

// Makes the in-place editor for a value type (null: the grid's own plain
// editor). The grid loads and reads the editor through its user property (a
// combo box through its items) and commits typed values on the property's
// change signal.
using GridEditorFactory = std::function<QWidget*(GridView* grid, CellValueType type)>;

class GridEditors : public QObject {
  Q_OBJECT
 public:
  explicit GridEditors(GridView& view);

  void SetFactory(GridEditorFactory f) { FFactory = std::move(f); }
  // Editor mode: the current cell shows its editor where it can.
  bool Mode() const { return FMode; }
  void SetMode(bool on);
  QWidget* Editor() const { return FEditor; }
  CellValueType Type() const { return FType; }
  bool IsOpen() const;
  bool IsOpenAt(int col, int row) const { return IsOpen() && FCell == GridCoord{col, row}; }

  // Moving the current cell: an editor of the same type may stay open over
  // the new cell (when editors always show); otherwise it closes.
  bool CanStayOpenAt(int col, int row) const;
  void LeaveCell(bool stayOpen);
  void EnterCell(bool stayedOpen);
  // A typed key opens the editor and reaches it as the same key; the first
  // one replaces the text. Delete empties the cell at once. A key that opens
  // no editor, or comes back from the editor unhandled, is done with.
  void StartTyping(const QKeyEvent& e);
  // True while a key is on its way to the editor.
  bool Forwarding() const { return FForwarding; }
  // What was typed may be taken (a number editor judges its text); asked:
  // the user asked to commit, so a refusal always says why.
  bool Accept(bool asked);
  // The editor shows the cell's text again, dropping what was typed.
  void Revert();

  // Shows the editor over the current cell, loading it when the cell changed.
  void Show();
  // Writes the editor back, then hides it.
  void Hide();
  void Commit();
  // Follows the cell after scrolling and resizing.
  void Place();
  // The store changed: an open editor follows its cell or reloads.
  void StoreChanged(const GridChange& c);

 private slots:
  void ValueChanged();

 private:
  bool CanShow();
  QWidget* Create(CellValueType t);
  void Load(int col, int row);
  void NameAfterColumn(int col);

  GridView& FView;
  GridEditorFactory FFactory;
  QPointer<QWidget> FEditor;
  CellValueType FType = vtString;
  GridCoord FCell{-1, -1};
  QString FLoadedText;
  bool FMode = false;
  bool FForwarding = false;
  int FCommitNesting = 0;
};

}  // namespace kdv
