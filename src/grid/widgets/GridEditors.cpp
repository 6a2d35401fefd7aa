/*
 * Keeps one in-place editor widget over the grid's current cell: it is made for the column's value
 * type, loaded from the store, placed and styled like the selected cell, and written back to the
 * store when committed. FMode says whether editing is on. FCell is the cell whose text the editor
 * holds ({-1, -1} when none), and Show reloads only when it differs from the current cell. Setting
 * FCell to {-1, -1} therefore forces the next Show to reload. A key filter on the editor accepts
 * the typed text, closes the editor and hands the grid's navigation keys back to the controller.
 * While Commit writes, FCommitNesting stops StoreChanged from reloading the editor.
 */
#include "grid/widgets/GridEditors.h"

#include "controls/FloatEdit.h"
#include "controls/IntegerEdit.h"
#include "controls/NumberEditBase.h"
#include "grid/IndexMoves.h"
#include "grid/widgets/GridController.h"
#include "grid/widgets/GridPainter.h"
#include "grid/widgets/GridView.h"
#include "text/MarkupText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMetaProperty>

namespace kdv {

namespace {

// Forwards the grid's navigation keys out of an editor.
class GridEditorHost : public QObject {
 public:
  // The host is parented to the grid, so the grid owns it, and it keeps both pointers for
  // forwarding.
  GridEditorHost(GridView* g, GridEditors* e) : QObject(g), FGrid(g), FEditors(e) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* le = qobject_cast<QLineEdit*>(o);
    const bool list = qobject_cast<QComboBox*>(o) != nullptr;
    const bool number = FEditors->Type() == vtInteger || FEditors->Type() == vtFloat;
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    bool pass = false;
    switch (k->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_PageUp:
      // Tab and Backtab always leave the editor; PageUp and PageDown leave it unless it is a list,
      // which keeps them for its own items.
      case Qt::Key_PageDown: pass = !list || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab; break;
      case Qt::Key_Escape:
        // Esc closes keeping what was typed; what cannot be taken the hide drops.
        FGrid->SetEditorMode(false);
        FGrid->setFocus();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // A number editor that refuses its text swallows Enter, and the editor stays open for
        // correction.
        if (!FEditors->Accept(true)) return true;
        FGrid->SetEditorMode(false);
        FGrid->setFocus();
        return true;
      case Qt::Key_Up:
      // Lists and number editors keep Up and Down for themselves.
      case Qt::Key_Down: pass = !list && !number; break;
      case Qt::Key_Left:
      case Qt::Key_Home:
        // Left or Home leaves a line edit with Ctrl, with the caret at the start and nothing
        // selected, or with all the text selected. An empty text with no selection counts as all
        // selected.
        pass = le && (ctrl || (le->cursorPosition() == 0 && !le->hasSelectedText()) || le->selectedText() == le->text());
        break;
      case Qt::Key_Right:
      case Qt::Key_End:
        pass = le && (ctrl || (le->cursorPosition() == le->text().size() && !le->hasSelectedText()) ||
                      le->selectedText() == le->text());
        break;
      default: break;
    }
    // Keys that do not leave go on to the editor unchanged.
    if (!pass) return false;
    // The same order as Enter: accept, close and refocus the grid, and only then let the
    // controller move with the key.
    if (!FEditors->Accept(true)) return true;
    FGrid->SetEditorMode(false);
    FGrid->setFocus();
    FGrid->Controller().KeyPress(k);
    return true;
  }
  GridView* FGrid;
  GridEditors* FEditors;
};

// A number editor takes a column's limits, whatever limits it had before.
template <typename Edit, typename Data> void SetLimits(Edit& e, const Data& d) {
  // Both limits are turned off before the new values are written, and turned back on only as the
  // column's data asks.
  e.SetMinValueEnabled(false);
  e.SetMaxValueEnabled(false);
  e.SetMinValue(d.MinValue);
  e.SetMaxValue(d.MaxValue);
  e.SetMinValueEnabled(d.MinEnabled);
  e.SetMaxValueEnabled(d.MaxEnabled);
}

}  // namespace

namespace {
// Dynamic property set on each editor at creation: true when it already had an accessible name, so
// NameAfterColumn leaves it alone.
const char* const OwnNameProperty = "kdvEditorOwnName";
}  // namespace

GridEditors::GridEditors(GridView& view) : FView(view) {}

// An editor that exists but is hidden does not count as open.
bool GridEditors::IsOpen() const { return FEditor && FEditor->isVisible(); }

bool GridEditors::CanStayOpenAt(int col, int row) const {
  // True when the open editor could serve the cell at col,row as it is: editing mode, the
  // always-show option, the same value type and a cell that is not fixed.
  return FMode && FView.HasOption(xjgoAlwaysShowEditor) && FEditor && FView.Data().ColValueType(col) == FType &&
         !FView.Data().IsFixed(col, row);
}

void GridEditors::LeaveCell(bool stayOpen) {
  if (!IsOpen()) return;
  if (stayOpen) {
    // A number editor's text that cannot be taken goes back to the loaded text before the commit,
    // so it is never written as something else.
    if (auto* ne = qobject_cast<NumberEditBase*>(FEditor.data()); ne && !ne->InputAcceptable()) Revert();
    Commit();
    // Clearing FCell makes the next Show load the new cell's text into the same editor.
    FCell = {-1, -1};
  } else {
    Hide();
  }
}

void GridEditors::EnterCell(bool stayedOpen) {
  // The editor opens on entry with the always-show option, or when it stayed open across the move;
  // otherwise editing mode ends unless it stayed open.
  if (FView.HasOption(xjgoEditing) && (FView.HasOption(xjgoAlwaysShowEditor) || stayedOpen)) {
    FMode = true;
    Show();
  } else if (!stayedOpen) {
    FMode = false;
  }
}

void GridEditors::StartTyping(const QKeyEvent& e) {
  // The forwarded copy of the key can come back here while it is being sent; FForwarding stops
  // that loop.
  if (FForwarding) return;
  const int col = FView.Col(), row = FView.Row();
  // Recorded before SetMode, because SetMode opens the editor and would hide whether typing starts
  // a fresh edit.
  const bool open = FMode && IsOpenAt(col, row);
  SetMode(true);
  // No editor came (the cell refuses one, or its caption dialog did the edit).
  if (!IsOpenAt(col, row)) return;
  // A list opens at the key; the key has done its work.
  auto* le = qobject_cast<QLineEdit*>(FEditor.data());
  if (!le) return;
  if (!open) {
    // A fresh edit replaces the cell's text instead of appending to it.
    le->clear();
    if (auto* ne = qobject_cast<NumberEditBase*>(le)) ne->ResetTyping();
    // Backspace empties the editor and leaves it open; Delete empties the cell.
    if (e.key() == Qt::Key_Backspace) return;
    if (e.key() == Qt::Key_Delete) {
      // Closing commits the emptied editor.
      SetMode(false);
      return;
    }
  }
  // The same key, so that the editor judges it as its own (a number editor
  // refuses a letter); should it come back unhandled, the grid drops it.
  QKeyEvent key(QEvent::KeyPress, e.key(), e.modifiers(), e.text(), e.isAutoRepeat(), e.count());
  // sendEvent delivers at once, so the flag covers the whole handling of the key.
  FForwarding = true;
  QCoreApplication::sendEvent(le, &key);
  FForwarding = false;
}

bool GridEditors::Accept(bool asked) {
  auto* ne = qobject_cast<NumberEditBase*>(FEditor.data());
  // Only an open number editor can refuse; every other editor accepts.
  return !ne || !IsOpen() || ne->CommitInput(asked);
}

void GridEditors::Revert() {
  // Without a loaded cell there is no loaded text to restore.
  if (!FEditor || FCell.X < 0) return;
  const QMetaProperty user = FEditor->metaObject()->userProperty();
  // A list is left as it is; other editors get back the text that Load read.
  if (user.isValid() && !qobject_cast<QComboBox*>(FEditor.data())) user.write(FEditor, FLoadedText);
  if (auto* ne = qobject_cast<NumberEditBase*>(FEditor.data())) ne->ResetTyping();
}

void GridEditors::StoreChanged(const GridChange& c) {
  switch (c.Kind) {
    case gcCell:
      // A change made by this class's own Commit (nesting above zero) is not reloaded, which would
      // overwrite the editor while it is writing.
      if (c.Col == FView.Col() && c.Row == FView.Row() && FCommitNesting == 0 && IsOpen() &&
          FCell == GridCoord{c.Col, c.Row}) {
        // Reload the open editor with the new text.
        FCell = {-1, -1};
        Show();
      }
      break;
    // FCell follows its column or row when the store moves or swaps them, with the change's Col
    // and Row as the two indices, so a later Commit writes to the same data.
    case gcColMoved: FCell.X = MovedIndex(FCell.X, c.Col, c.Row); break;
    case gcRowMoved: FCell.Y = MovedIndex(FCell.Y, c.Col, c.Row); break;
    case gcColsExchanged: FCell.X = SwappedIndex(FCell.X, c.Col, c.Row); break;
    case gcRowsExchanged: FCell.Y = SwappedIndex(FCell.Y, c.Col, c.Row); break;
    default: break;
  }
}

bool GridEditors::CanShow() {
  // Row selection and editing mode off both keep editors closed.
  if (!FView.HasOption(xjgoEditing) || FView.HasOption(xjgoRowSelect) || !FMode) return false;
  if (FView.Data().IsFixed(FView.Col(), FView.Row()) || !FView.Controller().Usable(FView.Col(), FView.Row())) return false;
  const CellValueType t = FView.Data().ColValueType(FView.Col());
  // Boolean, radio-boolean and button cells are changed by pressing, not with an editor.
  if (t == vtBoolean || t == vtRBBoolean || t == vtButton) return false;
  bool can = true;
  // OnCanEditShow may veto, starting from true.
  if (FView.Events().OnCanEditShow) FView.Events().OnCanEditShow(FView.Col(), FView.Row(), can);
  return can;
}

void GridEditors::SetMode(bool on) {
  // Skipped only when nothing would change: mode already off, or already on with the editor
  // visible. Mode on with a hidden editor shows it again.
  if (on == FMode && (!on || (FEditor && FEditor->isVisible()))) return;
  FMode = on;
  if (on) Show();
  else Hide();
  FView.viewport()->update();
}

void GridEditors::Show() {
  if (!CanShow()) {
    // The editor is only hidden here; FCell and mode are kept.
    if (FEditor) FEditor->hide();
    return;
  }
  const int col = FView.Col(), row = FView.Row();
  const CellValueType t = FView.Data().ColValueType(col);
  // A text cell with a formatted caption is edited in the caption's own dialog.
  if (t == vtString && !FView.Data().CaptionEditorMode())
    if (CellCaptionAttachment* cap = FView.GetCellCaption(col, row)) {
      FMode = false;
      FView.Data().SetCaptionEditorMode(true);
      // The cell is written only when the dialog returns true.
      if (cap->Dialog(&FView)) FView.Data().SetCell(col, row, cap->Text());
      FView.Data().SetCaptionEditorMode(false);
      FView.InvalidateCell(col, row);
      return;
    }
  if (FEditor && FType != t) {
    // An editor of another type first writes its own cell, then is dropped. deleteLater frees it
    // when control returns to the event loop, not during the current call.
    Commit();
    FCell = {-1, -1};
    FEditor->hide();
    FEditor->deleteLater();
    FEditor = nullptr;
  }
  if (!FEditor) FEditor = Create(t);
  // Load runs before Place, since Place needs FCell.
  if (!(FCell == GridCoord{col, row})) {
    // The text of the previous cell is committed before the editor takes the new one.
    if (FCell.X >= 0) Commit();
    FCell = {col, row};
    Load(col, row);
  }
  Place();
  FEditor->show();
  // The editor takes focus only from a grid that has it.
  if (FView.hasFocus()) FEditor->setFocus();
  // A list opens its drop-down as soon as it is shown, unless it is already open or the grid is
  // not visible.
  if (auto* cb = qobject_cast<QComboBox*>(FEditor.data()); cb && FView.isVisible() && !cb->view()->isVisible()) cb->showPopup();
}

// A screen reader names the editor, and a combo box's list, by the column's
// title, unless the editor came with a name of its own.
void GridEditors::NameAfterColumn(int col) {
  if (FEditor->property(OwnNameProperty).toBool()) return;
  // The title is the last fixed row; with two fixed rows that is row 1, and with none the name is
  // empty.
  const int titleRow = FView.FixedRows() - 1;
  const QString title = titleRow >= 0 ? StripMarkupTags(FView.PaintedText(col, titleRow)).simplified() : QString();
  FEditor->setAccessibleName(title);
  if (auto* cb = qobject_cast<QComboBox*>(FEditor.data())) cb->view()->setAccessibleName(title);
}

QWidget* GridEditors::Create(CellValueType t) {
  // The view's factory is asked first; a null result falls back to the built-in editors.
  QWidget* w = FFactory ? FFactory(&FView, t) : nullptr;
  if (!w) {
    if (t == vtStringList || t == vtExtStringList) {
      w = new QComboBox;
    } else if (t == vtInteger || t == vtFloat) {
      // The kit's number editors: both decimal separators, typing judged on commit.
      NumberEditBase* e = t == vtInteger ? static_cast<NumberEditBase*>(new IntegerEdit) : new FloatEdit;
      e->SetBorderStyle(bsNone);
      e->SetAutoSize(false);
      e->SetUpDownButtons(false);
      w = e;
    } else {
      auto* le = new QLineEdit;
      le->setFrame(false);
      w = le;
    }
  }
  // Checked before NameAfterColumn gives the widget a name, so only a name the widget brought with
  // it counts.
  w->setProperty(OwnNameProperty, !w->accessibleName().isEmpty());
  // Parented to the viewport, so CellRect's coordinates place it directly.
  w->setParent(FView.viewport());
  // Each editor made gets a new host, owned by the grid.
  w->installEventFilter(new GridEditorHost(&FView, this));
  // FType is set before the connections below, which test it through IsOpen and ValueChanged.
  FType = t;
  // A number editor taking its text as the focus leaves it writes the cell.
  if (auto* ne = qobject_cast<NumberEditBase*>(w))
    connect(ne, &NumberEditBase::InputCommitted, this, [this] {
      if (IsOpen()) Commit();
    });
  if (IsNumericType(t)) {
    // Typed editors write every change of their value at once.
    const QMetaProperty user = w->metaObject()->userProperty();
    if (user.hasNotifySignal()) {
      // The slot is looked up by signature, so ValueChanged must be declared as a slot; the user
      // property's notify signal drives it.
      const int slot = metaObject()->indexOfSlot("ValueChanged()");
      QMetaObject::connect(w, user.notifySignalIndex(), this, slot);
    }
  }
  return w;
}

void GridEditors::Load(int col, int row) {
  const CellValueType t = FType;
  NameAfterColumn(col);
  QString text = FView.Data().Cell(col, row);
  // OnGetEditText may replace the text shown for editing.
  if (FView.Events().OnGetEditText) FView.Events().OnGetEditText(col, row, text);
  // Kept so that Revert can restore it.
  FLoadedText = text;
  auto* le = qobject_cast<QLineEdit*>(FEditor.data());
  if (le) {
    // The editor is reused across cells, so each load starts with no validator.
    le->setValidator(nullptr);
    if (t == vtInteger) {
      IntData d;
      FView.Data().GetIntColData(col, d);
      // Column data first, then the per-cell event may adjust it.
      if (FView.Events().OnGetIntData) FView.Events().OnGetIntData(col, row, d);
      if (auto* ie = qobject_cast<IntegerEdit*>(le)) {
        SetLimits(*ie, d);
      } else {
        // A factory-made line edit gets a standard validator as a child, with only the limits that
        // are enabled.
        auto* v = new QIntValidator(le);
        if (d.MinEnabled) v->setBottom(d.MinValue);
        if (d.MaxEnabled) v->setTop(d.MaxValue);
        le->setValidator(v);
      }
    } else if (t == vtFloat) {
      FloatData d;
      FView.Data().GetFloatColData(col, d);
      if (FView.Events().OnGetFloatData) FView.Events().OnGetFloatData(col, row, d);
      if (auto* fe = qobject_cast<FloatEdit*>(le)) {
        // A column without its own format list uses the default FloatFormats.
        fe->FloatFormatList().Assign(d.FormatList ? *d.FormatList : FloatFormats());
        SetLimits(*fe, d);
      } else {
        auto* v = new QDoubleValidator(le);
        v->setNotation(QDoubleValidator::ScientificNotation);
        if (d.MinEnabled) v->setBottom(d.MinValue);
        if (d.MaxEnabled) v->setTop(d.MaxValue);
        le->setValidator(v);
      }
    } else if (t == vtDate) {
      DateData d;
      FView.Data().GetDateColData(col, d);
      if (FView.Events().OnGetDateData) FView.Events().OnGetDateData(col, row, d);
    } else if (t == vtTime) {
      TimeData d;
      FView.Data().GetTimeColData(col, d);
      if (FView.Events().OnGetTimeData) FView.Events().OnGetTimeData(col, row, d);
    } else {
      QString mask;
      if (FView.Events().OnGetEditMask) FView.Events().OnGetEditMask(col, row, mask);
      // An empty mask removes a mask set for an earlier cell.
      le->setInputMask(mask);
    }
  }
  if (auto* cb = qobject_cast<QComboBox*>(FEditor.data())) {
    // Its look: the selected cell format for the edit part, the inner one for the list.
    GridViewEvents::ComboBoxFormat f{FView.SelectedCellFormat().HorzAlignment, FView.InnerCellsFormat().Normal.HorzAlignment,
                                    FView.SelectedCellFormat().Color,         FView.InnerCellsFormat().Normal.Color,
                                    FView.SelectedCellFormat().Color,         FView.SelectedCellFormat().Font.Color,
                                    FView.SelectedCellFormat().Font.Color,    FView.SelectedCellFormat().Font,
                                    FView.InnerCellsFormat().Normal.Font};
    if (FView.Events().OnGetComboBoxFormat) FView.Events().OnGetComboBoxFormat(col, row, f);
    QPalette pal = cb->palette();
    pal.setColor(QPalette::Base, XJColorToQColor(f.Color));
    pal.setColor(QPalette::Button, XJColorToQColor(f.Color));
    pal.setColor(QPalette::Text, XJColorToQColor(f.SelFontColor));
    pal.setColor(QPalette::ButtonText, XJColorToQColor(f.SelFontColor));
    cb->setPalette(pal);
    cb->setFont(f.Font.ToFont());
    QPalette listPal = cb->view()->palette();
    listPal.setColor(QPalette::Base, XJColorToQColor(f.DropDownColor));
    listPal.setColor(QPalette::Highlight, XJColorToQColor(f.DropDownSelColor));
    listPal.setColor(QPalette::HighlightedText, XJColorToQColor(f.DropDownSelFontColor));
    listPal.setColor(QPalette::Text, XJColorToQColor(f.DropDownFont.Color));
    cb->view()->setPalette(listPal);
    cb->view()->setFont(f.DropDownFont.ToFont());
    QStringList items;
    if (t == vtStringList) {
      FView.Data().GetStringList(col, items);
      if (FView.Events().OnGetStringList) FView.Events().OnGetStringList(col, row, items);
    } else {
      std::vector<ExtChoice> ext;
      FView.Data().GetExtStringList(col, ext);
      if (FView.Events().OnGetExtStringList) FView.Events().OnGetExtStringList(col, row, ext);
      // Only the texts of the extended choices are listed; captions are used in Commit.
      for (const ExtChoice& c : ext) items << c.Text;
    }
    // Clearing and refilling the list must not raise the change signals.
    QSignalBlocker b(cb);
    cb->clear();
    cb->addItems(items);
    // A text not in the list gives index -1, no item selected, and Commit then writes an empty
    // text.
    cb->setCurrentIndex(static_cast<int>(items.indexOf(text)));
  } else {
    const QMetaProperty user = FEditor->metaObject()->userProperty();
    if (user.isValid()) user.write(FEditor, text);
    if (auto* ne = qobject_cast<NumberEditBase*>(FEditor.data())) ne->ResetTyping();
    if (le) {
      le->deselect();
      // The caret goes to the end with nothing selected.
      le->end(false);
    }
  }
}

void GridEditors::ValueChanged() {
  // A number editor's text is written once it is a good one (within the limits).
  if (auto* ne = qobject_cast<NumberEditBase*>(FEditor.data()); ne && !ne->InputAcceptable()) return;
  // Writes only while the editor is shown and of a numeric type.
  if (FEditor && FEditor->isVisible() && IsNumericType(FType)) Commit();
}

void GridEditors::Place() {
  // Nothing to place without an editor, a loaded cell or editing mode.
  if (!FEditor || FCell.X < 0 || !FMode) return;
  QRect r = FView.CellRect(FCell.X, FCell.Y);
  // An empty cell rect hides the editor, since there is nowhere to show it.
  if (r.isEmpty()) {
    FEditor->hide();
    return;
  }
  QString text;
  GridRect area;
  GridDrawState st = xjgdSelected;
  GridPainter& painter = FView.Painter();
  // The editor looks like the cell drawn selected, taking its colors, font and alignment.
  const DrawCellFormat& f = painter.ResolveFormat(FCell.X, FCell.Y, r, st, text, area);
  QPalette pal = FEditor->palette();
  pal.setColor(QPalette::Base, XJColorToQColor(f.Color));
  pal.setColor(QPalette::Text, XJColorToQColor(f.Font.Color));
  FEditor->setPalette(pal);
  FEditor->setFont(painter.FontFor(f.Font));
  if (auto* le = qobject_cast<QLineEdit*>(FEditor)) {
    // A cell whose style is not csNormal keeps a one-pixel edge around the line edit.
    if (f.Style != csNormal) r.adjust(1, 1, -1, -1);
    le->setAlignment((f.HorzAlignment == haLeft ? Qt::AlignLeft : f.HorzAlignment == haRight ? Qt::AlignRight
                                                                                                    : Qt::AlignHCenter) |
                     Qt::AlignVCenter);
  } else {
    // Other editors keep an item height of at least 13 plus 6. A 24-pixel cell gives 18 and stays
    // 24 high; a 15-pixel cell gives 13 and grows to 19.
    const int item = r.height() > 18 ? r.height() - 6 : 13;
    r.setHeight(item + 6);
  }
  FEditor->setGeometry(r);
}

void GridEditors::Commit() {
  if (!FEditor || FCell.X < 0) return;
  const int c = FCell.X, r = FCell.Y;
  QString text;
  if (auto* cb = qobject_cast<QComboBox*>(FEditor.data())) {
    // A list with no item chosen gives an empty text.
    text = cb->currentIndex() >= 0 ? cb->currentText() : QString();
  } else {
    const QMetaProperty user = FEditor->metaObject()->userProperty();
    if (user.isValid()) text = user.read(FEditor).toString();
  }
  ++FCommitNesting;
  // The guard lowers the count on every return below, so StoreChanged's check stays balanced.
  struct Guard {
    int& n;
    ~Guard() { --n; }
  } guard{FCommitNesting};
  switch (FType) {
    case vtInteger: {
      int32_t v = 0;
      const bool ok = ReadInteger(text, v);
      int old = 0;
      FView.Data().GetInteger(c, r, old);
      // Written, and the event raised, only for a parsed value that differs from the stored one.
      if (ok && v != old) {
        FView.Data().SetInteger(c, r, v);
        if (FView.Events().OnSetInteger) FView.Events().OnSetInteger(c, r, v);
      }
      return;
    }
    case vtFloat: {
      double v = 0;
      // Parsed with the locale's decimal separator.
      const bool ok = ReadFloat(text, LocaleDecimalSeparator(), v);
      double old = 0;
      FView.Data().GetFloat(c, r, old);
      if (ok && v != old) {
        FView.Data().SetFloat(c, r, v);
        if (FView.Events().OnSetFloat) FView.Events().OnSetFloat(c, r, v);
      }
      return;
    }
    case vtDate: {
      // Read in the locale's short date format; an invalid date writes nothing.
      const QDate v = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
      QDate old;
      FView.Data().GetDate(c, r, old);
      if (v.isValid() && v != old) {
        FView.Data().SetDate(c, r, v);
        if (FView.Events().OnSetDate) FView.Events().OnSetDate(c, r, v);
      }
      return;
    }
    case vtTime: {
      QTime v;
      // The formats are tried in order and the first valid one wins: "9:05" fails the first two
      // and matches "h:mm".
      for (const char* f : {"h:mm:ss.zzz", "h:mm:ss", "h:mm"})
        if (!v.isValid()) v = QTime::fromString(text.trimmed(), QLatin1String(f));
      QTime old;
      FView.Data().GetTime(c, r, old);
      if (v.isValid() && v != old) {
        FView.Data().SetTime(c, r, v);
        if (FView.Events().OnSetTime) FView.Events().OnSetTime(c, r, v);
      }
      return;
    }
    default: break;
  }
  std::vector<ExtChoice> ext;
  const ExtChoice* chosen = nullptr;
  // With duplicate texts, the last item with a caption wins.
  if (FType == vtExtStringList && FView.Data().GetExtStringList(c, ext))
    for (const ExtChoice& x : ext)
      if (x.Text == text && !x.Caption.isEmpty()) chosen = &x;
  if (chosen) {
    // The chosen item's caption becomes the cell's.
    FView.Data().SetCaptionEditorMode(true);
    FView.Data().SetCell(c, r, text);
    if (CellCaptionAttachment* cap = FView.CreateCellCaption(c, r)) cap->SetText(chosen->Caption);
    FView.Data().SetCaptionEditorMode(false);
    FView.InvalidateCell(c, r);
  } else if (text != FView.Data().Cell(c, r)) {
    FView.Data().SetCell(c, r, text);
  }
  // Raised after text commits, even when nothing changed; the typed cases above return before it.
  if (FView.Events().OnSetEditText) FView.Events().OnSetEditText(c, r, text);
}

void GridEditors::Hide() {
  if (!FEditor) return;
  // Closed by the program or by Esc: a text that cannot be taken is dropped,
  // never written as some other value.
  if (auto* ne = qobject_cast<NumberEditBase*>(FEditor.data()); ne && FCell.X >= 0 && !ne->InputAcceptable()) Revert();
  // Hide commits before it clears FCell, so what was typed reaches the cell.
  Commit();
  FCell = {-1, -1};
  const bool hadFocus = FEditor->hasFocus();
  FEditor->hide();
  FView.viewport()->update();
  // Focus goes back to the grid only when the editor had it; FMode is left unchanged.
  if (hadFocus) FView.setFocus();
}

}  // namespace kdv
