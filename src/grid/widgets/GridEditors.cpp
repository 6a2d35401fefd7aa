#include "grid/widgets/GridEditors.h"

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
      case Qt::Key_PageDown: pass = !list || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab; break;
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter and Esc close the editor keeping what was typed.
        FGrid->SetEditorMode(false);
        FGrid->setFocus();
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down: pass = !list && !number; break;
      case Qt::Key_Left:
      case Qt::Key_Home:
        pass = le && (ctrl || (le->cursorPosition() == 0 && !le->hasSelectedText()) || le->selectedText() == le->text());
        break;
      case Qt::Key_Right:
      case Qt::Key_End:
        pass = le && (ctrl || (le->cursorPosition() == le->text().size() && !le->hasSelectedText()) ||
                      le->selectedText() == le->text());
        break;
      default: break;
    }
    if (!pass) return false;
    FGrid->SetEditorMode(false);
    FGrid->setFocus();
    FGrid->Controller().KeyPress(k);
    return true;
  }
  GridView* FGrid;
  GridEditors* FEditors;
};

}  // namespace

namespace {
const char* const OwnNameProperty = "kdvEditorOwnName";
}  // namespace

GridEditors::GridEditors(GridView& view) : FView(view) {}

bool GridEditors::IsOpen() const { return FEditor && FEditor->isVisible(); }

bool GridEditors::CanStayOpenAt(int col, int row) const {
  return FMode && FView.HasOption(xjgoAlwaysShowEditor) && FEditor && FView.Data().ColValueType(col) == FType &&
         !FView.Data().IsFixed(col, row);
}

void GridEditors::LeaveCell(bool stayOpen) {
  if (!IsOpen()) return;
  if (stayOpen) {
    Commit();
    FCell = {-1, -1};
  } else {
    Hide();
  }
}

void GridEditors::EnterCell(bool stayedOpen) {
  if (FView.HasOption(xjgoEditing) && (FView.HasOption(xjgoAlwaysShowEditor) || stayedOpen)) {
    FMode = true;
    Show();
  } else if (!stayedOpen) {
    FMode = false;
  }
}

void GridEditors::StartTyping(const QString& text) {
  const bool open = FMode && IsOpen();
  SetMode(true);
  if (auto* le = qobject_cast<QLineEdit*>(FEditor.data())) {
    // The first character replaces the text; later ones reach the open editor.
    if (!open) le->clear();
    // As a key, not inserted: each editor judges its own keys (a number
    // editor keeps a letter out).
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(le, &key);
  }
}

void GridEditors::StoreChanged(const GridChange& c) {
  switch (c.Kind) {
    case gcCell:
      if (c.Col == FView.Col() && c.Row == FView.Row() && FCommitNesting == 0 && IsOpen() &&
          FCell == GridCoord{c.Col, c.Row}) {
        // Reload the open editor with the new text.
        FCell = {-1, -1};
        Show();
      }
      break;
    case gcColMoved: FCell.X = MovedIndex(FCell.X, c.Col, c.Row); break;
    case gcRowMoved: FCell.Y = MovedIndex(FCell.Y, c.Col, c.Row); break;
    case gcColsExchanged: FCell.X = SwappedIndex(FCell.X, c.Col, c.Row); break;
    case gcRowsExchanged: FCell.Y = SwappedIndex(FCell.Y, c.Col, c.Row); break;
    default: break;
  }
}

bool GridEditors::CanShow() {
  if (!FView.HasOption(xjgoEditing) || FView.HasOption(xjgoRowSelect) || !FMode) return false;
  if (FView.Data().IsFixed(FView.Col(), FView.Row()) || !FView.Controller().Usable(FView.Col(), FView.Row())) return false;
  const CellValueType t = FView.Data().ColValueType(FView.Col());
  if (t == vtBoolean || t == vtRBBoolean || t == vtButton) return false;
  bool can = true;
  if (FView.Events().OnCanEditShow) FView.Events().OnCanEditShow(FView.Col(), FView.Row(), can);
  return can;
}

void GridEditors::SetMode(bool on) {
  if (on == FMode && (!on || (FEditor && FEditor->isVisible()))) return;
  FMode = on;
  if (on) Show();
  else Hide();
  FView.viewport()->update();
}

void GridEditors::Show() {
  if (!CanShow()) {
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
      if (cap->Dialog(&FView)) FView.Data().SetCell(col, row, cap->Text());
      FView.Data().SetCaptionEditorMode(false);
      FView.InvalidateCell(col, row);
      return;
    }
  if (FEditor && FType != t) {
    Commit();
    FCell = {-1, -1};
    FEditor->hide();
    FEditor->deleteLater();
    FEditor = nullptr;
  }
  if (!FEditor) FEditor = Create(t);
  if (!(FCell == GridCoord{col, row})) {
    if (FCell.X >= 0) Commit();
    FCell = {col, row};
    Load(col, row);
  }
  Place();
  FEditor->show();
  if (FView.hasFocus()) FEditor->setFocus();
  if (auto* cb = qobject_cast<QComboBox*>(FEditor.data()); cb && FView.isVisible() && !cb->view()->isVisible()) cb->showPopup();
}

// A screen reader names the editor, and a combo box's list, by the column's
// title, unless the editor came with a name of its own.
void GridEditors::NameAfterColumn(int col) {
  if (FEditor->property(OwnNameProperty).toBool()) return;
  const int titleRow = FView.FixedRows() - 1;
  const QString title = titleRow >= 0 ? StripMarkupTags(FView.PaintedText(col, titleRow)).simplified() : QString();
  FEditor->setAccessibleName(title);
  if (auto* cb = qobject_cast<QComboBox*>(FEditor.data())) cb->view()->setAccessibleName(title);
}

QWidget* GridEditors::Create(CellValueType t) {
  QWidget* w = FFactory ? FFactory(&FView, t) : nullptr;
  if (!w) {
    if (t == vtStringList || t == vtExtStringList) {
      w = new QComboBox;
    } else {
      auto* le = new QLineEdit;
      le->setFrame(false);
      w = le;
    }
  }
  w->setProperty(OwnNameProperty, !w->accessibleName().isEmpty());
  w->setParent(FView.viewport());
  w->installEventFilter(new GridEditorHost(&FView, this));
  FType = t;
  if (IsNumericType(t)) {
    // Typed editors write every change of their value at once.
    const QMetaProperty user = w->metaObject()->userProperty();
    if (user.hasNotifySignal()) {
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
  if (FView.Events().OnGetEditText) FView.Events().OnGetEditText(col, row, text);
  auto* le = qobject_cast<QLineEdit*>(FEditor.data());
  if (le) {
    le->setValidator(nullptr);
    if (t == vtInteger) {
      IntData d;
      FView.Data().GetIntColData(col, d);
      if (FView.Events().OnGetIntData) FView.Events().OnGetIntData(col, row, d);
      auto* v = new QIntValidator(le);
      if (d.MinEnabled) v->setBottom(d.MinValue);
      if (d.MaxEnabled) v->setTop(d.MaxValue);
      le->setValidator(v);
    } else if (t == vtFloat) {
      FloatData d;
      FView.Data().GetFloatColData(col, d);
      if (FView.Events().OnGetFloatData) FView.Events().OnGetFloatData(col, row, d);
      auto* v = new QDoubleValidator(le);
      v->setNotation(QDoubleValidator::ScientificNotation);
      if (d.MinEnabled) v->setBottom(d.MinValue);
      if (d.MaxEnabled) v->setTop(d.MaxValue);
      le->setValidator(v);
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
      for (const ExtChoice& c : ext) items << c.Text;
    }
    QSignalBlocker b(cb);
    cb->clear();
    cb->addItems(items);
    cb->setCurrentIndex(static_cast<int>(items.indexOf(text)));
  } else {
    const QMetaProperty user = FEditor->metaObject()->userProperty();
    if (user.isValid()) user.write(FEditor, text);
    if (le) {
      le->deselect();
      le->end(false);
    }
  }
}

void GridEditors::ValueChanged() {
  if (FEditor && FEditor->isVisible() && IsNumericType(FType)) Commit();
}

void GridEditors::Place() {
  if (!FEditor || FCell.X < 0 || !FMode) return;
  QRect r = FView.CellRect(FCell.X, FCell.Y);
  if (r.isEmpty()) {
    FEditor->hide();
    return;
  }
  QString text;
  GridRect area;
  GridDrawState st = xjgdSelected;
  GridPainter& painter = FView.Painter();
  const DrawCellFormat& f = painter.ResolveFormat(FCell.X, FCell.Y, r, st, text, area);
  QPalette pal = FEditor->palette();
  pal.setColor(QPalette::Base, XJColorToQColor(f.Color));
  pal.setColor(QPalette::Text, XJColorToQColor(f.Font.Color));
  FEditor->setPalette(pal);
  FEditor->setFont(painter.FontFor(f.Font));
  if (auto* le = qobject_cast<QLineEdit*>(FEditor)) {
    if (f.Style != csNormal) r.adjust(1, 1, -1, -1);
    le->setAlignment((f.HorzAlignment == haLeft ? Qt::AlignLeft : f.HorzAlignment == haRight ? Qt::AlignRight
                                                                                                    : Qt::AlignHCenter) |
                     Qt::AlignVCenter);
  } else {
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
    text = cb->currentIndex() >= 0 ? cb->currentText() : QString();
  } else {
    const QMetaProperty user = FEditor->metaObject()->userProperty();
    if (user.isValid()) text = user.read(FEditor).toString();
  }
  ++FCommitNesting;
  struct Guard {
    int& n;
    ~Guard() { --n; }
  } guard{FCommitNesting};
  switch (FType) {
    case vtInteger: {
      bool ok = false;
      const int v = QString(text).remove(' ').toInt(&ok);
      int old = 0;
      FView.Data().GetInteger(c, r, old);
      if (ok && v != old) {
        FView.Data().SetInteger(c, r, v);
        if (FView.Events().OnSetInteger) FView.Events().OnSetInteger(c, r, v);
      }
      return;
    }
    case vtFloat: {
      bool ok = false;
      QString s = QString(text).remove(' ');
      s.replace(LocaleDecimalSeparator(), QStringLiteral("."));
      const double v = s.toDouble(&ok);
      double old = 0;
      FView.Data().GetFloat(c, r, old);
      if (ok && v != old) {
        FView.Data().SetFloat(c, r, v);
        if (FView.Events().OnSetFloat) FView.Events().OnSetFloat(c, r, v);
      }
      return;
    }
    case vtDate: {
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
  if (FView.Events().OnSetEditText) FView.Events().OnSetEditText(c, r, text);
}

void GridEditors::Hide() {
  if (!FEditor) return;
  Commit();
  FCell = {-1, -1};
  const bool hadFocus = FEditor->hasFocus();
  FEditor->hide();
  FView.viewport()->update();
  if (hadFocus) FView.setFocus();
}

}  // namespace kdv
