/*
 * An inclusive cell block: Left and Right are columns, Top and Bottom are rows, and {2,3,2,3}
 * holds just cell (2,3).
 */
#pragma once

#include "grid/GridCoord.h"

namespace kdv {

// An inclusive block of cells.
struct GridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  GridCoord TopLeft() const { return {Left, Top}; }
  GridCoord BottomRight() const { return {Right, Bottom}; }
  bool Contains(int c, int r) const { return c >= Left && c <= Right && r >= Top && r <= Bottom; }
  bool operator==(const GridRect&) const = default;
};

}  // namespace kdv
