/*
 * A combo box that draws its items as colour swatches named from a fixed table, keeps the chosen
 * colour in FSelectedColor and announces changes through SelectedColorChanged. Items hold only
 * their index as placeholder text, while DrawItem and GetItemText read the colour and name from
 * the table by that index. A menu of the standard colours, opened by Ctrl+click or the menu key,
 * offers another way to choose and is rebuilt when the language changes.
 */
#include "kit/ColorComboBoxBase.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace kdv {

ColorComboBoxBase::ColorComboBoxBase(std::span<const NamedColorEntry> table, QWidget* parent)
    : LangComboBoxBase(parent), FTable(table) {
  resize(180, height());
  FMenu = new QMenu(this);
  RebuildMenu();
  FillItems();
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
    // An index of -1 or past the table is ignored, and the signal fires only when the colour
    // really differs.
    if (i < 0 || i >= static_cast<int>(FTable.size())) return;
    if (FSelectedColor == FTable[i].Color) return;
    FSelectedColor = FTable[i].Color;
    emit SelectedColorChanged(FSelectedColor);
  });
}

void ColorComboBoxBase::FillItems() {
  // Blocked so clearing and refilling cannot run the index handler and change FSelectedColor.
  const QSignalBlocker block(this);
  clear();
  QStringList placeholders;
  // The item texts are just "0", "1", and so on; names come from GetItemText.
  for (size_t i = 0; i < FTable.size(); ++i) placeholders << QString::number(i);
  addItems(placeholders);
  // Keeps the earlier colour selected when the table has it, taking the table's own value.
  const int i = FindTableColor(FTable, FSelectedColor);
  if (i >= 0) {
    FSelectedColor = FTable[i].Color;
    setCurrentIndex(i);
  }
}

void ColorComboBoxBase::SetSelectedColor(ColorCode c) {
  const int i = FindTableColor(FTable, c);
  // A colour not in the table is ignored.
  if (i < 0) return;
  // Worked out before setCurrentIndex: the index handler then sees the colour already stored and
  // returns, so the signal is emitted here once.
  const bool changed = FTable[i].Color != FSelectedColor;
  FSelectedColor = FTable[i].Color;
  setCurrentIndex(i);
  if (changed) emit SelectedColorChanged(FSelectedColor);
}

void ColorComboBoxBase::SetPictureWidth(int w) {
  // Negative widths become 0, which draws no swatch while text is shown.
  w = std::max(0, w);
  if (w == FPictureWidth) return;
  FPictureWidth = w;
  update();
  RepaintList();
}

void ColorComboBoxBase::SetShowText(bool v) {
  if (v == FShowText) return;
  FShowText = v;
  update();
  RepaintList();
}

QString ColorComboBoxBase::GetItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(FTable.size())) return QString();
  return FTable[index].Name(Language());
}

void ColorComboBoxBase::DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) {
  if (index < 0 || index >= static_cast<int>(FTable.size())) return;
  const bool edit = state & odComboBoxEdit;
  const QFont f = edit ? font() : DropDownFont();
  QColor color = FontColor(state);
  if (state & odSelected) color = edit ? SelFontColor() : DropDownSelFontColor();
  rect.adjust(3, 0, -3, 0);
  int x = rect.left();
  // A swatch is drawn when it has a width or when text is hidden; without text it fills the whole
  // item.
  if (FPictureWidth > 0 || !FShowText) {
    QRect swatch = FShowText ? QRect(rect.left(), rect.top(), FPictureWidth, rect.height()) : rect;
    // Inset 1 px when selected with a non-normal SelStyle, otherwise 2; for a 16 px item that
    // gives a 14 or 12 px swatch.
    const int dv = (state & odSelected) && SelStyle() != tsNormal ? 1 : 2;
    swatch.adjust(0, dv, 0, -dv);
    canvas.fillRect(swatch, XJColorToQColor(FTable[index].Color));
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(swatch.adjusted(0, 0, -1, -1));
    x = swatch.left() + swatch.width() + 3;
  }
  if (!FShowText) return;
  canvas.setFont(f);
  canvas.setPen(color);
  const QFontMetrics fm(f);
  // Centres the text: top 0, height 20 and font height 14 give y = 3.
  const int y = (rect.top() + rect.top() + rect.height() - fm.height()) / 2;
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.drawText(QRect(x, y, rect.left() + rect.width() - x, fm.height()),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, GetItemText(index));
}

void ColorComboBoxBase::AssignToComboBox(LangComboBoxBase* Dest) const {
  LangComboBoxBase::AssignToComboBox(Dest);
  auto* d = qobject_cast<ColorComboBoxBase*>(Dest);
  // A destination of another kind gets only the base settings; copying onto itself is skipped.
  if (!d || d == this) return;
  d->SetPictureWidth(FPictureWidth);
  d->SetShowText(FShowText);
  d->SetDropDownSelFontColor(DropDownSelFontColor());
  d->SetSelFontColor(SelFontColor());
  // SetSelectedColor on the destination emits only if the colour is in its table and differs.
  d->SetSelectedColor(FSelectedColor);
}

void ColorComboBoxBase::RebuildMenu() {
  FMenu->clear();
  // The menu always lists StandardColors whatever table the box holds; SetSelectedColor ignores a
  // chosen colour that FTable lacks.
  for (const NamedColorEntry& c : StandardColors()) {
    QPixmap swatch(16, 12);
    swatch.fill(XJColorToQColor(c.Color));
    QPainter p(&swatch);
    p.setPen(Qt::black);
    // A one-pixel black border inside the 16 x 12 pixmap.
    p.drawRect(0, 0, 15, 11);
    p.end();
    const ColorCode color = c.Color;
    // The colour is captured by value, so each action keeps its own.
    FMenu->addAction(QIcon(swatch), c.Name(Language()), this, [this, color] { SetSelectedColor(color); });
  }
}

void ColorComboBoxBase::PopupColorMenu() {
  // Opens just below the box's left edge.
  FMenu->popup(mapToGlobal(QPoint(0, height())));
}

void ColorComboBoxBase::mousePressEvent(QMouseEvent* e) {
  // Ctrl+left click opens the menu instead of the drop-down list and is not passed on.
  if (AllowColorPopupMenu && e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
    e->accept();
    PopupColorMenu();
    return;
  }
  LangComboBoxBase::mousePressEvent(e);
}

void ColorComboBoxBase::keyPressEvent(QKeyEvent* e) {
  // The menu of Ctrl+click from the keyboard.
  if (AllowColorPopupMenu && (e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier))) {
    e->accept();
    PopupColorMenu();
    return;
  }
  LangComboBoxBase::keyPressEvent(e);
}

void ColorComboBoxBase::LanguageChanged() {
  // Menu names are rebuilt in the new language first; with text hidden, the base handling is
  // skipped and only the item model is told its texts changed.
  RebuildMenu();
  if (FShowText) LangComboBoxBase::LanguageChanged();
  else ItemModel()->TextsChanged();
}

}  // namespace kdv
