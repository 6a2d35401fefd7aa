/*
 * Declares a combo box of font family names that keeps a device choice, a FontListOptions bit
 * mask, the chosen name and a display flag as its state, and announces name changes through
 * FontNameChanged. RebuildList fills the list from FontFamilyInfo records, which are given by the
 * caller or, in the overload without arguments, are the system's. FontPasses takes one family and
 * an option mask and returns whether that family passes.
 */
#pragma once

#include "controls/LangComboBoxBase.h"

#include <QString>
#include <vector>

namespace kdv {

enum FontDialogDevice : uint8_t { fdScreen, fdPrinter, fdBoth };
enum FontListOption : uint8_t {
  foAnsiOnly, foSymbolOnly, foRussianOnly, foTrueTypeOnly, foFixedPitchOnly, foNoOEMFonts, foOEMFontsOnly, foScalableOnly
};
using FontListOptions = uint8_t;  // bit n for option n
// Each option becomes one bit of the mask, and options combine with |. For example, foTrueTypeOnly
// (3) gives 1u << 3 = 8. The eight options fill the uint8_t exactly.
constexpr FontListOptions FontListBit(FontListOption o) { return static_cast<FontListOptions>(1u << o); }

// What the font list knows of one family.
struct FontFamilyInfo {
  QString Name;
  bool Ansi = false, Symbol = false, Russian = false, TrueType = false, FixedPitch = false, OEM = false,
       Raster = false;
};
bool FontPasses(const FontFamilyInfo& f, FontListOptions options);

class FontNameComboBox : public LangComboBoxBase {
  Q_OBJECT
 public:
  explicit FontNameComboBox(QWidget* parent = nullptr);

  FontDialogDevice Device() const { return FDevice; }
  void SetDevice(FontDialogDevice d);
  FontListOptions Options() const { return FOptions; }
  void SetOptions(FontListOptions o);
  QString FontName() const { return FFontName; }
  // Only names in the list are taken.
  void SetFontName(const QString& name);
  bool UseFontNameForDisplayFontName() const { return FUseFontNameForDisplayFontName; }
  void SetUseFontNameForDisplayFontName(bool v);

  void DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) override;
  void AssignToComboBox(LangComboBoxBase* Dest) const override;
  // Rebuilds the list from the given families (the system's by default).
  void RebuildList(const std::vector<FontFamilyInfo>& families);
  void RebuildList();

 signals:
  void FontNameChanged(const QString& name);

 protected:
  bool event(QEvent* e) override;

 private:
  FontDialogDevice FDevice = fdScreen;
  FontListOptions FOptions = 0;
  // The name the box starts with before anything is set.
  QString FFontName = QStringLiteral("Arial");
  bool FUseFontNameForDisplayFontName = false;
};

}  // namespace kdv
