// The periodic table layout and the element group colours.
#include "nuclidepick/ElementFilter.h"
#include "nuclidepick/ElementGroupList.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// The layout is stored by column: cell (column, row) sits at column * PeriodicTableRows + row. The
// lanthanide and actinide rows start at row 11.
TEST(ElementTable, LayoutGroupsAndPaleColours) {
  struct Case {
    int column, row;
    ChemicalElement el;
  };
  const Case cells[] = {{0, 0, _H},   {7, 0, _He},  {8, 3, _Co},  {9, 7, _Pt},  {6, 5, _Tc},
                        {0, 11, _Ce}, {6, 12, _Lu}, {0, 14, _Th}, {6, 15, _Lr}, {4, 9, _Db}};
  for (const Case& c : cells)
    EXPECT_EQ(PeriodicTableLayout[c.column * PeriodicTableRows + c.row], c.el) << ElementSymbol(c.el).toStdString();
  int elements = 0;
  for (ChemicalElement e : PeriodicTableLayout) elements += e != _NoRNXElement;
  // The loop counts 105 filled cells against empty ones.
  EXPECT_EQ(elements, 105);  // every element once; La and Ac in the main table
  ElementGroupList g;
  struct G {
    ChemicalElement el;
    ColorRef color;
  };
  const G groups[] = {{_Cs, 10079487}, {_Ra, 13434828}, {_Po, 8421631}, {_At, 13434879}, {_Rn, 13408767},
                      {_La, 16777164}, {_Lr, 16764057}, {_Fe, 52377},   {_Db, 52377}};
  for (const G& x : groups) EXPECT_EQ(g.GetElementColor(x.el), x.color) << ElementSymbol(x.el).toStdString();
  // In this case each channel moves about a quarter of the way toward 255: 0 becomes 64, 128
  // becomes 160, and 255 stays.
  EXPECT_EQ(PaleColor(ColorRefRgb(0, 128, 255)), ColorRefRgb(64, 160, 255));
}

}  // namespace

}  // namespace kdv
