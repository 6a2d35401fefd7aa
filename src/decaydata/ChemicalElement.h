// The chemical elements with their symbols and names.
#pragma once

#include "settings/Units.h"

#include <QString>
#include <cstdint>

namespace kdv {

// Elements in atomic-number order (ordinal = Z - 1).
enum ChemicalElement : uint8_t {
  _H, _He, _Li, _Be, _B, _C, _N, _O, _F, _Ne, _Na, _Mg, _Al, _Si, _P, _S, _Cl, _Ar, _K, _Ca,
  _Sc, _Ti, _V, _Cr, _Mn, _Fe, _Co, _Ni, _Cu, _Zn, _Ga, _Ge, _As, _Se, _Br, _Kr, _Rb, _Sr, _Y, _Zr,
  _Nb, _Mo, _Tc, _Ru, _Rh, _Pd, _Ag, _Cd, _In, _Sn, _Sb, _Te, _I, _Xe, _Cs, _Ba, _La, _Ce, _Pr, _Nd,
  _Pm, _Sm, _Eu, _Gd, _Tb, _Dy, _Ho, _Er, _Tm, _Yb, _Lu, _Hf, _Ta, _W, _Re, _Os, _Ir, _Pt, _Au, _Hg,
  _Tl, _Pb, _Bi, _Po, _At, _Rn, _Fr, _Ra, _Ac, _Th, _Pa, _U, _Np, _Pu, _Am, _Cm, _Bk, _Cf, _Es, _Fm,
  _Md, _No, _Lr, _Rf, _Db,
  _NoRNXElement
};
constexpr int RNXElementCount = 106;  // with _NoRNXElement

extern const char* const ElementSymbols[RNXElementCount];
extern const char* const ElementNames[XJLanguageCount * RNXElementCount];

struct SortedSymbol {
  const char* Symbol;
  ChemicalElement El;
};
// The 105 real symbols in ASCII case-insensitive order.
extern const SortedSymbol* const SortedElementSymbols;
constexpr int SortedElementSymbolCount = 105;

QString ElementSymbol(ChemicalElement el);
QString ElementName(ChemicalElement el, LanguageId l = l_English);
// The element of a symbol in any letter case; _NoRNXElement when there is none.
ChemicalElement ElementBySymbol(const QString& symbol);

}  // namespace kdv
