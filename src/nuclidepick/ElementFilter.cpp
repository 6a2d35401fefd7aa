/*
 * Builds the element popup's periodic table and keeps the filter that decides which elements may
 * be chosen. PeriodicTableCellOf searches the layout table to map an element back to its cell. An
 * ElementFilter holds an element mask and an enable rule. Its setters and Assign call OnChange
 * only on a real change, and a successful LoadFromText always calls it. SaveToText and
 * LoadFromText share a Name=Value line form, with the mask converted by NuclideFilter's text
 * helpers.
 */
#include "nuclidepick/ElementFilter.h"

#include "decaydata/NuclideIndex.h"
#include "nuclidepick/NuclideFilter.h"
#include "settings/PlainText.h"

#include <QStringList>
#include <cmath>

namespace kdv {

namespace {
// Short name so the layout rows stay aligned; it marks an empty cell.
constexpr ChemicalElement N = _NoRNXElement;

}  // namespace

const ElementMask& ElementsWithoutStableIsotopes() {
  // Built on the first call and shared by every later call.
  static const ElementMask s =
      ElementMask::Of({_Tc, _Pm, _Po, _At, _Rn, _Fr, _Pu, _Am, _Cm, _Bk, _Cf, _Es, _Fm, _Md, _No, _Lr, _Rf, _Db});
  return s;
}

// Rows 0-9 short-form table, 10 separator, 11-12 lanthanides, 13 separator, 14-15 actinides.
// clang-format off
// One line per column, rows 0..15 from left to right.
const ChemicalElement PeriodicTableLayout[PeriodicTableCells] = {
    _H,  _Li, _Na, _K,  _Cu, _Rb, _Ag, _Cs, _Au, _Fr, N, _Ce, _Tb, N, _Th, _Bk,
    N,   _Be, _Mg, _Ca, _Zn, _Sr, _Cd, _Ba, _Hg, _Ra, N, _Pr, _Dy, N, _Pa, _Cf,
    N,   _B,  _Al, _Sc, _Ga, _Y,  _In, _La, _Tl, _Ac, N, _Nd, _Ho, N, _U,  _Es,
    N,   _C,  _Si, _Ti, _Ge, _Zr, _Sn, _Hf, _Pb, _Rf, N, _Pm, _Er, N, _Np, _Fm,
    N,   _N,  _P,  _V,  _As, _Nb, _Sb, _Ta, _Bi, _Db, N, _Sm, _Tm, N, _Pu, _Md,
    N,   _O,  _S,  _Cr, _Se, _Mo, _Te, _W,  _Po, N,   N, _Eu, _Yb, N, _Am, _No,
    N,   _F,  _Cl, _Mn, _Br, _Tc, _I,  _Re, _At, N,   N, _Gd, _Lu, N, _Cm, _Lr,
    _He, _Ne, _Ar, _Fe, _Kr, _Ru, _Xe, _Os, _Rn, N,   N, N,   N,   N, N,   N,
    N,   N,   N,   _Co, N,   _Rh, N,   _Ir, N,   N,   N, N,   N,   N, N,   N,
    N,   N,   N,   _Ni, N,   _Pd, N,   _Pt, N,   N,   N, N,   N,   N, N,   N,
};
// clang-format on

int PeriodicTableCellOf(ChemicalElement el) {
  // Empty cells hold _NoRNXElement, so without this check the search would return the first empty
  // cell (index 16) instead of -1.
  if (el == _NoRNXElement) return -1;
  // Linear search of the column-major table; index = column * 16 + row, so He at 112 is column 7,
  // row 0.
  for (int i = 0; i < PeriodicTableCells; ++i)
    if (PeriodicTableLayout[i] == el) return i;
  return -1;
}

ElementFilter::ElementFilter() {
  // With an empty index the mask falls back to the fixed range H.._Fm.
  if (NuclideIndex::HasItems())
    FElementSet = NuclideIndex::GetElementsInIndex();
  else
    FElementSet = ElementMask::Range(_H, _Fm);
}

void ElementFilter::SetElementSet(const ElementMask& v) {
  if (FElementSet == v) return;
  FElementSet = v;
  if (OnChange) OnChange();
}

void ElementFilter::SetEnableElementType(ElementEnableRule v) {
  if (FEnableElementType == v) return;
  FEnableElementType = v;
  if (OnChange) OnChange();
}

void ElementFilter::Assign(const ElementFilter& v) {
  // Both fields are compared together so that one real change fires OnChange once, not once per
  // field.
  if (FElementSet == v.FElementSet && FEnableElementType == v.FEnableElementType) return;
  FElementSet = v.FElementSet;
  FEnableElementType = v.FEnableElementType;
  if (OnChange) OnChange();
}

QString ElementFilter::SaveToText() const {
  return QStringLiteral("EnableElementType=%1\nElementSet=%2\n")
      .arg(int(FEnableElementType))
      .arg(NuclideFilter::ElementSetToText(FElementSet));
}

bool ElementFilter::LoadFromText(const QString& text, QString& error) {
  // Parsing works on copies and commits only after every line has passed, so a failing line leaves
  // the filter as it was; a key absent from the text keeps its current value, and a repeated key
  // takes its last value.
  ElementMask set = FElementSet;
  ElementEnableRule type = FEnableElementType;
  for (const QString& raw : SplitLines(text)) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    const int eq = line.indexOf(QLatin1Char('='));
    const QString name = line.left(eq).trimmed(), value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    if (eq < 0) {
      error = QStringLiteral("Line \"%1\" is not of the form Name=Value").arg(line);
      return false;
    }
    if (name == QLatin1String("EnableElementType")) {
      bool ok = false;
      const int v = value.toInt(&ok);
      if (!ok || v < eeAll || v > eeCustom) {
        error = QStringLiteral("\"%1\" is not a valid EnableElementType").arg(value);
        return false;
      }
      type = static_cast<ElementEnableRule>(v);
    } else if (name == QLatin1String("ElementSet")) {
      if (!NuclideFilter::ElementSetFromText(value, set)) {
        error = QStringLiteral("\"%1\" is not a valid ElementSet (four integers expected)").arg(value);
        return false;
      }
    } else {
      error = QStringLiteral("Unknown property \"%1\"").arg(name);
      return false;
    }
  }
  FElementSet = set;
  FEnableElementType = type;
  // Fires after every successful load, even when the values read match the old ones.
  if (OnChange) OnChange();
  return true;
}

}  // namespace kdv
