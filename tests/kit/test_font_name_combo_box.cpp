// The font-name combo box.
#include "kit/FontNameComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(FontNameComboBox, OptionsFilterAndNamesAreKeptOnce) {
  struct Case {
    FontListOptions options;
    QStringList names;
  };
  // "arial" appears twice, and every expected list below holds it once. The expected lists are
  // sorted without regard to case, so arial comes before Courier.
  std::vector<FontFamilyInfo> fams = {
      {"Times", true, false, true, true, false, false, false},
      {"Courier", true, false, false, false, true, false, true},
      {"Symbol", false, true, false, true, false, false, false},
      {"arial", true, false, true, false, false, false, false},
      {"arial", true, false, true, true, false, false, false},  // met again as TrueType
      {"Terminal", false, false, false, false, true, true, true},
  };
  const Case cases[] = {
      {0, {"arial", "Courier", "Symbol", "Terminal", "Times"}},
      {FontListBit(foAnsiOnly), {"arial", "Courier", "Times"}},
      {FontListBit(foSymbolOnly), {"Symbol"}},
      {FontListBit(foRussianOnly), {"arial", "Times"}},
      {FontListBit(foTrueTypeOnly), {"arial", "Symbol", "Times"}},
      {FontListBit(foFixedPitchOnly), {"Courier", "Terminal"}},
      {FontListBit(foNoOEMFonts), {"arial", "Courier", "Symbol", "Times"}},
      {FontListBit(foOEMFontsOnly), {"Terminal"}},
      {FontListBit(foScalableOnly), {"arial", "Symbol", "Times"}},
      {FontListBit(foAnsiOnly) | FontListBit(foFixedPitchOnly), {"Courier"}},
  };
  FontNameComboBox box;
  // Each case rebuilds from the same family list, so no earlier filter carries over into the next
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    box.SetOptions(c.options);
    box.RebuildList(fams);
    QStringList got;
    for (int i = 0; i < box.count(); ++i) got << box.ItemString(i);
    EXPECT_EQ(got, c.names);
  }
  box.SetOptions(0);
  box.RebuildList(fams);
  box.SetFontName("Times");
  EXPECT_EQ(box.FontName(), "Times");
  EXPECT_EQ(box.currentText(), "Times");
  // A name that is not in the list leaves the current font unchanged.
  box.SetFontName("No such font");
  EXPECT_EQ(box.FontName(), "Times");
  EXPECT_EQ(box.ItemHeight(), 15);
}

}  // namespace

}  // namespace kdv
