/*
 * Checks the folder browsing dialog against a temporary tree of three folders. Whether OK is
 * enabled depends on how many files in the chosen folder match the mask. A start path outside the
 * root is ignored, and captions and layout sizes follow the options. Execute reports a folder only
 * when the dialog is accepted. Each test fills Options first and then calls Prepare to apply them;
 * the second test calls Prepare again after changing options, so options take effect through
 * Prepare rather than on assignment.
 */
#include "controls/BrowseDialog.h"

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
  // The temporary directory and everything under it is removed when the fixture is destroyed, so
  // every test starts from the same fresh tree.
  QTemporaryDir tmp;
  Folders() {
    QDir d(tmp.path());
    d.mkpath("data");
    d.mkpath("other");
    d.mkpath("empty");
    // Opening for writing creates each file empty; only the names matter to the masks tested
    // below.
    Touch("data/Co-60.ulz");
    Touch("other/readme.txt");
    // A name with no dot: the "*.*" case expects two files in this folder, so that mask also
    // matches names without an extension.
    Touch("other/notes");
  }
  void Touch(const QString& rel) {
    QFile f(tmp.path() + "/" + rel);
    // The ASSERT leaves only this helper, so a file that cannot be created fails the test while
    // the constructor carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // cleanPath gives a normalised form that can be compared as a string with SelectedFolder and
  // BrowseDir.
  QString Path(const QString& rel) const { return QDir::cleanPath(tmp.path() + "/" + rel); }
};

}  // namespace

// Each case gives the folder, mask, OK check flag, expected OK state and file count. "*.ulz;*.txt"
// holds two patterns and finds only readme.txt in "other". The last case turns the check off, so
// OK is enabled even on the empty folder.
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
    // Selection must succeed, since every folder lies under the root.
    ASSERT_TRUE(dlg.SelectFolder(f.Path(c.folder)));
    SCOPED_TRACE(std::string(c.folder) + " " + c.mask);
    EXPECT_EQ(dlg.OKButton()->isEnabled(), c.ok);
    EXPECT_EQ(dlg.FileList()->FileCount(), c.files);
  }
}

// The second temporary directory lies outside the root, so as a start path it selects nothing and
// OK stays disabled.
TEST(BrowseDialog, StartPathOnlyInsideTheRootAndCaptions) {
  Folders f;
  QTemporaryDir outside;
  BrowseDialog dlg;
  dlg.Options.RootPath = f.tmp.path();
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
  // The width of 550 is two 20-pixel margins, the 300-pixel tree, a 10-pixel gap and the 200-pixel
  // file list; the tree itself starts at (20, 30).
  EXPECT_EQ(dlg.Tree()->geometry(), QRect(20, 30, 300, 400));
  // The buttons start 20 below the tree's bottom edge: 30 + 400 + 20 = 450.
  EXPECT_EQ(dlg.OKButton()->y(), 30 + 400 + 20);

  // Calling Prepare again with a start path inside the root selects it, and WindowCaption replaces
  // the default title seen above.
  dlg.Options.StartPath = f.Path("data");
  dlg.Options.WindowCaption = "Data folder";
  dlg.Prepare();
  EXPECT_EQ(dlg.SelectedFolder(), f.Path("data"));
  EXPECT_TRUE(dlg.OKButton()->isEnabled());
  EXPECT_EQ(dlg.windowTitle(), "Data folder");
}

// The key press is queued with a zero-delay timer so it arrives once Execute is running the modal
// loop; Return accepts and Escape rejects.
TEST(BrowseDialog, ExecuteReturnsTheChosenFolderOrNothing) {
  Folders f;
  for (bool accept : {true, false}) {
    BrowseDialog dlg;
    dlg.Options.RootPath = f.tmp.path();
    dlg.Options.StartPath = f.Path("data");
    dlg.Options.FileListBoxMask = "*.ulz";
    QTimer::singleShot(0, [&] {
      QTest::keyClick(&dlg, accept ? Qt::Key_Return : Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.Execute(), accept);
    EXPECT_EQ(dlg.BrowseOK, accept);
    // On rejection BrowseDir is an empty string, not the start path.
    EXPECT_EQ(dlg.BrowseDir, accept ? f.Path("data") : QString());
  }
}

}  // namespace kdv
