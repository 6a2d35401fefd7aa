// How an extended list or combo item is drawn: font, colours, alignment,
// margins and the value column.
#pragma once

#include "controls/ControlBasics.h"
#include "text/widgets/FontCaptionBase.h"
#include "text/widgets/MarkupRenderer.h"

#include <QColor>
#include <functional>

namespace kdv {

class ExtItemFormat {
 public:
  // A selected format starts pale with a raised frame.
  explicit ExtItemFormat(bool selected = false);
  virtual ~ExtItemFormat() = default;
  ExtItemFormat(const ExtItemFormat&) = default;
  ExtItemFormat& operator=(const ExtItemFormat&) = default;

#define XJ_FORMAT_PROP(Type, Name)                    \
  const Type& Name() const { return F##Name; }        \
  void Set##Name(const Type& v) { Set(F##Name, v); }
  XJ_FORMAT_PROP(QColor, Color)
  XJ_FORMAT_PROP(bool, DefaultDrawBack)
  XJ_FORMAT_PROP(bool, DefaultDrawText)
  XJ_FORMAT_PROP(FontData, Font)
  XJ_FORMAT_PROP(HorzAlign, HorzAlignment)
  XJ_FORMAT_PROP(HorzAlign, HorzValueAlignment)
  XJ_FORMAT_PROP(VertAlign, VertAlignment)
  XJ_FORMAT_PROP(ItemMargins, Margins)
  XJ_FORMAT_PROP(bool, MultiLine)
  XJ_FORMAT_PROP(DrawStyle, Style)
  XJ_FORMAT_PROP(int, ValuePos)
#undef XJ_FORMAT_PROP
  bool UseEllipsis() const { return FUseEllipsis; }
  // Raises OnChange only while MultiLine is off (multi-line text has no ellipsis).
  void SetUseEllipsis(bool v);
  // Copies the values (not the handler) and raises OnChange.
  void Assign(const ExtItemFormat& o);

  std::function<void()> OnChange;

 private:
  template <typename T> void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    if (OnChange) OnChange();
  }
  QColor FColor;
  bool FDefaultDrawBack = true, FDefaultDrawText = true;
  FontData FFont;
  HorzAlign FHorzAlignment = haCenter, FHorzValueAlignment = haLeft;
  VertAlign FVertAlignment = vaCenter;
  ItemMargins FMargins;
  bool FMultiLine = false, FUseEllipsis = false;
  DrawStyle FStyle = tsNormal;
  int FValuePos = 200;
};

// The descendants only know their control.
template <typename Control> class ExtItemFormatOf : public ExtItemFormat {
 public:
  ExtItemFormatOf(Control* owner, bool selected) : ExtItemFormat(selected), FOwner(owner) {}
  Control* Owner() const { return FOwner; }

 private:
  Control* FOwner;
};

}  // namespace kdv
