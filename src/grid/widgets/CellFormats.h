// How grid cells look: colour, font, alignment, margins and 3-D style, in
// Normal, Selected and Disabled variants for title and inner cells.
#pragma once

#include "controls/ControlBasics.h"
#include "grid/GridStore.h"
#include "text/widgets/FormattedCaptionBase.h"
#include "text/widgets/MarkupRenderer.h"

#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <array>
#include <functional>
#include <vector>

namespace kdv {

enum CellStyle : uint8_t { csNormal, csRaised, csSunken };
enum CellBitmap : uint8_t { cbAscending, cbDescending, cbNone, cbCustom };
enum UnpressTiming : uint8_t { utAfterMouseUp, utAfterAction, utNever };
enum PressColTitleAction : uint8_t { pctSort, pctCustom };

// The pale selection colour: each channel of the button face a quarter of
// the way to white, computed once.
ColorCode XJSelectionColor();
constexpr ColorCode clBtnFace = XJSystemColor(15);
constexpr ColorCode clNavy = XJRGB(0, 0, 128);
constexpr ColorCode clGray = XJRGB(128, 128, 128);
constexpr ColorCode clBlue = XJRGB(0, 0, 255);
constexpr ColorCode clBlack = 0;

class CellFormat {
 public:
  explicit CellFormat(bool isSelected = false);
  ColorCode Color;
  bool DefaultDrawBack = true;
  bool DefaultDrawText = true;
  bool MultiLine = false;
  bool UseEllipsis = false;
  FontData Font;
  HorzAlign HorzAlignment = haCenter;
  VertAlign VertAlignment = vaCenter;
  ItemMargins Margins;
  CellStyle Style = csRaised;
  bool IsSelected() const { return FIsSelected; }
  void Assign(const CellFormat& o);

 private:
  bool FIsSelected;
};

// The format one cell is painted with, refilled for every cell.
class DrawCellFormat : public CellFormat {
 public:
  CellBitmap BitmapType = cbNone;
  const QPixmap* CustomBitmap = nullptr;
};

class GroupCellsFormat {
 public:
  GroupCellsFormat();
  ColorCode GridColor = clBlack;
  CellFormat Normal;
  CellFormat Selected{true};
  CellFormat Disabled;
  UnpressTiming UnpressTime = utAfterMouseUp;
  bool UseSelectedFormatForCol = true;
  bool UseSelectedFormatForRow = true;
};

class InnerCellFormats : public GroupCellsFormat {
 public:
  bool UseButtonCursor = true;
  QCursor ButtonCursor = QCursor(Qt::PointingHandCursor);
};

using SortOrderSequence = std::vector<SortOrder>;
// The ready sequences.
extern const SortOrderSequence XJSortAscendOnly, XJSortDescendOnly, XJSortAscendNone, XJSortDescendNone,
    XJSortAscendDescendNone, XJSortDescendAscendNone;

class FixedCellFormats : public GroupCellsFormat {
 public:
  FixedCellFormats();
  PressColTitleAction ActionOnPressColTitle = pctSort;
  bool CanPressColRowTitles = false, CanPressColTitles = false, CanPressRowTitles = false;
  bool UseColRowTitleCursor = false, UseColTitleCursor = false, UseRowTitleCursor = false;
  bool UsePressedCellFormat = false;
  bool ShowSortMarker = false;
  CellFormat Pressed;
  QCursor TitleColRowCursor = QCursor(Qt::PointingHandCursor);
  QCursor TitleColCursor = QCursor(Qt::PointingHandCursor);
  QCursor TitleRowCursor = QCursor(Qt::PointingHandCursor);

  const SortOrderSequence& SortTypeSequence() const { return FSequence; }
  // Keeps at most three entries, up to and with the first stNone, before the
  // first repeat; nothing left gives the default sequence.
  void SetSortTypeSequence(const SortOrderSequence& s);
  // The next entry; the first after the last and for a type not listed.
  SortOrder NextSortType(SortOrder t) const;

 private:
  SortOrderSequence FSequence = XJSortAscendDescendNone;
};

// The sort markers (10 x 9), drawn once.
const QPixmap& XJSortMarker(bool ascending);

}  // namespace kdv
