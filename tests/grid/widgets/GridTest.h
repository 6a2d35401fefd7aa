// The fixture of the grid view's tests.
#pragma once

#include "grid/widgets/GridView.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace kdv {

// A shown grid of 6 columns and 8 rows, one title row and column, texts "c,r".
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FGrid = std::make_unique<GridView>();
    FGrid->resize(480, 260);
    GridStore& d = FGrid->Data();
    d.SetSize(6, 8);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 6; ++c) d.SetCell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    FGrid->show();
    FGrid->setFocus();
    QApplication::processEvents();
  }
  GridStore& D() { return FGrid->Data(); }
  QWidget* VP() { return FGrid->viewport(); }
  QPoint Center(int c, int r) { return FGrid->CellRect(c, r).center(); }
  QStringList Column(int c) {
    QStringList l;
    for (int r = D().FixedRows(); r < D().RowCount(); ++r) l << D().RawText(c, r);
    return l;
  }
  std::unique_ptr<GridView> FGrid;
};

}  // namespace kdv
