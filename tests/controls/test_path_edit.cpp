/*
 * Drives a PathEdit: typed text becomes both the path and the browse dialog's start path. A click
 * on the browse button opens a modal BrowseDialog and fires OnExecuteBrowse exactly once.
 * Confirming with OK leaves the chosen folder as the path.
 */
#include "controls/PathEdit.h"
#include "controls/BrowseDialog.h"
#include "EditFixtures.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kdv {

TEST(PathEdit, TextIsThePathAndTheButtonBrowses) {
  QTemporaryDir tmp;
  ASSERT_TRUE(QDir(tmp.path()).mkpath("data"));
  Window win;
  auto* p = new PathEdit(win.w.get());
  p->setGeometry(10, 10, 200, 22);
  win.Show(p);
  QTest::keyClicks(p, "/opt");
  EXPECT_EQ(p->Path(), "/opt");
  EXPECT_EQ(p->BrowseDlgOptions().StartPath, "/opt");
  EXPECT_EQ(p->BrowseButton()->accessibleName(), "Browse for folder");
  p->BrowseDlgOptions().RootPath = tmp.path();
  p->BrowseDlgOptions().FileListBoxShowType = FileListShowType::stNone;
  p->SetPath(tmp.path() + "/data");
  int browsed = 0;
  p->OnExecuteBrowse = [&] { ++browsed; };
  // The dialog runs modally, so the button click below blocks. A zero-delay timer queued first
  // runs inside the dialog's event loop and presses OK.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<BrowseDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->OKButton()->isEnabled());
    QTest::mouseClick(dlg->OKButton(), Qt::LeftButton);
  });
  QTest::mouseClick(p->BrowseButton(), Qt::LeftButton);
  EXPECT_EQ(browsed, 1);
  EXPECT_EQ(QDir::cleanPath(p->Path()), QDir::cleanPath(tmp.path() + "/data"));
}

}  // namespace kdv
