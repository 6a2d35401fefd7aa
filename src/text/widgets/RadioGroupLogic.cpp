/*
 * Keeps one button per item, the chosen index and the group's colours in step, and turns button
 * state changes into the OnChange and OnClick callbacks. SetItems rebuilds the buttons through
 * UpdateButtons. Both SetItemIndex and user clicks arrive in ButtonStateChanged, where FUpdating
 * mutes the group's own setChecked calls and FInClick blocks re-entry. Between BeginLoading and
 * EndLoading the index is only stored and placement waits. After each change of choice or enabled
 * state, UpdateTabStops leaves a single tab stop.
 */
#include "text/widgets/RadioGroupLogic.h"

#include "text/widgets/ReportError.h"
#include "text/widgets/ColorRadioButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <stdexcept>

namespace kdv {

RadioGroupLogic::~RadioGroupLogic() {
  // The buttons outlive this part of the group while the widget part deletes them.
  for (ColorRadioButton* b : FButtons) b->FGroup = nullptr;
}

void RadioGroupLogic::SetItems(const QStringList& items) {
  FItems = items;
  UpdateButtons();
}

void RadioGroupLogic::UpdateButtons() {
  // FUpdating keeps the setChecked calls below from reaching ButtonStateChanged, and so from
  // firing the callbacks.
  FUpdating = true;
  while (ButtonCount() < FItems.size()) {
    ColorRadioButton* b = NewButton();
    ApplyColours(b);
    b->setMouseTracking(true);
    b->show();
    FButtons.push_back(b);
  }
  while (ButtonCount() > FItems.size()) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  for (int i = 0; i < ButtonCount(); ++i) {
    FButtons[i]->setText(FItems[i]);
    FButtons[i]->setChecked(i == FItemIndex);
  }
  // A shorter list moves the choice to the last button. Example: index 4 with 3 items becomes 2
  // and that button is checked; with no items it becomes -1.
  if (FItemIndex >= ButtonCount()) {
    FItemIndex = ButtonCount() - 1;
    if (FItemIndex >= 0) FButtons[FItemIndex]->setChecked(true);
  }
  FUpdating = false;
  if (!FReading) ArrangeButtons();
  UpdateTabStops();
}

void RadioGroupLogic::SetItemIndex(int index) {
  // While loading, the index is kept unclamped; EndLoading applies it.
  if (FReading) {
    FItemIndex = index;
    return;
  }
  // Clamped to -1..count-1: 7 with 3 buttons gives 2, and -5 gives -1.
  index = std::clamp(index, -1, ButtonCount() - 1);
  if (index == FItemIndex) return;
  if (FItemIndex >= 0 && FItemIndex < ButtonCount()) {
    // The old button is unchecked silently, so only the new choice raises the callbacks.
    FUpdating = true;
    FButtons[FItemIndex]->setChecked(false);
    FUpdating = false;
  }
  FItemIndex = index;
  // Checking the new button runs the group's click, as a user's click does.
  if (index >= 0) FButtons[index]->setChecked(true);
  UpdateTabStops();
}

void RadioGroupLogic::EndLoading() {
  FReading = false;
  const int wanted = FItemIndex;
  // Resetting to -1 makes UpdateButtons check nothing and keeps SetItemIndex from returning early
  // when wanted equals the stored value. FUpdating around the call means loading fires no OnChange
  // or OnClick.
  FItemIndex = -1;
  UpdateButtons();
  FUpdating = true;
  SetItemIndex(wanted);
  FUpdating = false;
  UpdateTabStops();
}

void RadioGroupLogic::ButtonStateChanged(ColorRadioButton* b) {
  // A SetItemIndex made from inside a callback still moves the check, since it unchecks the old
  // button itself, but it raises no second click.
  if (FUpdating || FInClick) return;
  const auto it = std::find(FButtons.begin(), FButtons.end(), b);
  if (it == FButtons.end()) return;
  const int index = static_cast<int>(it - FButtons.begin());
  FInClick = true;
  if (b->isChecked()) {
    // The other buttons are unchecked with FUpdating set, so their own state changes are ignored.
    FUpdating = true;
    for (ColorRadioButton* o : FButtons)
      if (o != b && o->isChecked()) o->setChecked(false);
    FUpdating = false;
    FItemIndex = index;
  } else if (index == FItemIndex) {
    FItemIndex = -1;
  }
  UpdateTabStops();
  try {
    if (OnChange) OnChange();
    if (OnClick) OnClick();
  } catch (const std::exception& e) {
    ReportError(FOwner ? FOwner->window() : nullptr, QString::fromUtf8(e.what()), ErrorBox{QApplication::applicationName()});
  }
  FInClick = false;
}

bool RadioGroupLogic::MoveFromButton(ColorRadioButton* b, int key) {
  const auto it = std::find(FButtons.begin(), FButtons.end(), b);
  // Returns false for a button not in the group, or for a group of fewer than two buttons.
  if (it == FButtons.end() || FButtons.size() < 2) return false;
  const int n = ButtonCount();
  // Down and Right step forward; any other key steps back. Indices wrap: with 4 buttons, stepping
  // back from 0 gives (0-1+4)%4 = 3.
  const int step = (key == Qt::Key_Down || key == Qt::Key_Right) ? 1 : -1;
  int i = static_cast<int>(it - FButtons.begin());
  // At most n-1 other buttons are tried. When none is enabled and visible, the key still counts as
  // handled.
  for (int tries = 1; tries < n; ++tries) {
    i = (i + step + n) % n;
    ColorRadioButton* c = FButtons[i];
    if (c->isEnabled() && c->isVisibleTo(FOwner)) {
      c->setFocus(Qt::TabFocusReason);
      // The click checks the focused button, so the choice changes only when the group may be
      // modified.
      if (CanModify() && FOwner->isEnabled()) c->click();
      return true;
    }
  }
  return true;
}

void RadioGroupLogic::UpdateTabStops() {
  // One tab stop per group: the chosen button, or the first usable one.
  int stop = FItemIndex;
  // If no button is enabled, stop keeps FItemIndex.
  if (stop < 0 || stop >= ButtonCount() || !FButtons[stop]->isEnabled())
    for (int i = 0; i < ButtonCount(); ++i)
      if (FButtons[i]->isEnabled()) {
        stop = i;
        break;
      }
  // The other buttons get ClickFocus: the mouse can reach them but Tab skips them, so moving
  // inside the group is left to the arrow keys.
  for (int i = 0; i < ButtonCount(); ++i) FButtons[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroupLogic::ButtonEntered(ColorRadioButton* b) {
  const auto it = std::find(FButtons.begin(), FButtons.end(), b);
  if (it == FButtons.end()) return;
  const int index = static_cast<int>(it - FButtons.begin());
  // With SelectByMoving, hovering an enabled button selects it. The enter callback runs either
  // way.
  if (SelectByMoving && b->isEnabled() && FOwner->isEnabled() && CanModify()) SetItemIndex(index);
  if (OnButtonMouseEnter) OnButtonMouseEnter(index);
}

void RadioGroupLogic::ButtonLeft(ColorRadioButton* b) {
  const auto it = std::find(FButtons.begin(), FButtons.end(), b);
  if (it != FButtons.end() && OnButtonMouseLeave) OnButtonMouseLeave(static_cast<int>(it - FButtons.begin()));
}

void RadioGroupLogic::ApplyColours(ColorRadioButton* b) const {
  // Copies every group-wide setting into the button, then UpdateColor lets the button redraw with
  // them.
  b->AllowUncheck = FAllowAllUncheck;
  b->FHotTrackColor = FHotTrackColor;
  b->FNormalColor = FNormalColor;
  b->FSelectedColor = FSelectedColor;
  b->FHotTrack = FHotTrack;
  b->FSelectedAsNormal = FSelectedAsNormal;
  b->SetPushLike(FPushLike);
  b->UpdateColor();
}

QColor RadioGroupLogic::GroupFontColor() const { return FOwner->palette().color(QPalette::Active, QPalette::WindowText); }

// Each generated setter skips an unchanged value and otherwise reapplies all settings to every
// button.
#define KDV_GROUP_SETTER(Name, Field, Type)        \
  void RadioGroupLogic::Set##Name(Type v) {       \
    if (Field == v) return;                        \
    Field = v;                                     \
    for (ColorRadioButton* b : FButtons) ApplyColours(b); \
  }
KDV_GROUP_SETTER(AllowAllUncheck, FAllowAllUncheck, bool)
KDV_GROUP_SETTER(HotTrack, FHotTrack, bool)
KDV_GROUP_SETTER(HotTrackColor, FHotTrackColor, const QColor&)
KDV_GROUP_SETTER(NormalColor, FNormalColor, const QColor&)
KDV_GROUP_SETTER(SelectedColor, FSelectedColor, const QColor&)
KDV_GROUP_SETTER(SelectedAsNormal, FSelectedAsNormal, bool)
#undef KDV_GROUP_SETTER

void RadioGroupLogic::SetPushLike(bool v) {
  if (FPushLike == v) return;
  FPushLike = v;
  for (ColorRadioButton* b : FButtons) ApplyColours(b);
  // Unlike the colour setters, a change of push-like look also rearranges the buttons.
  ArrangeButtons();
}

void RadioGroupLogic::SetColumns(int columns) {
  // Fewer than one column becomes one, so the rows computation in ArrangeButtons never divides by
  // zero.
  columns = std::max(1, columns);
  if (FColumns == columns) return;
  FColumns = columns;
  ArrangeButtons();
}

void RadioGroupLogic::SetMargins(const CaptionMargins& m) {
  if (FMargins == m) return;
  FMargins = m;
  ArrangeButtons();
}

QColor RadioGroupLogic::ButtonColor(int index) const {
  const ColorRadioButton* b = Button(index);
  // An index out of range gives the owner's active window text colour.
  return b ? b->FontColor() : GroupFontColor();
}

void RadioGroupLogic::SetButtonColor(int index, const QColor& c) {
  if (ColorRadioButton* b = Button(index)) b->SetFontColor(c);
}

bool RadioGroupLogic::ButtonEnabled(int index) const {
  const ColorRadioButton* b = Button(index);
  return b ? b->isEnabled() : false;
}

void RadioGroupLogic::SetButtonEnabled(int index, bool v) {
  if (ColorRadioButton* b = Button(index)) {
    b->setEnabled(v);
    UpdateTabStops();
  }
}

bool RadioGroupLogic::IsAllUnchecked() const {
  for (const ColorRadioButton* b : FButtons)
    if (b->isChecked()) return false;
  return true;
}

ColorRadioButton* RadioGroupLogic::Button(int index) const {
  // Returns nullptr for any index outside 0..ButtonCount-1.
  return index >= 0 && index < ButtonCount() ? FButtons[index] : nullptr;
}

}  // namespace kdv
