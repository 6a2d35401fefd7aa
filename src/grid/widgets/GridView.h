// GridView: the table control of every page. A scrolling view over a
// GridStore store with title rows and columns, cell formats, merged title
// cells, check and radio cells, sorting by title presses, keyboard and mouse
// navigation, clipboard export, in-place editors and a screen-reader table.
#pragma once

#include "grid/GridStore.h"
#include "grid/GridLayout.h"
#include "grid/widgets/CellFormats.h"
#include "text/widgets/HintManager.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>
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

enum GridState : uint8_t { xjgsNormal, xjgsSelecting, xjgsRowSizing, xjgsColSizing, xjgsRowMoving, xjgsColMoving };
enum GridDrawStateFlag : uint8_t { xjgdSelected = 1, xjgdFocused = 2, xjgdFixed = 4, xjgdPressed = 8 };
using GridDrawState = uint8_t;
enum PressState : uint8_t { psNone, psDown, psUp };

// A cell's formatted caption and hint as the store keeps them.
class CellCaptionAttachment : public CellAttachment, public FormattedCaptionBase {
 public:
  int FCol = 0, FRow = 0;
};
class CellHintAttachment : public CellAttachment, public HintText {};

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

// Makes the in-place editor for a value type (null: the grid's own plain
// editor). The grid loads and reads the editor through its user property (a
// combo box through its items) and commits typed values on the property's
// change signal.
using GridEditorFactory = std::function<QWidget*(GridView* grid, CellValueType type)>;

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
  void FormatsChanged() { viewport()->update(); }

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
  HintText* MousePosHint() const { return FMouseHint; }

  // Current cell, selection, scrolling.
  int Col() const { return FCurrent.X; }
  int Row() const { return FCurrent.Y; }
  void SetCol(int c) { FocusCell(c, FCurrent.Y, true); }
  void SetRow(int r) { FocusCell(FCurrent.X, r, true); }
  // Moves the current cell (raising OnSelectCell/OnAfterSelectCell); false when refused.
  bool FocusCell(int col, int row, bool moveAnchor);
  GridRect Selection() const;
  int LeftCol() const { return FTopLeft.X; }
  int TopRow() const { return FTopLeft.Y; }
  void SetLeftCol(int c) { MoveTopLeft(c, FTopLeft.Y); }
  void SetTopRow(int r) { MoveTopLeft(FTopLeft.X, r); }
  int VisibleColCount() const;
  int VisibleRowCount() const;
  int GridWidth() const;
  int GridHeight() const;
  GridState State() const { return FState; }

  // Geometry in viewport coordinates.
  QRect CellRect(int col, int row) const;  // empty when not visible
  GridCoord MouseCoord(int x, int y) const;  // -1 parts outside
  void MouseToCell(int x, int y, int& col, int& row) const;
  GridRect MergeCellColRow(int col, int row) const { return FData.MergeCellColRow(col, row); }
  QRect MergeCellRect(int col, int row) const;
  void InvalidateCell(int col, int row);
  void InvalidateCol(int col);
  void InvalidateRow(int row);

  // Format and text a cell is painted with (raises the format events).
  QString PaintedText(int col, int row);

  // Runs what releasing a press on a pressable cell runs (a title's sort or
  // event, a button's click); false when the cell cannot be pressed. Ctrl+Space
  // presses the current column's title, and screen readers press titles too.
  bool PressCell(int col, int row);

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
  void SetEditorFactory(GridEditorFactory f) { FEditorFactory = std::move(f); }
  bool EditorMode() const { return FEditorMode; }
  void SetEditorMode(bool on);
  QWidget* Editor() const { return FEditor; }

  // Counts the store's changes: what depends on the table's shape is
  // worked out again when it moves.
  quint64 StoreRevision() const { return FStoreRevision; }

  // Paints the viewport's picture at its size into a device (the gallery and benchmarks).
  void PaintTo(QPainter& p, const QRect& clip);

 signals:
  void CurrentCellChanged(int col, int row);

 private slots:
  void EditorValueChanged();

 protected:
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
  friend class GridEditorHost;
  struct Axis;
  int ColLine() const;
  int RowLine() const;
  GridLayout Layout() const;
  int ColExtent(int c) const;  // pixels incl. the line, 0 for hidden
  int RowExtent(int r) const;
  int FixedWidth() const;
  int FixedHeight() const;
  int MaxLeftCol() const;
  int MaxTopRow() const;
  int ColX(int c) const;  // left edge, or INT_MIN when not shown
  int RowY(int r) const;
  void UpdateScrollBars();
  void MoveTopLeft(int col, int row);
  void ClampTopLeft();
  void ScrollIntoView(int col, int row);
  void OnStoreChange(const GridChange& c);

  void ResolveFormat(int col, int row, QRect& rect, GridDrawState& state, QString& text, GridRect& area);
  void PaintCell(QPainter& p, int col, int row, const QRect& rect, GridDrawState state);
  void DrawCellContents(QPainter& p, int col, int row, const QRect& rect, const QString& text, CellCaptionAttachment* caption);
  void PaintLines(QPainter& p, const QRect& area, int c0, int c1, int r0, int r1, const GroupCellsFormat& fmt,
                  bool fixedArea);
  const QFont& FontFor(const FontData& f);

  // Navigation.
  bool Step(int dx, int dy, GridCoord& target) const;
  bool Usable(int col, int row) const;
  void MoveBy(int dx, int dy, bool extend);
  void ExtendSelection(int col, int row);
  void ToggleCell(int col, int row);

  // Mouse.
  bool OnColLine(int x, int& col) const;
  bool OnRowLine(int y, int& row) const;
  bool FindPressable(int col, int row, QCursor& cursor);
  void SetPressState(PressState s);
  void TitlePressed(int col, int row);
  void UpdateHover(const QPoint& pos, const QPoint& globalPos);
  void AutoScrollTick();
  void NotifyAccessibleFocus();
  void DropStaleHint();

  // Editors.
  bool CanEditShow();
  void ShowEditor();
  void HideEditor();
  void CommitEditor();
  void PlaceEditor();

  GridStore FData;
  int FStoreKey = 0;
  quint64 FStoreRevision = 0;
  GridViewEvents FEvents;
  GridOptions FOptions = XJDefaultGridOptions;
  UseHintKind FUseHint = uhItemsThenControl;
  bool FAllowAllRBUncheck = false;
  HintText FHint;
  HintText* FMouseHint = nullptr;
  GridCoord FMouseHintCell{-1, -1};  // the cell whose hint FMouseHint is

  FixedCellFormats FFixedFormat;
  InnerCellFormats FInnerFormat;
  CellFormat FSelectedFormat{true};
  DrawCellFormat FDraw;
  FontData FLastFontData;
  QFont FLastFont;
  bool FHaveFont = false;

  GridCoord FCurrent{1, 1}, FAnchor{1, 1}, FTopLeft{1, 1};
  GridState FState = xjgsNormal;
  int FSizingIndex = -1, FSizingPos = 0, FSizingOffset = 0;
  int FMoveIndex = -1, FMovePos = -1;
  GridCoord FPressed{-1, -1};
  PressState FPressState = psNone;
  QPoint FLastMouse;
  QTimer FScrollTimer;
  bool FUpdatingScrollBars = false;

  GridEditorFactory FEditorFactory;
  QPointer<QWidget> FEditor;
  CellValueType FEditorType = vtString;
  GridCoord FEditorCell{-1, -1};
  bool FEditorMode = false;
  int FCommitNesting = 0;
};

// Installs the grid's accessible table (done by every grid's constructor).
void InstallStringGridAccessibility();
// The index of a cell among the accessible table's children (-1 when the
// table does not show it).
int GridAccessibleChildIndex(GridView* grid, int col, int row);

}  // namespace kdv
