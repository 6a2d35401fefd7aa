/*
 * Answers layout questions one axis at a time. An Axis holds the count, the fixed count, the first
 * scrolling index, the client extent and an extent function. Each GridLayout query builds a fresh
 * Axis for columns or rows and sums extents from the start: fixed items first, then scrolling ones
 * from the first index.
 */
#include "grid/GridLayout.h"

#include <algorithm>

namespace kdv {

namespace {

// One axis: count, fixed count, first scrolling index, client extent, extent of index i.
template <typename Extent>
struct Axis {
  int count, fixed, first, client;
  Extent extent;

  int FixedSize() const {
    int s = 0;
    for (int i = 0; i < fixed; ++i) s += extent(i);
    return s;
  }
  // Fixed items sit at the start, and scrolling ones before first are scrolled away. With one
  // fixed item, extents of 21 and first 3, Pos(4) = 21 + 21 = 42.
  int Pos(int i) const {
    if (i < 0 || i >= count) return GridLayout::NotShown;
    int p = 0;
    if (i < fixed) {
      for (int k = 0; k < i; ++k) p += extent(k);
      return p;
    }
    if (i < first) return GridLayout::NotShown;
    p = FixedSize();
    for (int k = first; k < i; ++k) {
      p += extent(k);
      if (p >= client) return GridLayout::NotShown;
    }
    return p < client ? p : GridLayout::NotShown;
  }
  // A hidden item adds nothing to pos, so it can never be the one found.
  int At(int p) const {
    if (p < 0 || p >= client) return -1;
    int pos = 0;
    const int fs = FixedSize();
    if (p < fs) {
      for (int i = 0; i < fixed; ++i) {
        pos += extent(i);
        if (p < pos) return i;
      }
      return -1;
    }
    pos = fs;
    for (int i = first; i < count && pos < client; ++i) {
      pos += extent(i);
      if (p < pos) return i;
    }
    return -1;
  }
  // Walks back from the last item, adding shown extents until one no longer fits. With 50
  // available and five scrolling extents of 20, items 4 and 3 fit (40), but item 2 would make 60,
  // so 3 is returned.
  int MaxFirst() const {
    const int avail = client - FixedSize();
    int sum = 0, top = count - 1;
    for (int i = count - 1; i >= fixed; --i) {
      const int e = extent(i);
      if (e <= 0) continue;  // hidden ones cost nothing
      if (sum + e > avail) return std::max(top, fixed);
      sum += e;
      top = i;
    }
    // Everything fits (hidden ones included): nothing to scroll.
    return fixed;
  }
  // An item ending exactly at the client edge counts as shown; hidden ones are not counted.
  int Visible() const {
    int n = 0, p = FixedSize();
    for (int i = first; i < count; ++i) {
      const int e = extent(i);
      p += e;
      if (p > client) break;
      n += e > 0;
    }
    return n;
  }
  // Stops at the first item that reaches the edge, which may be only partly shown; when everything
  // fits, the result is the last item.
  int LastShown() const {
    int p = FixedSize(), i = first;
    for (; i < count; ++i) {
      p += extent(i);
      if (p >= client) break;
    }
    return std::min(i, count - 1);
  }
};

}  // namespace

int GridLayout::FixedWidth() const {
  int s = 0;
  for (int i = 0; i < D.FixedCols(); ++i) s += ColExtent(i);
  return s;
}

int GridLayout::FixedHeight() const {
  int s = 0;
  for (int i = 0; i < D.FixedRows(); ++i) s += RowExtent(i);
  return s;
}

namespace {
template <typename F>
Axis<F> MakeAxis(int count, int fixed, int first, int client, F f) {
  return Axis<F>{count, fixed, first, client, f};
}
}  // namespace

// Each use builds a new Axis from the store, the client size and the top-left cell.
#define XJ_COL_AXIS MakeAxis(D.ColCount(), D.FixedCols(), FTopLeft.X, FClient.width(), [this](int i) { return ColExtent(i); })
#define XJ_ROW_AXIS MakeAxis(D.RowCount(), D.FixedRows(), FTopLeft.Y, FClient.height(), [this](int i) { return RowExtent(i); })

int GridLayout::ColX(int c) const { return XJ_COL_AXIS.Pos(c); }
int GridLayout::RowY(int r) const { return XJ_ROW_AXIS.Pos(r); }
int GridLayout::MaxLeftCol() const { return XJ_COL_AXIS.MaxFirst(); }
int GridLayout::MaxTopRow() const { return XJ_ROW_AXIS.MaxFirst(); }
int GridLayout::VisibleColCount() const { return XJ_COL_AXIS.Visible(); }
int GridLayout::VisibleRowCount() const { return XJ_ROW_AXIS.Visible(); }
int GridLayout::LastShownCol() const { return XJ_COL_AXIS.LastShown(); }
int GridLayout::LastShownRow() const { return XJ_ROW_AXIS.LastShown(); }

QRect GridLayout::CellRect(int c, int r) const {
  const int x = ColX(c), y = RowY(r);
  if (x == NotShown || y == NotShown) return QRect();
  const int w = D.ColWidth(c), h = D.RowHeight(r);
  if (w <= 0 || h <= 0) return QRect();
  return QRect(x, y, w, h);
}

GridCoord GridLayout::CellAt(const QPoint& p) const {
  if (p.x() >= FClient.width() || p.y() >= FClient.height()) return {-1, -1};
  return {XJ_COL_AXIS.At(p.x()), XJ_ROW_AXIS.At(p.y())};
}

}  // namespace kdv
