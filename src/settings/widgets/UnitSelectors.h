// Drop-down selectors of a dose, activity or time unit. Each offers an
// enabled subset of its units; the items hold the units' ordinals and show
// the units' names in the selector's language.
#pragma once

#include "controls/ComboBoxes.h"
#include "settings/Units.h"

class TXJCustomUnitComboBox : public TXJCustomLangComboBox {
  Q_OBJECT
 public:
  // Unit names of the selector's language and ordinals 0..unitCount-1.
  TXJCustomUnitComboBox(int unitCount, uint32_t defaultSet, int defaultValue, QWidget* parent);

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
  void AssignToComboBox(TXJCustomLangComboBox* Dest) const override;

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

class TXJDoseUnitComboBox : public TXJCustomUnitComboBox {
  Q_OBJECT
 public:
  static constexpr TXJDoseUnitSet DefaultDoseUnits =
      1u << du_mkSv | 1u << du_mSv | 1u << du_Sv | 1u << du_mRem | 1u << du_Rem;
  explicit TXJDoseUnitComboBox(QWidget* parent = nullptr);
  TXJDoseUnit Value() const { return static_cast<TXJDoseUnit>(ValueOrdinal()); }
  void SetValue(TXJDoseUnit v) { SetValueOrdinal(v); }
  TXJDoseUnitSet EnabledDoseUnits() const { return EnabledSet(); }
  void SetEnabledDoseUnits(TXJDoseUnitSet s) { SetEnabledSet(s); }

 protected:
  QString UnitName(int ordinal) const override;
};

class TXJActivityUnitComboBox : public TXJCustomUnitComboBox {
  Q_OBJECT
 public:
  static constexpr TXJActivityUnitSet DefaultActivityUnits =
      1u << au__mBq | 1u << au_Bq | 1u << au_kBq | 1u << au_MBq | 1u << au_GBq | 1u << au_TBq | 1u << au_nCi |
      1u << au_mkCi | 1u << au_mCi | 1u << au_Ci | 1u << au_kCi | 1u << au__MCi;
  explicit TXJActivityUnitComboBox(QWidget* parent = nullptr);
  TXJActivityUnit Value() const { return static_cast<TXJActivityUnit>(ValueOrdinal()); }
  void SetValue(TXJActivityUnit v) { SetValueOrdinal(v); }
  TXJActivityUnitSet EnabledActivityUnits() const { return EnabledSet(); }
  void SetEnabledActivityUnits(TXJActivityUnitSet s) { SetEnabledSet(s); }

 protected:
  QString UnitName(int ordinal) const override;
};

class TXJTimeUnitComboBox : public TXJCustomUnitComboBox {
  Q_OBJECT
 public:
  static constexpr TXJTimeUnitSet DefaultTimeUnits = 1u << tuDay | 1u << tuHour | 1u << tuMin | 1u << tuSec;
  explicit TXJTimeUnitComboBox(QWidget* parent = nullptr);
  TXJTimeUnit Value() const { return static_cast<TXJTimeUnit>(ValueOrdinal()); }
  void SetValue(TXJTimeUnit v) { SetValueOrdinal(v); }
  TXJTimeUnitSet EnabledTimeUnits() const { return static_cast<TXJTimeUnitSet>(EnabledSet()); }
  void SetEnabledTimeUnits(TXJTimeUnitSet s) { SetEnabledSet(s); }
  bool UseLongNames() const { return FUseLongNames; }
  void SetUseLongNames(bool v);

 protected:
  QString UnitName(int ordinal) const override;

 private:
  bool FUseLongNames = false;
};
