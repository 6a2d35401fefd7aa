// The wheel scrolls the table under the pointer, not the one with the focus,
// as the platform delivers it.
#include "grid/widgets/GridView.h"

#include <QHBoxLayout>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <QWheelEvent>
#include <QWindow>

namespace kdv {

TEST(Wheel, ScrollsTheGridUnderThePointer) {
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  GridView focused, under;
  for (GridView* g : {&focused, &under}) {
    g->Data().SetSize(4, 200);
    layout->addWidget(g);
  }
  window.resize(600, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  focused.setFocus();
  const QPoint local = under.viewport()->mapTo(&window, under.viewport()->rect().center());
  // Given to the top-level window, as the platform gives it: the window picks the receiver.
  QWheelEvent wheel(QPointF(local), QPointF(window.mapToGlobal(local)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(window.windowHandle(), &wheel);
  // The grid's wheel steps its current row.
  EXPECT_EQ(under.Row(), 2);
  EXPECT_EQ(focused.Row(), 1);
}

}  // namespace kdv
