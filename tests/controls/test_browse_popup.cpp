/*
 * Repeats the folder browsing dialog checks on a temporary tree and adds checks for the two colour
 * popup menus. The menu tests cover the grid arithmetic: column counts the basic menu accepts, row
 * counts that round up, cell positions under both enumeration orders, and names and values by
 * index. They also cover choosing a colour. The colour in use starts checked and focused, and a
 * mouse click or Return reports one choice through OnChoiceColor. Popup is always followed by
 * processEvents before the menu and the focus are queried.
 */
#include "controls/BrowseDialog.h"
#include "kit/ColorPopupMenu.h"
#include "kit/PatternPopupMenu.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// A root with a folder holding one dose file, one with other files and an empty one.
struct Folders {
  // Removed with its contents when the fixture goes out of scope.
  QTemporaryDir tmp;
  Folders() {
    QDir d(tmp.path());
    d.mkpath("data");
    d.mkpath("other");
    d.mkpath("empty");
    Touch("data/Co-60.ulz");
    Touch("other/readme.txt");
    Touch("other/notes");
  }
  void Touch(const QString& rel) {
    QFile f(tmp.path() + "/" + rel);
    // A failed open fails the test, since the cases below count these files.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QString Path(const QString& rel) const { return QDir::cleanPath(tmp.path() + "/" + rel); }
};

}  // namespace

TEST(BrowseDialog, OKOnlyWhileTheFileListHasMatchingFiles) {
  Folders f;
  struct Case {
    const char* folder;
    const char* mask;
    bool check;
    bool ok;
    int files;
  } cases[] = {
      {"empty", "*.ulz", true, false, 0}, {"other", "*.ulz", true, false, 0}, {"data", "*.ulz", true, true, 1},
      {"other", "*.*", true, true, 2},    {"other", "*.ulz;*.txt", true, true, 1}, {"empty", "*.ulz", false, true, 0},
  };
  for (const Case& c : cases) {
    BrowseDialog dlg;
    dlg.Options.RootPath = f.tmp.path();
    dlg.Options.FileListBoxMask = c.mask;
    dlg.Options.Button_OK_State_Check = c.check;
    dlg.Prepare();
    ASSERT_TRUE(dlg.SelectFolder(f.Path(c.folder)));
    SCOPED_TRACE(std::string(c.folder) + " " + c.mask);
    EXPECT_EQ(dlg.OKButton()->isEnabled(), c.ok);
    EXPECT_EQ(dlg.FileList()->FileCount(), c.files);
  }
}

TEST(BrowseDialog, StartPathOnlyInsideTheRootAndCaptions) {
  Folders f;
  QTemporaryDir outside;
  BrowseDialog dlg;
  dlg.Options.RootPath = f.tmp.path();
  // A root-external start path is ignored rather than selected.
  dlg.Options.StartPath = outside.path();
  dlg.Options.LabelCaption = "Data folder";
  dlg.Options.Button_CancelCaption = "Close";
  dlg.Prepare();
  EXPECT_TRUE(dlg.SelectedFolder().isEmpty());
  EXPECT_FALSE(dlg.OKButton()->isEnabled());
  EXPECT_EQ(dlg.windowTitle(), "Browse for Folder");
  EXPECT_EQ(dlg.CancelButton()->text(), "Close");
  EXPECT_EQ(dlg.OKButton()->text(), "OK");
  EXPECT_EQ(dlg.Label()->text(), "Data folder");
  // The label names the tree for screen readers.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dlg.Tree())->text(QAccessible::Name), "Folders");
  // Sizes as laid out: tree, gap, file list; lists, gap, buttons.
  EXPECT_EQ(dlg.width(), 2 * 20 + 300 + 10 + 200);
  EXPECT_EQ(dlg.Tree()->geometry(), QRect(20, 30, 300, 400));
  EXPECT_EQ(dlg.OKButton()->y(), 30 + 400 + 20);

  dlg.Options.StartPath = f.Path("data");
  dlg.Options.WindowCaption = "Data folder";
  dlg.Prepare();
  EXPECT_EQ(dlg.SelectedFolder(), f.Path("data"));
  EXPECT_TRUE(dlg.OKButton()->isEnabled());
  EXPECT_EQ(dlg.windowTitle(), "Data folder");
}

TEST(BrowseDialog, ExecuteReturnsTheChosenFolderOrNothing) {
  Folders f;
  for (bool accept : {true, false}) {
    BrowseDialog dlg;
    dlg.Options.RootPath = f.tmp.path();
    dlg.Options.StartPath = f.Path("data");
    dlg.Options.FileListBoxMask = "*.ulz";
    // Queued so the key reaches the dialog after Execute has started it modally.
    QTimer::singleShot(0, [&] {
      QTest::keyClick(&dlg, accept ? Qt::Key_Return : Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.Execute(), accept);
    EXPECT_EQ(dlg.BrowseOK, accept);
    EXPECT_EQ(dlg.BrowseDir, accept ? f.Path("data") : QString());
  }
}

// The basic menu has 16 colours in 4 by 4. A column count that does not divide 16 is refused and
// leaves the grid as it was.
TEST(ColorPopupMenu, CountsAndOrder) {
  ColorPopupMenu m;
  EXPECT_EQ(m.ColorCount(), 16);
  EXPECT_EQ(m.RowCount(), 4);
  EXPECT_EQ(m.ColCount(), 4);
  EXPECT_FALSE(m.SetColCount(5));  // 16 colours: divisors only
  EXPECT_EQ(m.ColCount(), 4);
  EXPECT_TRUE(m.SetColCount(8));
  EXPECT_EQ(m.RowCount(), 2);
  // With 8 columns, index 9 along the rows is 9 mod 8 = 1 across and 9 / 8 = 1 down; QPoint holds
  // (column, row).
  EXPECT_EQ(m.CellOf(9), QPoint(1, 1));  // along the rows
  m.SetEnumOrder(eoTopToBottom);
  // Top to bottom with 2 rows, index 9 is 9 / 2 = 4 across and 9 mod 2 = 1 down.
  EXPECT_EQ(m.CellOf(9), QPoint(4, 1));  // down the columns
  // IndexAt inverts CellOf under the current order.
  EXPECT_EQ(m.IndexAt(4, 1), 9);
  PatternPopupMenu p;
  EXPECT_EQ(p.ColorCount(), 198);
  EXPECT_EQ(p.RowCount(), 8);
  // Seven does not divide 198, yet the pattern menu accepts it; rows round up, 198 / 7 being 28
  // remainder 2, so 29.
  EXPECT_TRUE(p.SetColCount(7));
  EXPECT_EQ(p.RowCount(), 29);
  EXPECT_EQ(p.ColorName(0), "Black");
  EXPECT_EQ(p.ColorName(48), "Cream");
  EXPECT_EQ(p.ColorName(58), "(Web) Snow");
  EXPECT_EQ(p.ColorName(59), "(Web) Floral White");
  EXPECT_EQ(p.ColorName(197), "(Web) Black");
  // Some entries are system colours rather than fixed RGB values.
  EXPECT_EQ(p.ColorAt(55), XJSystemColor(15));  // "Button face"
}

TEST(ColorPopupMenu, ChoosingByMouseAndKeyboard) {
  ColorPopupMenu m;
  // Setting red before the popup opens makes its cell the checked one and the initial focus.
  m.SetSelectedColor(XJRGB(255, 0, 0));
  std::vector<ColorCode> chosen;
  m.OnChoiceColor = [&](ColorCode c) { chosen.push_back(c); };
  m.Popup(100, 100);
  QApplication::processEvents();
  QMenu* menu = m.Menu();
  ASSERT_TRUE(menu->isVisible());
  const QList<ColorCell*> cells = menu->findChildren<ColorCell*>();
  ASSERT_EQ(cells.size(), 16);
  // The test relies on findChildren returning cells in grid order, mapping index 9 to red and 12
  // to blue.
  ColorCell* red = cells[9];
  EXPECT_TRUE(red->isChecked());  // the colour in use
  EXPECT_EQ(QAccessible::queryAccessibleInterface(red)->text(QAccessible::Name), "Red");
  EXPECT_TRUE(bool(QAccessible::queryAccessibleInterface(red)->state().checked));
  QTest::mouseClick(cells[12], Qt::LeftButton);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], XJRGB(0, 0, 255));
  // A mouse choice closes the menu after reporting.
  EXPECT_FALSE(menu->isVisible());
  // By keyboard: the focus starts on the colour in use; Right, then Enter.
  m.Popup(100, 100);
  QApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // Streaming the class name shows which widget took the focus if this fails.
  EXPECT_EQ(focus, cells[9]) << focus->metaObject()->className();
  QTest::keyClick(focus, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), cells[10]);
  // Arrow keys only move the focus between cells; the menu stays open until Return chooses.
  EXPECT_TRUE(menu->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[1], XJRGB(0, 255, 0));
}

}  // namespace kdv
