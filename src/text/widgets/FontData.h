// The persistent font description of the formatting objects.
#pragma once

#include "text/DrawingTypes.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>

namespace kdv {

enum FontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
enum FontStyleFlag : uint8_t { fs_Bold, fs_Italic, fs_Underline, fs_StrikeOut, fs_Unspecified };
using FontStyleFlags = uint8_t;  // bit n for FontStyleFlag n
constexpr FontStyleFlags FontStyleBit(FontStyleFlag s) { return static_cast<FontStyleFlags>(1u << s); }

// The persistent font description of the formatting objects.
class FontData {
 public:
  ColorCode Color = 0;
  int Charset = 1;
  int Height = -11;  // negative: character height in pixels, as the platform stores it
  QString Name = QStringLiteral("Arial");
  FontPitch Pitch = fpDefault;
  int PixelsPerInch = 96;
  FontStyleFlags Style = 0;
  std::function<void()> OnChange;

  int Size() const;  // points, from Height and PixelsPerInch
  void SetSize(int points);
  void AssignFromFont(const QFont& f, ColorCode color = 0);
  QFont ToFont() const;
  bool operator==(const FontData& o) const;
  void Changed() {
    if (OnChange) OnChange();
  }
};

}  // namespace kdv
