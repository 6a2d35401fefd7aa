// The "Set radionuclide" dialog opened on a panel, driven by keys and clicks.
#include "nuclidepick/widgets/SetNuclideDialog.h"
#include "support/Panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kdv {

namespace {

TEST_F(Panel, SetRadionuclideDialog) {
  SetNuclideDialog dlg(*panel);
  EXPECT_EQ(dlg.windowTitle(), "Set radionuclide");
  EXPECT_GE(dlg.width(), 242);
  NuclidePanel* inner = dlg.Panel();
  EXPECT_FALSE(NuclideIndex::IsRNXControlRegistered(inner));
  EXPECT_TRUE(NuclideIndex::IsRNXControlRegistered(panel));
  EXPECT_EQ(inner->RNXname(), "Co-60");
  EXPECT_FALSE(inner->tbUndo()->isVisible());
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  events.clear();
  ChooseInBox(inner->cbElement(), "I");
  EXPECT_TRUE(events.isEmpty());  // the caller hears nothing before OK
  QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  dlg.Apply();
  EXPECT_EQ(panel->RNXname(), "I-125");
  EXPECT_EQ(events, QStringList{"I-125"});
}

// The name field takes names as people type them and moves the boxes; a name
// it cannot take keeps the dialog open with the reason.
TEST_F(Panel, SetRadionuclideDialogTakesTypedNames) {
  SetNuclideDialog dlg(*panel);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  NuclidePanel* inner = dlg.Panel();
  QLineEdit* name = dlg.NameEdit();
  EXPECT_EQ(name->text(), "Co-60");
  const struct {
    const char* typed;
    const char* chosen;
  } cases[] = {{"tc99m", "Tc-99m"}, {"131I", "I-131"}, {"Cs137", "Cs-137"}, {"99mTc", "Tc-99m"}, {"cs-134", "Cs-134"}};
  for (const auto& c : cases) {
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QString::fromLatin1(c.typed));
    EXPECT_EQ(inner->RNXname(), c.chosen) << c.typed;
    EXPECT_FALSE(dlg.MessageLabel()->isVisible()) << c.typed;
  }
  EXPECT_TRUE(events.isEmpty());  // the caller hears nothing before OK
  name->selectAll();
  QTest::keyClicks(name, "Cs-135");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(dlg.MessageLabel()->text(), "unknown radionuclide Cs-135\ndid you mean: Cs-134, Cs-137");
  EXPECT_TRUE(dlg.MessageLabel()->isVisible());
  EXPECT_EQ(inner->RNXname(), "Cs-134");
  // A choice in the boxes shows its name in the field.
  ChooseInBox(inner->cbElement(), "I");
  EXPECT_EQ(name->text(), "I-125");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  dlg.Apply();
  EXPECT_EQ(panel->RNXname(), "I-125");
}

}  // namespace

}  // namespace kdv
