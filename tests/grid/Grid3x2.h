// Small grids the store's parts are tried on.
#pragma once

#include "grid/GridStore.h"

namespace kdv {

// Three columns, two rows, no title cells.
struct Grid3x2 : GridStore {
  Grid3x2() {
    SetSize(3, 2);
    SetFixedCols(0);
    SetFixedRows(0);
    const char* cells[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) SetCell(c, r, cells[r][c]);
  }
};

}  // namespace kdv
