// Drop-down selectors of a dose, activity or time unit. Each offers an
// enabled subset of its units; the items hold the units' ordinals and show
// the units' names in the selector's language.
#pragma once

#include "controls/LangComboBoxBase.h"
#include "settings/Units.h"

namespace kdv {

class UnitComboBox : public LangComboBoxBase {
  Q_OBJECT
 public:
  // Unit names of the selector's language and ordinals 0..unitCount-1.
  UnitComboBox(int unitCount, uint32_t defaultSet, int defaultValue, QWidget* parent);

  // The ordinal an item holds, or -1 when its text is not one.
  int ItemOrdinal(int index) const;
  // The unit name of the item's ordinal; nothing for other texts.
  QString GetItemText(int index) const override;

  int ValueOrdinal() const { return FValue; }
  // Ignored when unchanged, not enabled or not listed.
  void SetValueOrdinal(int v);
  uint32_t EnabledSet() const { return FEnabled; }
  // Empty means the default set. A value outside the new set becomes the
  // lowest enabled unit.
  void SetEnabledSet(uint32_t s);
  uint32_t DefaultSet() const { return FDefaultSet; }

  // Formatting, then the enabled set and the value, to a selector of the same kind.
  void AssignToComboBox(LangComboBoxBase* Dest) const override;

 signals:
  // The user chose an item (also when the value stays the same).
  void Change();

 protected:
  // Not pure: views may ask for texts while a selector is being destroyed.
  virtual QString UnitName(int) const { return QString(); }
  void RebuildItems();

 private:
  int FCount;
  uint32_t FDefaultSet, FEnabled;
  int FValue;
};

class DoseUnitComboBox : public UnitComboBox {
  Q_OBJECT
 public:
  static constexpr DoseUnitSet DefaultDoseUnits =
      1u << du_mkSv | 1u << du_mSv | 1u << du_Sv | 1u << du_mRem | 1u << du_Rem;
  explicit DoseUnitComboBox(QWidget* parent = nullptr);
  DoseUnitKind Value() const { return static_cast<DoseUnitKind>(ValueOrdinal()); }
  void SetValue(DoseUnitKind v) { SetValueOrdinal(v); }
  DoseUnitSet EnabledDoseUnits() const { return EnabledSet(); }
  void SetEnabledDoseUnits(DoseUnitSet s) { SetEnabledSet(s); }

 protected:
  QString UnitName(int ordinal) const override;
};

class ActivityUnitComboBox : public UnitComboBox {
  Q_OBJECT
 public:
  static constexpr ActivityUnitSet DefaultActivityUnits =
      1u << au__mBq | 1u << au_Bq | 1u << au_kBq | 1u << au_MBq | 1u << au_GBq | 1u << au_TBq | 1u << au_nCi |
      1u << au_mkCi | 1u << au_mCi | 1u << au_Ci | 1u << au_kCi | 1u << au__MCi;
  explicit ActivityUnitComboBox(QWidget* parent = nullptr);
  ActivityUnitKind Value() const { return static_cast<ActivityUnitKind>(ValueOrdinal()); }
  void SetValue(ActivityUnitKind v) { SetValueOrdinal(v); }
  ActivityUnitSet EnabledActivityUnits() const { return EnabledSet(); }
  void SetEnabledActivityUnits(ActivityUnitSet s) { SetEnabledSet(s); }

 protected:
  QString UnitName(int ordinal) const override;
};

class TimeUnitComboBox : public UnitComboBox {
  Q_OBJECT
 public:
  static constexpr DurationUnitSet DefaultTimeUnits = 1u << tuDay | 1u << tuHour | 1u << tuMin | 1u << tuSec;
  explicit TimeUnitComboBox(QWidget* parent = nullptr);
  DurationUnit Value() const { return static_cast<DurationUnit>(ValueOrdinal()); }
  void SetValue(DurationUnit v) { SetValueOrdinal(v); }
  DurationUnitSet EnabledTimeUnits() const { return static_cast<DurationUnitSet>(EnabledSet()); }
  void SetEnabledTimeUnits(DurationUnitSet s) { SetEnabledSet(s); }
  bool UseLongNames() const { return FUseLongNames; }
  void SetUseLongNames(bool v);

 protected:
  QString UnitName(int ordinal) const override;

 private:
  bool FUseLongNames = false;
};

}  // namespace kdv
