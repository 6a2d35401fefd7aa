// Which hint an item of an extended control shows.
#include "kit/ItemHintTracker.h"
#include "kit/StringItemList.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Choose picks the hint shown for the item at an index, and nullptr means no hint. uhNone never
// gives a hint. uhControl gives the control's hint only when it is enabled and not empty.
// uhItemsOnly gives only the item's own hint. uhItemsThenControl gives the item's own hint and
// otherwise falls back to the control's hint, also for index -1.
TEST(ItemHints, ItemHintThenControlHint) {
  StringItemList items;
  items.Add("A");
  items.Add("B");
  items.CreateHint(0)->SetText("item A");
  HintText control;
  control.SetText("control");
  HintText empty;
  ItemHintTracker t;
  struct Case {
    UseHintKind use;
    int index;
    HintText* controlHint;
    bool enabled;
    HintText* expected;
  };
  HintText* itemA = items.GetHint(0);
  const Case cases[] = {
      {uhNone, 0, &control, true, nullptr},
      {uhControl, 0, &control, true, &control},
      {uhControl, 0, &control, false, nullptr},
      {uhControl, 0, &empty, true, nullptr},
      {uhItemsOnly, 0, &control, true, itemA},
      {uhItemsOnly, 1, &control, true, nullptr},
      {uhItemsThenControl, 1, &control, true, &control},
      {uhItemsThenControl, -1, &control, true, &control},
      {uhItemsThenControl, 0, &control, true, itemA},
  };
  for (const Case& c : cases) EXPECT_EQ(t.Choose(c.use, items, c.index, *c.controlHint, c.enabled), c.expected);
}

}  // namespace

}  // namespace kdv
