// GridView: the table control of every page. A scrolling view over a
// GridStore store with title rows and columns, cell formats, merged title
// cells, check and radio cells, sorting by title presses, keyboard and mouse
// navigation, clipboard export, in-place editors and a screen-reader table.
// The view owns its parts and forwards to them: GridPainter draws,
// GridController handles input and the current cell, GridEditors the
// in-place editors; GridAccessible speaks for it.
#pragma once

#include "grid/GridLayout.h"
#include "grid/GridStore.h"
#include "grid/widgets/CellCaptionAttachment.h"
#include "grid/widgets/CellFormats.h"
#include "grid/widgets/CellHintAttachment.h"
#include "grid/widgets/GridController.h"
#include "grid/widgets/GridEditors.h"
#include "grid/widgets/GridPainter.h"
#include "text/widgets/HintManager.h"

#include <QAbstractScrollArea>
#include <functional>
#include <memory>

class QPainter;

namespace kdv {

enum GridOption : uint8_t {
  xjgoFixedVertLine,
  xjgoFixedHorzLine,
  xjgoVertLine,
  xjgoHorzLine,
  xjgoRangeSelect,
  xjgoDrawFocusSelected,
  xjgoRowSizing,
  xjgoColSizing,
  xjgoRowMoving,
  xjgoColMoving,
  xjgoEditing,
  xjgoTabs,
  xjgoRowSelect,
  xjgoAlwaysShowEditor,
  xjgoThumbTracking,
  xjgoCanSelectFixed
};
using GridOptions = uint16_t;  // bit n = option n
constexpr GridOptions XJGridOpt(GridOption o) { return static_cast<GridOptions>(1u << o); }
constexpr GridOptions XJDefaultGridOptions = XJGridOpt(xjgoFixedVertLine) | XJGridOpt(xjgoFixedHorzLine) |
                                                XJGridOpt(xjgoVertLine) | XJGridOpt(xjgoHorzLine);

enum GridDrawStateFlag : uint8_t { xjgdSelected = 1, xjgdFocused = 2, xjgdFixed = 4, xjgdPressed = 8 };
using GridDrawState = uint8_t;


class GridView;

// The page-facing events; each is raised only when set, and result
// parameters come in holding their default.
struct GridViewEvents {
  std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
  std::function<void(int col, int row)> OnAfterSelectCell;
  std::function<void()> OnTopLeftChanged;
  std::function<void(int col, int row, bool& canShow)> OnCanEditShow;
  std::function<void(int col, int row, QString& value)> OnGetEditText;
  std::function<void(int col, int row, const QString& value)> OnSetEditText;
  std::function<void(int col, int row, bool value)> OnSetBoolean, OnSetRBBoolean;
  std::function<void(int col, int row, int value)> OnSetInteger;
  std::function<void(int col, int row, double value)> OnSetFloat;
  std::function<void(int col, int row, QStringList& list)> OnGetStringList;
  std::function<void(int col, int row, std::vector<ExtChoice>& list)> OnGetExtStringList;
  std::function<void(int col, int row, QString& mask)> OnGetEditMask;
  // The list editors' look, before their items are loaded.
  struct ComboBoxFormat {
    HorzAlign Alignment, DropDownAlignment;
    ColorCode Color, DropDownColor, DropDownSelColor, DropDownSelFontColor, SelFontColor;
    FontData Font, DropDownFont;
  };
  std::function<void(int col, int row, ComboBoxFormat& format)> OnGetComboBoxFormat;
  std::function<void(int col, int row, IntData& data)> OnGetIntData;
  std::function<void(int col, int row, FloatData& data)> OnGetFloatData;
  std::function<void(int col, int row, DateData& data)> OnGetDateData;
  std::function<void(int col, int row, TimeData& data)> OnGetTimeData;
  std::function<void(int col, int row, const QDate& value)> OnSetDate;
  std::function<void(int col, int row, const QTime& value)> OnSetTime;
  using FormatEvent =
      std::function<void(int col, int row, DrawCellFormat& format, QRect& rect, GridDrawState& state, QString& text)>;
  FormatEvent OnGetFixedCellFormat, OnGetInnerCellFormat, OnGetSelectedCellFormat;
  std::function<void(QPainter& canvas, int col, int row, const QRect& rect, GridDrawState state)> OnDrawCell;
  std::function<void(int col, int row, bool& canPress)> OnCanPressColTitle, OnCanPressRowTitle, OnCanPressColRowTitle;
  std::function<void(int col, int row, QCursor& cursor)> OnGetTitleColCursor, OnGetTitleRowCursor,
      OnGetTitleColRowCursor, OnGetButtonCursor;
  std::function<void(int col, int row, SortData& sortData)> OnPressTitleCol;
  std::function<void(int col, int row)> OnPressTitleRow, OnPressTitleColRow, OnButtonClick;
  std::function<void(int col, int row, bool& canClick)> OnCanButtonClick;
  std::function<void()> OnMouseEnter, OnMouseLeave;
  // Returns true when the page handled the wheel turn itself.
  std::function<bool(QWheelEvent* e)> OnMouseWheel;
};

class GridView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit GridView(QWidget* parent = nullptr);
  ~GridView() override;

  // The cell store; every change there repaints what changed.
  GridStore& Data() { return FData; }
  const GridStore& Data() const { return FData; }
  GridViewEvents& Events() { return FEvents; }

  // Short cuts into the store.
  QString Cells(int col, int row) const { return FData.Cell(col, row); }
  void SetCells(int col, int row, const QString& s) { FData.SetCell(col, row, s); }
  int ColCount() const { return FData.ColCount(); }
  int RowCount() const { return FData.RowCount(); }
  void SetColCount(int n) { FData.SetColCount(n); }
  void SetRowCount(int n) { FData.SetRowCount(n); }
  int FixedCols() const { return FData.FixedCols(); }
  int FixedRows() const { return FData.FixedRows(); }

  GridOptions Options() const { return FOptions; }
  void SetOptions(GridOptions o);
  bool HasOption(GridOption o) const { return FOptions & XJGridOpt(o); }
  void SetOption(GridOption o, bool on) { SetOptions(on ? FOptions | XJGridOpt(o) : FOptions & ~XJGridOpt(o)); }
  UseHintKind UseHint() const { return FUseHint; }
  void SetUseHint(UseHintKind u) { FUseHint = u; }
  bool AllowAllRBUncheck() const { return FAllowAllRBUncheck; }
  void SetAllowAllRBUncheck(bool v) { FAllowAllRBUncheck = v; }
  HintText& Hint() { return FHint; }

  // Formats; call FormatsChanged after changing them on a shown grid.
  FixedCellFormats& FixedCellsFormat() { return FFixedFormat; }
  InnerCellFormats& InnerCellsFormat() { return FInnerFormat; }
  CellFormat& SelectedCellFormat() { return FSelectedFormat; }
  void FormatsChanged() {
    viewport()->update();
    QueueContentWidths();
  }

  // Cells, captions, hints.
  CellCaptionAttachment* GetCellCaption(int col, int row) const;
  CellCaptionAttachment* CreateCellCaption(int col, int row);
  void ClearCellCaption(int col, int row);
  void FreeCellCaption(int col, int row) { FData.FreeCellCaption(col, row); }
  CellHintAttachment* GetCellHint(int col, int row) const;
  CellHintAttachment* CreateCellHint(int col, int row);
  void ClearCellHint(int col, int row);
  void FreeCellHint(int col, int row) { FData.FreeCellHint(col, row); }
  // The hint chosen for the mouse position.
  HintText* MousePosHint() const { return FController->MouseHint(); }

  // Current cell, selection, scrolling.
  int Col() const { return FController->Current().X; }
  int Row() const { return FController->Current().Y; }
  void SetCol(int c) { FocusCell(c, Row(), true); }
  void SetRow(int r) { FocusCell(Col(), r, true); }
  // Moves the current cell (raising OnSelectCell/OnAfterSelectCell); false when refused.
  bool FocusCell(int col, int row, bool moveAnchor) { return FController->FocusCell(col, row, moveAnchor); }
  GridRect Selection() const { return FController->Selection(); }
  int LeftCol() const { return FTopLeft.X; }
  int TopRow() const { return FTopLeft.Y; }
  void SetLeftCol(int c) { MoveTopLeft(c, FTopLeft.Y); }
  void SetTopRow(int r) { MoveTopLeft(FTopLeft.X, r); }
  int VisibleColCount() const;
  int VisibleRowCount() const;
  int GridWidth() const;
  int GridHeight() const;
  GridState State() const { return FController->State(); }
  // The cell held down by the mouse ({-1, -1} when none is down).
  GridCoord PressedDownCell() const { return FController->PressedDownCell(); }
  // Where the line of a column (row) being sized is drawn.
  int SizingPos() const { return FController->SizingPos(); }

  // Geometry in viewport coordinates.
  GridLayout Layout() const;
  QRect CellRect(int col, int row) const;  // empty when not visible
  GridCoord MouseCoord(int x, int y) const;  // -1 parts outside
  void MouseToCell(int x, int y, int& col, int& row) const;
  GridRect MergeCellColRow(int col, int row) const { return FData.MergeCellColRow(col, row); }
  QRect MergeCellRect(int col, int row) const;
  void InvalidateCell(int col, int row);
  void InvalidateCol(int col);
  void InvalidateRow(int row);
  // Scrolls so the cell is shown; moves the top-left scrolling cell.
  void ScrollIntoView(int col, int row);
  void MoveTopLeft(int col, int row);

  // Format and text a cell is painted with (raises the format events).
  QString PaintedText(int col, int row) { return FPainter->PaintedText(col, row); }

  // Runs what releasing a press on a pressable cell runs (a title's sort or
  // event, a button's click); false when the cell cannot be pressed. Ctrl+Space
  // presses the current column's title, and screen readers press titles too.
  bool PressCell(int col, int row) { return FController->PressCell(col, row); }

  // Sorting.
  void Sort(int sortCol, SortOrder t) { FData.Sort(sortCol, t); }
  void Sort(const SortData& d) { FData.Sort(d); }
  int SortColumn() const { return FData.SortColumn(); }
  SortOrder SortType() const { return FData.SortType(); }

  // Export.
  QString GridToStr(bool visibleOnly, bool transpose, const std::vector<int>& excluded = {}) const {
    return FData.GridToStr(visibleOnly, transpose, excluded);
  }
  void CopyToClipboard(bool visibleOnly, bool transpose, const std::vector<int>& excluded = {});
  void CopyToClipboard(const QString& head, const QString& foot, bool visibleOnly, bool transpose,
                       const std::vector<int>& excluded = {});
  void SaveToFile(const QString& fileName, const QString& caption, bool appendIfExists, bool visibleOnly,
                  bool transpose, const std::vector<int>& excluded = {}) const {
    FData.SaveToFile(fileName, caption, appendIfExists, visibleOnly, transpose, excluded);
  }

  // In-place editors.
  void SetEditorFactory(GridEditorFactory f) { FEditors->SetFactory(std::move(f)); }
  bool EditorMode() const { return FEditors->Mode(); }
  void SetEditorMode(bool on) { FEditors->SetMode(on); }
  QWidget* Editor() const { return FEditors->Editor(); }

  // Counts the store's changes: what depends on the table's shape is
  // worked out again when it moves.
  quint64 StoreRevision() const { return FStoreRevision; }

  // Paints the viewport's picture at its size into a device (the gallery and benchmarks).
  void PaintTo(QPainter& p, const QRect& clip) { FPainter->Paint(p, clip); }

  // The parts.
  GridPainter& Painter() { return *FPainter; }
  GridController& Controller() { return *FController; }
  GridEditors& Editors() { return *FEditors; }

  // Tells screen readers the current cell has the focus.
  void NotifyAccessibleFocus();

 signals:
  void CurrentCellChanged(int col, int row);

 protected:
  QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  bool viewportEvent(QEvent*) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;

 private:
  int ColLine() const;
  int RowLine() const;
  int ColExtent(int c) const;  // pixels incl. the line, 0 for hidden
  int RowExtent(int r) const;
  int FixedWidth() const;
  int FixedHeight() const;
  int MaxLeftCol() const;
  int MaxTopRow() const;
  int ColX(int c) const;  // left edge, or INT_MIN when not shown
  int RowY(int r) const;
  void UpdateScrollBars();
  void ClampTopLeft();
  void OnStoreChange(const GridChange& c);

  GridStore FData;
  int FStoreKey = 0;
  quint64 FStoreRevision = 0;
  GridViewEvents FEvents;
  GridOptions FOptions = XJDefaultGridOptions;
  UseHintKind FUseHint = uhItemsThenControl;
  bool FAllowAllRBUncheck = false;
  HintText FHint;

  FixedCellFormats FFixedFormat;
  InnerCellFormats FInnerFormat;
  CellFormat FSelectedFormat{true};

  GridCoord FTopLeft{1, 1};
  bool FUpdatingScrollBars = false;
  // Auto-scaled columns keep the width of their longest value and title
  // word, measured once the current changes are done.
  void QueueContentWidths();
  void MeasureContentWidths();
  bool FContentWidthsQueued = false;

  std::unique_ptr<GridPainter> FPainter;
  std::unique_ptr<GridController> FController;
  std::unique_ptr<GridEditors> FEditors;
};

}  // namespace kdv
