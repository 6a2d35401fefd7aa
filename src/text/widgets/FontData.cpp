/*
 * Converts the stored font description, a negative pixel Height together with PixelsPerInch, to
 * and from point sizes and QFont. Each setter here calls Changed, so OnChange listeners hear about
 * the edit.
 */
#include "text/widgets/FontData.h"

#include <cmath>

namespace kdv {

int FontData::Size() const {
  // Points from pixels: Height -12 at 96 pixels per inch gives 12 * 72 / 96 = 9. The max(1, ...)
  // keeps a zero or negative PixelsPerInch from dividing by zero.
  return static_cast<int>(std::lround(-Height * 72.0 / std::max(1, PixelsPerInch)));
}

void FontData::SetSize(int points) {
  // SetSize(9) at 96 pixels per inch gives -12; when the height does not change, no notification
  // is sent.
  const int h = -static_cast<int>(std::lround(points * PixelsPerInch / 72.0));
  if (h == Height) return;
  Height = h;
  Changed();
}

void FontData::AssignFromFont(const QFont& f, ColorCode color) {
  Name = f.family();
  // A pixel size, when the font has one, takes precedence over its point size.
  Height = f.pixelSize() > 0 ? -f.pixelSize() : -static_cast<int>(std::lround(f.pointSizeF() * PixelsPerInch / 72.0));
  Style = (f.bold() ? FontStyleBit(fs_Bold) : 0) | (f.italic() ? FontStyleBit(fs_Italic) : 0) |
          (f.underline() ? FontStyleBit(fs_Underline) : 0) | (f.strikeOut() ? FontStyleBit(fs_StrikeOut) : 0);
  Pitch = f.fixedPitch() ? fpFixed : fpDefault;
  Color = color;
  Changed();
}

QFont FontData::ToFont() const {
  QFont f(Name);
  // The absolute height is used and kept at least 1 pixel.
  f.setPixelSize(std::max(1, std::abs(Height)));
  f.setBold(Style & FontStyleBit(fs_Bold));
  f.setItalic(Style & FontStyleBit(fs_Italic));
  f.setUnderline(Style & FontStyleBit(fs_Underline));
  f.setStrikeOut(Style & FontStyleBit(fs_StrikeOut));
  if (Pitch == fpFixed) f.setFixedPitch(true);
  return f;
}

bool FontData::operator==(const FontData& o) const {
  return Color == o.Color && Charset == o.Charset && Height == o.Height && Name == o.Name && Pitch == o.Pitch &&
         PixelsPerInch == o.PixelsPerInch && Style == o.Style;
}

}  // namespace kdv
