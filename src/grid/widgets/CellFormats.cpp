/*
 * Sets the default look of grid cells and draws the sort-marker pixmaps. A CellFormat starts with
 * the button-face colour, or the lighter selection colour for the Selected variant, and the group
 * constructors then set their font colours. FixedCellFormats keeps the cycle of sort orders that a
 * title press steps through with NextSortType, normalised by SetSortTypeSequence. The selection
 * colour and both markers are built on first use and kept in function statics.
 */
#include "grid/widgets/CellFormats.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <cmath>

namespace kdv {

ColorCode XJSelectionColor() {
  static const ColorCode c = [] {
    const QColor face = XJColorToQColor(clBtnFace);
    // Each channel is (3v + 255) / 4, rounded. For example, 240 gives 243.75, which rounds to 244.
    auto ch = [](int v) { return static_cast<int>(std::nearbyint((3.0 * v + 255.0) / 4.0)); };
    return XJRGB(ch(face.red()), ch(face.green()), ch(face.blue()));
  }();
  return c;
}

CellFormat::CellFormat(bool isSelected)
    : Color(isSelected ? XJSelectionColor() : clBtnFace), FIsSelected(isSelected) {}

void CellFormat::Assign(const CellFormat& o) {
  Color = o.Color;
  DefaultDrawBack = o.DefaultDrawBack;
  DefaultDrawText = o.DefaultDrawText;
  MultiLine = o.MultiLine;
  UseEllipsis = o.UseEllipsis;
  // Assign copies every field except FIsSelected and the font's OnChange handler. The target's
  // handler is saved and put back around the font copy, so the target keeps notifying its own
  // owner.
  auto change = Font.OnChange;
  Font = o.Font;
  Font.OnChange = change;
  HorzAlignment = o.HorzAlignment;
  VertAlignment = o.VertAlignment;
  Margins = o.Margins;
  Style = o.Style;
}

GroupCellsFormat::GroupCellsFormat() {
  Selected.Font.Color = clNavy;
  Disabled.Font.Color = clGray;
}

const SortOrderSequence XJSortAscendOnly{stAscending}, XJSortDescendOnly{stDescending},
    XJSortAscendNone{stAscending, stNone}, XJSortDescendNone{stDescending, stNone},
    XJSortAscendDescendNone{stAscending, stDescending, stNone},
    XJSortDescendAscendNone{stDescending, stAscending, stNone};

FixedCellFormats::FixedCellFormats() {
  Normal.Font.Color = clNavy;
  Pressed.Font.Color = clBlue;
  Pressed.Style = csSunken;
}

void FixedCellFormats::SetSortTypeSequence(const SortOrderSequence& s) {
  SortOrderSequence out;
  for (SortOrder t : s) {
    // Stops at the first repeat or after three entries; the first stNone is kept and ends the
    // list. For example, {Asc, Desc, Asc, None} gives {Asc, Desc}, and {None, Asc} gives {None}.
    if (out.size() == 3 || std::find(out.begin(), out.end(), t) != out.end()) break;
    out.push_back(t);
    if (t == stNone) break;
  }
  FSequence = out.empty() ? XJSortAscendDescendNone : out;
}

SortOrder FixedCellFormats::NextSortType(SortOrder t) const {
  for (size_t i = 0; i < FSequence.size(); ++i)
    if (FSequence[i] == t) return FSequence[(i + 1) % FSequence.size()];
  return FSequence.front();
}

const QPixmap& XJSortMarker(bool ascending) {
  // Antialiasing is off so the small triangle keeps hard edges. Being statics, the pixmaps are
  // made once, on the first call.
  static const auto make = [](bool up) {
    QPixmap pm(10, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    // A filled triangle, apex up for ascending order.
    const QPolygon tri = up ? QPolygon({QPoint(5, 1), QPoint(9, 8), QPoint(1, 8)})
                            : QPolygon({QPoint(1, 1), QPoint(9, 1), QPoint(5, 8)});
    p.drawPolygon(tri);
    return pm;
  };
  static const QPixmap asc = make(true), desc = make(false);
  return ascending ? asc : desc;
}

}  // namespace kdv
