// How grid cells look: colour, font, alignment, margins and 3-D style, in
// Normal, Selected and Disabled variants for title and inner cells.
#pragma once

#include "controls/ControlBasics.h"
#include "grid/GridData.h"
#include "text/widgets/Captions.h"

#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <array>
#include <functional>
#include <vector>

enum TXJCellStyle : uint8_t { csNormal, csRaised, csSunken };
enum TXJCellBitmap : uint8_t { cbAscending, cbDescending, cbNone, cbCustom };
enum TXJUnpressTime : uint8_t { utAfterMouseUp, utAfterAction, utNever };
enum TXJPressColTitleAction : uint8_t { pctSort, pctCustom };


// The pale selection colour: each channel of the button face a quarter of
// the way to white, computed once.
TXJColor XJSelectionColor();
constexpr TXJColor clBtnFace = XJSystemColor(15);
constexpr TXJColor clNavy = XJRGB(0, 0, 128);
constexpr TXJColor clGray = XJRGB(128, 128, 128);
constexpr TXJColor clBlue = XJRGB(0, 0, 255);
constexpr TXJColor clBlack = 0;

class TXJCellFormat {
 public:
  explicit TXJCellFormat(bool isSelected = false);
  TXJColor Color;
  bool DefaultDrawBack = true;
  bool DefaultDrawText = true;
  bool MultiLine = false;
  bool UseEllipsis = false;
  TXJFontData Font;
  TXJHorzAlignment HorzAlignment = haCenter;
  TXJVertAlignment VertAlignment = vaCenter;
  TXJMargins Margins;
  TXJCellStyle Style = csRaised;
  bool IsSelected() const { return FIsSelected; }
  void Assign(const TXJCellFormat& o);

 private:
  bool FIsSelected;
};

// The format one cell is painted with, refilled for every cell.
class TXJDrawCellFormat : public TXJCellFormat {
 public:
  TXJCellBitmap BitmapType = cbNone;
  const QPixmap* CustomBitmap = nullptr;
};

class TXJGroupCellsFormat {
 public:
  TXJGroupCellsFormat();
  TXJColor GridColor = clBlack;
  TXJCellFormat Normal;
  TXJCellFormat Selected{true};
  TXJCellFormat Disabled;
  TXJUnpressTime UnpressTime = utAfterMouseUp;
  bool UseSelectedFormatForCol = true;
  bool UseSelectedFormatForRow = true;
};

class TXJInnerCellsFormat : public TXJGroupCellsFormat {
 public:
  bool UseButtonCursor = true;
  QCursor ButtonCursor = QCursor(Qt::PointingHandCursor);
};

using TXJSortTypeSequence = std::vector<TXJSortType>;
// The ready sequences.
extern const TXJSortTypeSequence XJSortAscendOnly, XJSortDescendOnly, XJSortAscendNone, XJSortDescendNone,
    XJSortAscendDescendNone, XJSortDescendAscendNone;

class TXJFixedCellsFormat : public TXJGroupCellsFormat {
 public:
  TXJFixedCellsFormat();
  TXJPressColTitleAction ActionOnPressColTitle = pctSort;
  bool CanPressColRowTitles = false, CanPressColTitles = false, CanPressRowTitles = false;
  bool UseColRowTitleCursor = false, UseColTitleCursor = false, UseRowTitleCursor = false;
  bool UsePressedCellFormat = false;
  bool ShowSortMarker = false;
  TXJCellFormat Pressed;
  QCursor TitleColRowCursor = QCursor(Qt::PointingHandCursor);
  QCursor TitleColCursor = QCursor(Qt::PointingHandCursor);
  QCursor TitleRowCursor = QCursor(Qt::PointingHandCursor);

  const TXJSortTypeSequence& SortTypeSequence() const { return FSequence; }
  // Keeps at most three entries, up to and with the first stNone, before the
  // first repeat; nothing left gives the default sequence.
  void SetSortTypeSequence(const TXJSortTypeSequence& s);
  // The next entry; the first after the last and for a type not listed.
  TXJSortType NextSortType(TXJSortType t) const;

 private:
  TXJSortTypeSequence FSequence = XJSortAscendDescendNone;
};

// The sort markers (10 x 9), drawn once.
const QPixmap& XJSortMarker(bool ascending);
