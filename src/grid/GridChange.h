#pragma once

#include <cstdint>

namespace kdv {

// How the store notifies its views.
enum GridChangeKind : uint8_t {
  gcCell,       // one cell (Col, Row)
  gcCol,        // column Col
  gcRow,        // row Row
  gcAll,        // contents of every cell
  gcStructure,  // counts, extents, fixed parts, merges: geometry must be redone
  gcColMoved,   // Col moved to Row (From, To)
  gcRowMoved,
  gcColsExchanged,  // Col and Row exchanged
  gcRowsExchanged,
  gcSorted,     // Col = sort column
};
struct GridChange {
  GridChangeKind Kind;
  int Col = -1, Row = -1;
};

}  // namespace kdv
