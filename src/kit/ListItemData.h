/*
 * Holds the alignment, colour, font and draw style for painting focused or selected list items.
 * Every setter goes through Set, which ignores an unchanged value and otherwise stores it and
 * calls OnChange, so listeners hear only real changes. SetStyle turns tsFramed into tsNormal
 * before comparing.
 */
#pragma once

#include "controls/ControlBasics.h"
#include "text/widgets/FontData.h"

#include <QColor>
#include <functional>

namespace kdv {

// How the focused or the selected items look.
class ListItemData {
 public:
  TextAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TextAlignment a) { Set(FAlignment, a); }
  QColor Color() const { return FColor; }
  void SetColor(const QColor& c) { Set(FColor, c); }
  const FontData& Font() const { return FFont; }
  void SetFont(const FontData& f) { Set(FFont, f); }
  DrawStyle Style() const { return FStyle; }
  void SetStyle(DrawStyle s) { Set(FStyle, s == tsFramed ? tsNormal : s); }
  void Assign(const ListItemData& o);
  std::function<void()> OnChange;

 private:
  template <typename T> void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    if (OnChange) OnChange();
  }
  TextAlignment FAlignment = taLeftJustify;
  QColor FColor = PaleSelectionColor();
  FontData FFont;
  DrawStyle FStyle = tsNormal;
};

}  // namespace kdv
