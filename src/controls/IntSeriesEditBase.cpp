/*
 * A framed editor of up to ten integer sections laid out left to right, each followed by its
 * separator, with optional spin buttons at the right edge. It filters each section's keys: arrows
 * step the section, Left and Right move between sections at the text edges, a typed separator
 * jumps ahead, and a full section passes focus on. FFocused is updated on focus-in and tells the
 * spin buttons which section to step. Layout is recomputed on resize, on each section change and
 * when sections or buttons are added or removed.
 */
#include "controls/IntSeriesEditBase.h"

#include <QKeyEvent>
#include <QLabel>

namespace kdv {

IntSeriesEditBase::IntSeriesEditBase(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setFocusPolicy(Qt::NoFocus);
  SetUpDownButtons(true);
  resize(121, 21);
}

IntSeriesEditBase::~IntSeriesEditBase() {
  // Filters are removed before the sections delete their editors.
  for (auto& s : FSections) s->Edit()->removeEventFilter(this);
  FSections.clear();
}

IntSection* IntSeriesEditBase::AddSection() {
  if (SectionCount() >= MaxSections) return nullptr;
  FSections.push_back(std::make_unique<IntSection>(this, SectionCount()));
  IntSection* s = FSections.back().get();
  s->Edit()->SetReadOnly(FReadOnly);
  s->Edit()->SetShowMessages(ShowMessages);
  // Tab order follows the order in which sections were added.
  if (SectionCount() > 1) setTabOrder(FSections[SectionCount() - 2]->Edit(), s->Edit());
  UpdateLayout();
  return s;
}

void IntSeriesEditBase::ClearSections() {
  for (auto& s : FSections) s->Edit()->removeEventFilter(this);
  FSections.clear();
  // The focused index falls back to 0 because the old sections are gone.
  FFocused = 0;
  UpdateLayout();
}

void IntSeriesEditBase::SetFocusedSection(int i) {
  if (i < 0 || i >= SectionCount()) return;
  FFocused = i;
  Section(i)->Edit()->setFocus(Qt::OtherFocusReason);
  Section(i)->Edit()->selectAll();
}

void IntSeriesEditBase::SetReadOnly(bool v) {
  FReadOnly = v;
  for (auto& s : FSections) s->Edit()->SetReadOnly(v);
}

void IntSeriesEditBase::SetUpDownButtons(bool v) {
  if (v == (FSpin != nullptr)) return;
  if (v) {
    FSpin = new SpinButtons(this);
    FSpin->OnUpClick = [this] { StepSection(FFocused, +1); };
    FSpin->OnDownClick = [this] { StepSection(FFocused, -1); };
    FSpin->show();
  } else {
    delete FSpin;
    FSpin = nullptr;
  }
  UpdateLayout();
}

void IntSeriesEditBase::StepSection(int i, int dir) {
  // Out-of-range indexes and a read-only editor do nothing.
  if (i < 0 || i >= SectionCount() || FReadOnly) return;
  IntegerEdit* e = Section(i)->Edit();
  e->Input().Edit.SelLength = 0;  // the section's increment, not a digit's place
  dir > 0 ? e->UpClick() : e->DownClick();
}

void IntSeriesEditBase::SectionChanged(int i) {
  UpdateLayout();  // widths by value follow the text
  // Layout follows every change, but the callback is skipped while FInternal is set.
  if (OnSectionChange && !FInternal) OnSectionChange(i);
}

void IntSeriesEditBase::UpdateLayout() {
  const QRect r = contentsRect();
  const QFontMetrics fm(font());
  int x = r.left() + 2;
  const int spin = FSpin ? SpinButtons::Width : 0;
  for (auto& s : FSections) {
    IntegerEdit* e = s->Edit();
    int w = s->EditWidth;
    // With wtByValue the width is the text's advance plus 6: text "42" at 7 px a digit gives 20.
    if (s->EditWidthType == wtByValue) w = fm.horizontalAdvance(e->text()) + 6;
    else if (s->EditWidthType == wtByMinMaxValue)
      w = std::max(fm.horizontalAdvance(e->Input().ValueText(s->MinValue())),
                   fm.horizontalAdvance(e->Input().ValueText(s->MaxValue()))) + 6;
    const int h = e->height();
    e->setGeometry(x, r.top() + (r.height() - h) / 2, w, h);
    x += w;
    // Non-fixed separators take their text advance plus 2.
    int sw = s->SeparatorWidthType == wtFixed ? s->SeparatorWidth : fm.horizontalAdvance(s->Separator()) + 2;
    if (s->Separator().isEmpty()) sw = 0;
    s->SeparatorLabel()->setGeometry(x, r.top(), sw, r.height());
    x += sw;
  }
  // The spin buttons sit flush with the right edge of the contents.
  if (FSpin) FSpin->setGeometry(r.right() + 1 - spin, r.top(), spin, r.height());
}

QSize IntSeriesEditBase::sizeHint() const { return QSize(121, fontMetrics().height() + 8); }

void IntSeriesEditBase::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  UpdateLayout();
}

bool IntSeriesEditBase::eventFilter(QObject* o, QEvent* e) {
  int i = -1;
  // Finds which section's editor sent the event; other objects get the default handling.
  for (int k = 0; k < SectionCount(); ++k)
    if (Section(k)->Edit() == o) i = k;
  if (i < 0) return QFrame::eventFilter(o, e);
  IntegerEdit* edit = Section(i)->Edit();
  // Focus-in only records the section and is not consumed.
  if (e->type() == QEvent::FocusIn) FFocused = i;
  if (e->type() != QEvent::KeyPress) return QFrame::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
  if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
    // Arrows with Ctrl or Alt go on to the editor unhandled.
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
    StepSection(i, k->key() == Qt::Key_Up ? +1 : -1);
    return true;
  }
  // Right at the end of the text with no selection moves to the next section, and Left at the
  // start moves back.
  if (k->key() == Qt::Key_Right && mods == Qt::NoModifier && edit->cursorPosition() == edit->text().size() &&
      !edit->hasSelectedText() && i + 1 < SectionCount()) {
    SetFocusedSection(i + 1);
    return true;
  }
  if (k->key() == Qt::Key_Left && mods == Qt::NoModifier && edit->cursorPosition() == 0 && !edit->hasSelectedText() &&
      i > 0) {
    SetFocusedSection(i - 1);
    return true;
  }
  const QString t = k->text();
  // Typing the separator's own non-digit character, such as ':' for a ':' separator, moves to the
  // next section instead of reaching the editor.
  if (t.size() == 1 && !t[0].isDigit() && t == Section(i)->Separator().trimmed() && i + 1 < SectionCount()) {
    SetFocusedSection(i + 1);
    return true;
  }
  if (t.size() == 1 && t[0].isDigit()) {
    // A section full of digits hands on to the next one.
    static_cast<QObject*>(edit)->event(e);
    // With a maximum of 100, a value of 12 gives 120 > 100, so no further digit fits and focus
    // moves on; 9 gives 90 and stays. The 64-bit product cannot overflow.
    if (int64_t(Section(i)->Value()) * 10 > Section(i)->MaxValue() && edit->cursorPosition() == edit->text().size() &&
        i + 1 < SectionCount())
      SetFocusedSection(i + 1);
    return true;
  }
  // Other keys go on to the editor.
  return false;
}

}  // namespace kdv
