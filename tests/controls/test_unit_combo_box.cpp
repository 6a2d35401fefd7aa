// Unit selectors: enabled subsets, the lowest-enabled rule, choosing by
// keyboard, and what screen readers see (unit names, never ordinals).
#include "controls/UnitComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Collects the display text of every item, as GetItemText renders it, in list order.
QStringList Shown(const ComboBoxBase& c) {
  QStringList l;
  for (int i = 0; i < c.count(); ++i) l << c.GetItemText(i);
  return l;
}

// Collects each item's stored string. For unit selectors these are expected to be unit ordinals,
// for example "4" for the first default dose unit.
QStringList Strings(const ComboBoxBase& c) {
  QStringList l;
  for (int i = 0; i < c.count(); ++i) l << c.ItemString(i);
  return l;
}

// Builds a bit set with bit n set for each ordinal n, the form the SetEnabled...Units calls take.
// For example, Bits({0, 2}) is 5.
constexpr uint32_t Bits(std::initializer_list<int> ords) {
  uint32_t s = 0;
  for (int o : ords) s |= 1u << o;
  return s;
}

// A fresh selector of each kind lists its default set in ordinal order and selects its default
// unit. The dose default, mSv, is the second item, at index 1.
TEST(UnitSelectors, DefaultsListTheDefaultSetsByOrdinal) {
  DoseUnitComboBox dose;
  ActivityUnitComboBox activity;
  TimeUnitComboBox time;
  EXPECT_EQ(Strings(dose), QStringList({"4", "5", "8", "20", "23"}));
  EXPECT_EQ(Shown(dose), QStringList({"\u00B5Sv", "mSv", "Sv", "mrem", "rem"}));
  EXPECT_EQ(dose.Value(), du_mSv);
  EXPECT_EQ(dose.currentIndex(), 1);
  EXPECT_EQ(Shown(activity), QStringList({"mBq", "Bq", "kBq", "MBq", "GBq", "TBq", "nCi", "\u00B5Ci", "mCi", "Ci",
                                          "kCi", "MCi"}));
  EXPECT_EQ(activity.Value(), au_Bq);
  EXPECT_EQ(activity.ShownText(), "Bq");
  EXPECT_EQ(Shown(time), QStringList({"d", "h", "m", "s"}));
  EXPECT_EQ(time.Value(), tuHour);
  // All three kinds start with the same width, centred text in the box and the list, and English.
  for (UnitComboBox* c : std::initializer_list<UnitComboBox*>{&dose, &activity, &time}) {
    EXPECT_EQ(c->width(), 64);
    EXPECT_EQ(c->Alignment(), taCenter);
    EXPECT_EQ(c->DropDownAlignment(), taCenter);
    EXPECT_EQ(c->Language(), l_English);
  }
}

TEST(UnitSelectors, EnabledSetAndValueRules) {
  struct Case {
    const char* what;
    int before;            // value set before the set changes
    uint32_t set;          // 0: the empty set
    int setAfter;          // value set afterwards, -1 none
    int value;             // expected value
    const char* shown;     // expected shown text
    int items;
  };
  // Each case sets a value, replaces the enabled set, optionally sets a value again, and checks
  // the outcome. A value left outside the new set falls to the set's lowest unit, and an empty set
  // restores the default set. SetValue with a unit outside the set is ignored. Bits beyond the
  // enumeration are dropped, so the last case ends with a single item.
  const Case cases[] = {
      {"value outside the new set falls to the lowest", du_Rem, Bits({du_mkSv, du_mSv, du_Sv}), -1, du_mkSv,
       "\u00B5Sv", 3},
      {"value inside the new set stays", du_Sv, Bits({du_mkSv, du_mSv, du_Sv}), -1, du_Sv, "Sv", 3},
      {"empty set restores the default set", du_Sv, 0, -1, du_Sv, "Sv", 5},
      {"value outside the set is ignored", du_mSv, Bits({du_mkSv, du_mSv, du_Sv}), du_Rem, du_mSv, "mSv", 3},
      {"value of a wide set", du_mSv, Bits({du_aSv, du_ERem}), du_ERem, du_ERem, "Erem", 2},
      {"ordinals beyond the enumeration are dropped", du_mSv, Bits({du_Sv}) | 0x80000000u, -1, du_Sv, "Sv", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoseUnitComboBox dose;
    dose.SetValue(static_cast<DoseUnitKind>(c.before));
    dose.SetEnabledDoseUnits(c.set);
    if (c.setAfter >= 0) dose.SetValue(static_cast<DoseUnitKind>(c.setAfter));
    EXPECT_EQ(dose.Value(), c.value);
    EXPECT_EQ(dose.ShownText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(dose.count(), c.items);
    // Only the empty-set case checks that the stored set itself was replaced by the default.
    if (c.set == 0) {
      EXPECT_EQ(dose.EnabledDoseUnits(), DoseUnitComboBox::DefaultDoseUnits);
    }
  }
}

// Adding au_ECi to the defaults appends it as the last item. For time units, a set that still
// holds the current hour keeps it, while a set of minutes and seconds falls to minutes, the lowest
// enabled unit.
TEST(UnitSelectors, ActivityExaAndTimeSubsets) {
  ActivityUnitComboBox activity;
  activity.SetEnabledActivityUnits(ActivityUnitComboBox::DefaultActivityUnits | Bits({au_ECi}));
  EXPECT_EQ(Shown(activity).last(), "ECi");
  activity.SetValue(au_ECi);
  EXPECT_EQ(activity.Value(), au_ECi);
  EXPECT_EQ(activity.currentText(), "ECi");

  TimeUnitComboBox time;
  time.SetEnabledTimeUnits(Bits({tuYear, tuDay, tuHour}));
  EXPECT_EQ(Shown(time), QStringList({"y", "d", "h"}));
  EXPECT_EQ(time.Value(), tuHour);
  time.SetEnabledTimeUnits(Bits({tuMin, tuSec}));
  EXPECT_EQ(time.Value(), tuMin);
  time.SetUseLongNames(true);
  EXPECT_EQ(time.ShownText(), TimeUnitLongName(tuMin));
}

// Items added by hand whose text is not a number, or is a number such as 30 or -1 that names no
// unit, render as empty text. ItemOrdinal reports -1 for "30".
TEST(UnitSelectors, ItemsThatAreNoOrdinalShowNothing) {
  DoseUnitComboBox dose;
  dose.addItem("x");
  dose.addItem("30");
  dose.addItem("-1");
  EXPECT_EQ(dose.GetItemText(dose.count() - 3), "");
  EXPECT_EQ(dose.GetItemText(dose.count() - 2), "");
  EXPECT_EQ(dose.GetItemText(dose.count() - 1), "");
  EXPECT_EQ(dose.ItemOrdinal(dose.count() - 2), -1);
}

// Puts a dose selector limited to µSv, mSv and Sv into a shown window and gives it focus, so key
// and wheel events reach it as they would from a user.
class UnitSelectorInput : public ::testing::Test {
 protected:
  void SetUp() override {
    FWindow.resize(200, 80);
    FDose = new DoseUnitComboBox(&FWindow);
    FDose->move(10, 10);
    FDose->SetEnabledDoseUnits(Bits({du_mkSv, du_mSv, du_Sv}));
    FWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    FDose->setFocus();
  }
  QWidget FWindow;
  DoseUnitComboBox* FDose = nullptr;
};

TEST_F(UnitSelectorInput, KeyboardChoiceSetsTheValueAndNotifies) {
  struct Case {
    std::vector<Qt::Key> keys;
    DoseUnitKind value;
    int changes;
  };
  // Each case starts from mSv, the middle item, so one Down gives Sv and one Up gives µSv. Exactly
  // one Change is expected per choice, and none when the open list is left with Escape.
  const Case cases[] = {
      {{Qt::Key_Down}, du_Sv, 1},
      {{Qt::Key_Up}, du_mkSv, 1},
      {{Qt::Key_Down, Qt::Key_Down}, du_Sv, 1},  // the last item: the second key changes nothing
      {{Qt::Key_Home}, du_mkSv, 1},
      {{Qt::Key_End}, du_Sv, 1},
      {{Qt::Key_F4, Qt::Key_Down, Qt::Key_Return}, du_Sv, 1},  // through the open list
      {{Qt::Key_F4, Qt::Key_Up, Qt::Key_Escape}, du_mSv, 0},   // list left without a choice
      {{Qt::Key_S}, du_Sv, 1},                                  // typed letters find unit names
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    FDose->SetValue(du_mSv);
    QSignalSpy change(FDose, &UnitComboBox::Change);
    for (Qt::Key k : c.keys) {
      // While the list is open, keys go to its view rather than to the closed box. This is how the
      // F4 cases move and choose within the list.
      QWidget* target = FDose->DroppedDown() ? static_cast<QWidget*>(FDose->view()) : FDose;
      QTest::keyClick(target, k);
    }
    // Every case must end with the list closed, whether it was closed by Return or by Escape.
    EXPECT_FALSE(FDose->DroppedDown());
    EXPECT_EQ(FDose->Value(), c.value);
    EXPECT_EQ(change.count(), c.changes);
  }
}

// Not only the mouse and keys: the wheel and a change of the item by the
// program (or a screen reader) notify as well; SetValue, the owner's own
// setting, does not.
TEST_F(UnitSelectorInput, EveryChangeOfTheItemNotifiesOnce) {
  struct Case {
    const char* what;
    std::function<void()> change;
    DoseUnitKind value;
    int changes;
  };
  // Sends a vertical wheel event at point (5, 5) inside the box. A delta of -120 moves down to the
  // next item and 120 moves up to the previous one.
  auto wheel = [this](int delta) {
    QWheelEvent e(QPointF(5, 5), FDose->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(FDose, &e);
  };
  // After SetValue(du_mSv) the current index is 1, so setCurrentIndex(1) changes nothing and
  // expects no Change. SetValue itself is expected never to notify.
  const Case cases[] = {
      {"wheel down", [&] { wheel(-120); }, du_Sv, 1},
      {"wheel up", [&] { wheel(120); }, du_mkSv, 1},
      {"the item by program", [&] { FDose->setCurrentIndex(2); }, du_Sv, 1},
      {"the same item again", [&] { FDose->setCurrentIndex(1); }, du_mSv, 0},
      {"SetValue", [&] { FDose->SetValue(du_mkSv); }, du_mkSv, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FDose->SetValue(du_mSv);
    QSignalSpy change(FDose, &UnitComboBox::Change);
    c.change();
    EXPECT_EQ(FDose->Value(), c.value);
    EXPECT_EQ(change.count(), c.changes);
  }
}

// The accessible value follows the selection, and the items of the view are named by their unit
// text rather than their ordinals. After a language switch, the value is the Russian name of Sv.
TEST_F(UnitSelectorInput, ScreenReadersSeeUnitNames) {
  QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(FDose);
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->role(), QAccessible::ComboBox);
  EXPECT_EQ(ai->text(QAccessible::Value), "mSv");
  QTest::keyClick(FDose, Qt::Key_Down);
  EXPECT_EQ(ai->text(QAccessible::Value), "Sv");
  // The items of the list, as a reader walks them.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(FDose->view());
  ASSERT_NE(list, nullptr);
  QStringList names;
  for (int i = 0; i < list->childCount(); ++i)
    if (QAccessibleInterface* item = list->child(i)) names << item->text(QAccessible::Name);
  EXPECT_EQ(names, QStringList({"\u00B5Sv", "mSv", "Sv"}));
  FDose->SetLanguage(l_Russian);
  EXPECT_EQ(ai->text(QAccessible::Value), DoseUnitName(du_Sv, l_Russian));
}

// AssignToComboBox copies width, enabled set, value, selection style, drop-down colour, alignment
// and language to a selector of the same kind. A selector of a different kind keeps its own
// default units and value.
TEST(UnitSelectors, AssignCopiesFormattingSetAndValueToTheSameKind) {
  DoseUnitComboBox src, dst;
  src.resize(90, src.height());
  src.SetEnabledDoseUnits(Bits({du_mkSv, du_mSv, du_Sv}));
  src.SetValue(du_Sv);
  src.SetSelStyle(tsSunken);
  src.SetDropDownColor(Qt::yellow);
  src.SetAlignment(taLeftJustify);
  src.SetLanguage(l_Ukrainian);
  src.AssignToComboBox(&dst);
  EXPECT_EQ(dst.width(), 90);
  EXPECT_EQ(dst.EnabledDoseUnits(), src.EnabledDoseUnits());
  EXPECT_EQ(dst.Value(), du_Sv);
  EXPECT_EQ(dst.SelStyle(), tsSunken);
  EXPECT_EQ(dst.DropDownColor(), QColor(Qt::yellow));
  EXPECT_EQ(dst.Alignment(), taLeftJustify);
  EXPECT_EQ(dst.ShownText(), DoseUnitName(du_Sv, l_Ukrainian));

  ActivityUnitComboBox other;  // another kind keeps its units
  src.AssignToComboBox(&other);
  EXPECT_EQ(other.Value(), au_Bq);
  EXPECT_EQ(other.EnabledActivityUnits(), ActivityUnitComboBox::DefaultActivityUnits);
}

}  // namespace

}  // namespace kdv
