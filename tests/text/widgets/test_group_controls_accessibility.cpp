// What screen readers see of group boxes, radio groups and their buttons.
#include "text/widgets/GroupControlsAccessibility.h"

#include "text/widgets/EffectRadioGroup.h"
#include "text/widgets/GroupBox.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// A GroupBox and an EffectRadioGroup both report the Grouping role, and each takes its name from
// its caption's plain text.
TEST(GroupControlsAccessibility, GroupsAreNamedByTheirCaptionsAndButtonsAreRadioButtons) {
  QWidget w;
  auto* box = new GroupBox(&w);
  // The blank before "^l" and the line code together become a single space in the name, and the
  // subscript format leaves no trace.
  box->SetCaptionText(QStringLiteral("T1/2 ^lhalf-life"));
  box->Caption().SetVertPlace(vpSubscript, 2, 4);
  box->Hint().SetText(QStringLiteral("Half-life window"));
  auto* rg = new EffectRadioGroup(&w);
  rg->SetCaption(QStringLiteral("Displayed Data"));
  rg->SetItems({QStringLiteral("Radon gas"), QStringLiteral("Thoron gas")});
  // Item 1 is selected, so the group's Value is "Thoron gas" and only the second child is checked.
  rg->SetItemIndex(1);

  QAccessibleInterface* b = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->role(), QAccessible::Grouping);
  EXPECT_EQ(b->text(QAccessible::Name), QStringLiteral("T1/2 half-life"));
  EXPECT_EQ(b->text(QAccessible::Description), QStringLiteral("Half-life window"));

  QAccessibleInterface* g = QAccessible::queryAccessibleInterface(rg);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->role(), QAccessible::Grouping);
  EXPECT_EQ(g->text(QAccessible::Name), QStringLiteral("Displayed Data"));
  EXPECT_EQ(g->text(QAccessible::Value), QStringLiteral("Thoron gas"));
  ASSERT_EQ(g->childCount(), 2);
  // Each child is a checkable radio button named after its item text, and it is checked only when
  // its index is the selected one.
  for (int i = 0; i < 2; ++i) {
    QAccessibleInterface* c = g->child(i);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->role(), QAccessible::RadioButton);
    EXPECT_EQ(c->text(QAccessible::Name), rg->Items()[i]);
    EXPECT_TRUE(c->state().checkable);
    EXPECT_EQ(bool(c->state().checked), i == 1);
  }
}

}  // namespace

}  // namespace kdv
