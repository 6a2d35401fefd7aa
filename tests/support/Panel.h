// The selector panel on a small index in a shown window, with the nuclides
// it announced; helpers that drive it through real keys, offscreen.
#pragma once

#include "decaydata/RNXData.h"
#include "nuclidepick/widgets/ElementPopupMenu.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "support/GlobalsGuard.h"
#include "support/TestIndex.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kdv {

inline const QStringList PanelIndex = {"H-3",    "Be-7",  "C-11",   "C-14",   "Co-56", "Co-57",  "Co-58", "Co-60",
                                       "Co-60m", "Mo-93", "Mo-99",  "Mo-101", "Tc-95", "Tc-95m", "Tc-99", "Tc-99m",
                                       "I-125",  "I-131", "Cs-134", "Cs-137", "U-235", "U-238"};

// Opens a box's list, types the text and presses Return: one user choice.
inline void ChooseInBox(QComboBox* box, const QString& text) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_F4);
  QAbstractItemView* view = box->view();
  ASSERT_TRUE(view->isVisible());
  const int row = box->findText(text);
  ASSERT_GE(row, 0) << text.toStdString();
  // Walk to the row with the arrow keys, as a user would.
  const int from = view->currentIndex().row();
  for (int i = from; i < row; ++i) QTest::keyClick(view, Qt::Key_Down);
  for (int i = from; i > row; --i) QTest::keyClick(view, Qt::Key_Up);
  QTest::keyClick(view, Qt::Key_Return);
}

// Drives the next popup menu with keys once it shows.
inline void DriveNextMenu(QList<int> keys) {
  QTimer::singleShot(0, [keys] {
    QWidget* m = QApplication::activePopupWidget();
    if (!m) return;
    for (int k : keys) QTest::keyClick(m, Qt::Key(k));
  });
}

inline QStringList VisibleEntries(QMenu* menu) {
  QStringList r;
  for (QAction* a : menu->actions())
    if (a->isVisible()) r << (a->isSeparator() ? QStringLiteral("-") : a->text().trimmed());
  return r;
}

class Panel : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadTestIndex(PanelIndex);
    win = std::make_unique<QWidget>();
    win->resize(300, 100);
    panel = new NuclidePanel(win.get());
    panel->move(10, 10);
    panel->OnRNXChanged = [this](NuclideId* r) { events << r->RNXname(); };
    win->show();
    QApplication::setActiveWindow(win.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    panel->SetElementAndAMass(_Co, "60");
    events.clear();
  }
  void TearDown() override { win.reset(); }
  GlobalsGuard FGlobals;
  std::unique_ptr<QWidget> win;
  NuclidePanel* panel = nullptr;
  QStringList events;
};

}  // namespace kdv
