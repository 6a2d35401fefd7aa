#pragma once

namespace kdv {

// A cell's column (X) and row (Y).
struct GridCoord {
  int X = 0, Y = 0;
  bool operator==(const GridCoord&) const = default;
};

}  // namespace kdv
