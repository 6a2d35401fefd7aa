/*
 * Implements the unit selectors. Each item's text is a unit ordinal, which GetItemText turns into
 * the subclass's unit name, and the enabled set, a bit mask over ordinals, decides which items
 * RebuildItems lists. FValue holds the chosen ordinal, and programmatic changes store it before
 * they move the current item, so the index-change handler emits Change only for choices made
 * through the widget.
 */
#include "controls/UnitComboBox.h"

#include <bit>

namespace kdv {

namespace {
// A mask with the low count bits set, e.g. 4 gives 0b1111; from 32 on it is every bit, since
// shifting a 32-bit value by 32 is undefined.
uint32_t AllOrdinals(int count) { return count >= 32 ? ~0u : (1u << count) - 1; }
}  // namespace

UnitComboBox::UnitComboBox(int unitCount, uint32_t defaultSet, int defaultValue, QWidget* parent)
    : LangComboBoxBase(parent), FCount(unitCount), FDefaultSet(defaultSet), FEnabled(defaultSet),
      FValue(defaultValue) {
  SetAlignment(taCenter);
  SetDropDownAlignment(taCenter);
  resize(64, sizeHint().height());
  // Every change of the item (mouse, keys, wheel, a screen reader); SetValue
  // has stored its value already and so is no change here.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
    const int o = ItemOrdinal(i);
    if (o < 0 || !(FEnabled & (1u << o)) || o == FValue) return;
    FValue = o;
    emit Change();
  });
}

int UnitComboBox::ItemOrdinal(int index) const {
  bool ok = false;
  const int o = ItemString(index).toInt(&ok);
  return ok && o >= 0 && o < FCount ? o : -1;
}

QString UnitComboBox::GetItemText(int index) const {
  const int o = ItemOrdinal(index);
  return o < 0 ? QString() : UnitName(o);
}

void UnitComboBox::RebuildItems() {
  // Signals are blocked so that clearing and refilling, which move the current index, raise no
  // Change; at stays -1 when the value is not enabled, leaving no current item.
  const QSignalBlocker block(this);
  clear();
  int at = -1;
  for (int o = 0; o < FCount; ++o) {
    if (!(FEnabled & (1u << o))) continue;
    if (o == FValue) at = count();
    addItem(QString::number(o));
  }
  setCurrentIndex(at);
  update();
}

void UnitComboBox::SetValueOrdinal(int v) {
  if (v == FValue || v < 0 || v >= FCount || !(FEnabled & (1u << v))) return;
  // The ordinal must also be one of the listed items; FValue is stored before setCurrentIndex, so
  // the handler sees no change.
  for (int i = 0; i < count(); ++i)
    if (ItemOrdinal(i) == v) {
      FValue = v;
      setCurrentIndex(i);
      return;
    }
}

void UnitComboBox::SetEnabledSet(uint32_t s) {
  // Bits beyond the unit count are dropped first; e.g. with 4 units 0b110010 becomes 0b0010.
  s &= AllOrdinals(FCount);
  if (s == 0) s = FDefaultSet;
  if (s == FEnabled) return;
  FEnabled = s;
  // countr_zero gives the lowest set bit: for 0b0110 the value becomes ordinal 1.
  if (!(FEnabled & (1u << FValue))) FValue = std::countr_zero(FEnabled);
  RebuildItems();
}

void UnitComboBox::AssignToComboBox(LangComboBoxBase* Dest) const {
  LangComboBoxBase::AssignToComboBox(Dest);
  auto* d = qobject_cast<UnitComboBox*>(Dest);
  // Only a different selector of exactly the same class takes the settings, so ordinals mean the
  // same units on both sides.
  if (!d || d == this || d->metaObject() != metaObject()) return;
  d->SetAlignment(Alignment());
  d->SetDropDownAlignment(DropDownAlignment());
  d->SetColor(Color());
  d->SetDropDownSelFontColor(DropDownSelFontColor());
  d->SetSelFontColor(SelFontColor());
  d->setFont(font());
  d->SetDropDownFont(DropDownFont());
  // The set first, so that the value is one the destination offers.
  d->SetEnabledSet(FEnabled);
  d->SetValueOrdinal(FValue);
}

DoseUnitComboBox::DoseUnitComboBox(QWidget* parent)
    : UnitComboBox(XJDoseUnitCount, DefaultDoseUnits, du_mSv, parent) {
  // Filled here rather than in the base constructor, so that UnitName calls made while filling
  // reach this class's override.
  RebuildItems();
}

QString DoseUnitComboBox::UnitName(int o) const { return DoseUnitName(static_cast<DoseUnitKind>(o), Language()); }

ActivityUnitComboBox::ActivityUnitComboBox(QWidget* parent)
    : UnitComboBox(XJActivityUnitCount, DefaultActivityUnits, au_Bq, parent) {
  RebuildItems();
}

QString ActivityUnitComboBox::UnitName(int o) const {
  return ActivityUnitName(static_cast<ActivityUnitKind>(o), Language());
}

TimeUnitComboBox::TimeUnitComboBox(QWidget* parent)
    : UnitComboBox(XJTimeUnitCount, DefaultTimeUnits, tuHour, parent) {
  RebuildItems();
}

QString TimeUnitComboBox::UnitName(int o) const {
  const auto u = static_cast<DurationUnit>(o);
  return FUseLongNames ? TimeUnitLongName(u, Language()) : TimeUnitShortName(u, Language());
}

void TimeUnitComboBox::SetUseLongNames(bool v) {
  if (v == FUseLongNames) return;
  FUseLongNames = v;
  // The items keep their ordinals and only their displayed names change, so the model is told its
  // texts changed instead of the items being rebuilt.
  ItemModel()->TextsChanged();
  update();
}

}  // namespace kdv
