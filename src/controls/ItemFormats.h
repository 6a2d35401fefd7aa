// How an extended list or combo item is drawn: its item format and the item
// painter shared by the extended combo, list and check list boxes.
#pragma once

#include "controls/ControlBasics.h"
#include "controls/ItemLists.h"
#include "text/widgets/Captions.h"

#include <QColor>
#include <functional>



class TXJExtCustomItemFormat {
 public:
  // A selected format starts pale with a raised frame.
  explicit TXJExtCustomItemFormat(bool selected = false);
  virtual ~TXJExtCustomItemFormat() = default;
  TXJExtCustomItemFormat(const TXJExtCustomItemFormat&) = default;
  TXJExtCustomItemFormat& operator=(const TXJExtCustomItemFormat&) = default;

#define XJ_FORMAT_PROP(Type, Name)                    \
  const Type& Name() const { return F##Name; }        \
  void Set##Name(const Type& v) { Set(F##Name, v); }
  XJ_FORMAT_PROP(QColor, Color)
  XJ_FORMAT_PROP(bool, DefaultDrawBack)
  XJ_FORMAT_PROP(bool, DefaultDrawText)
  XJ_FORMAT_PROP(TXJFontData, Font)
  XJ_FORMAT_PROP(TXJHorzAlignment, HorzAlignment)
  XJ_FORMAT_PROP(TXJHorzAlignment, HorzValueAlignment)
  XJ_FORMAT_PROP(TXJVertAlignment, VertAlignment)
  XJ_FORMAT_PROP(TXJMargins, Margins)
  XJ_FORMAT_PROP(bool, MultiLine)
  XJ_FORMAT_PROP(TXJDrawStyle, Style)
  XJ_FORMAT_PROP(int, ValuePos)
#undef XJ_FORMAT_PROP
  bool UseEllipsis() const { return FUseEllipsis; }
  // Raises OnChange only while MultiLine is off (multi-line text has no ellipsis).
  void SetUseEllipsis(bool v);
  // Copies the values (not the handler) and raises OnChange.
  void Assign(const TXJExtCustomItemFormat& o);

  std::function<void()> OnChange;

 private:
  template <typename T> void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    if (OnChange) OnChange();
  }
  QColor FColor;
  bool FDefaultDrawBack = true, FDefaultDrawText = true;
  TXJFontData FFont;
  TXJHorzAlignment FHorzAlignment = haCenter, FHorzValueAlignment = haLeft;
  TXJVertAlignment FVertAlignment = vaCenter;
  TXJMargins FMargins;
  bool FMultiLine = false, FUseEllipsis = false;
  TXJDrawStyle FStyle = tsNormal;
  int FValuePos = 200;
};

// The descendants only know their control.
template <typename Control> class TXJExtItemFormatOf : public TXJExtCustomItemFormat {
 public:
  TXJExtItemFormatOf(Control* owner, bool selected) : TXJExtCustomItemFormat(selected), FOwner(owner) {}
  Control* Owner() const { return FOwner; }

 private:
  Control* FOwner;
};

struct TXJItemPaintResult {
  QRect ItemRect, ValueRect;
};

// Draws an item's text (a caption when given, else the plain text) and value
// (a value object when given, else the plain value text) in R by format F.
TXJItemPaintResult PaintExtItem(QPainter& canvas, QRect R, const TXJExtCustomItemFormat& F, const QString& text,
                                TXJCustomCaption* caption, const QString& value, TXJCustomCaption* valueObject);
