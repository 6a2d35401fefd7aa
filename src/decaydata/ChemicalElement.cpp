// Element symbols and names in the three languages of the component library.
#include "decaydata/ChemicalElement.h"

#include <QByteArray>
#include <algorithm>
#include <array>

namespace kdv {

// Indexed by ChemicalElement ordinal. The last entry belongs to _NoRNXElement and is what
// ElementSymbol returns for any out-of-range value. Every real symbol has one or two letters,
// which ElementBySymbol relies on when it rejects longer input.
const char* const ElementSymbols[RNXElementCount] = {
  "H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na", "Mg", "Al", "Si", "P", "S", "Cl", "Ar", "K", "Ca",
  "Sc", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y", "Zr",
  "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I", "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
  "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W", "Re", "Os", "Ir", "Pt", "Au", "Hg",
  "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U", "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm",
  "Md", "No", "Lr", "Rf", "Db", "__",
};

// One block of RNXElementCount names per language, in element order. The name of element e in
// language l sits at l * RNXElementCount + e, so each block must keep exactly RNXElementCount
// entries or every later language shifts. Entries are UTF-8, as ElementName decodes them.
const char* const ElementNames[XJLanguageCount * RNXElementCount] = {
  // English
  "Hydrogen", "Helium", "Lithium", "Beryllium", "Boron", "Carbon", "Nitrogen", "Oxygen", "Fluorine", "Neon",
  "Sodium", "Magnesium", "Aluminium", "Silicon", "Phosphorus", "Sulphur", "Chlorine", "Argon", "Potassium", "Calcium",
  "Scandium", "Titanium", "Vanadium", "Chromium", "Manganese", "Iron", "Cobalt", "Nickel", "Copper", "Zinc",
  "Gallium", "Germanium", "Arsenic", "Selenium", "Bromine", "Krypton", "Rubidium", "Strontium", "Yttrium", "Zirconium",
  "Niobium", "Molybdenum", "Technetium", "Ruthenium", "Rhodium", "Palladium", "Silver", "Cadmium", "Indium", "Tin",
  "Antimony", "Tellurium", "Iodine", "Xenon", "Caesium", "Barium", "Lanthanum", "Cerium", "Praseodymium", "Neodymium",
  "Promethium", "Samarium", "Europium", "Gadolinium", "Terbium", "Dysprosium", "Holmium", "Erbium", "Thulium", "Ytterbium",
  "Lutetium", "Hafnium", "Tantalum", "Tungsten", "Rhenium", "Osmium", "Iridium", "Platinum", "Gold", "Mercury",
  "Thallium", "Lead", "Bismuth", "Polonium", "Astatine", "Radon", "Francium", "Radium", "Actinium", "Thorium",
  "Protactinium", "Uranium", "Neptunium", "Plutonium", "Americium", "Curium", "Berkelium", "Californium", "Einsteinium", "Fermium",
  "Mendelevium", "Nobelium", "Lawrencium", "Rutherfordium", "Dubnium", "NE",
  // Russian
  "Водород", "Гелий", "Литий", "Бериллий", "Бор", "Углерод", "Азот", "Кислород", "Фтор", "Неон",
  "Натрий", "Магний", "Алюминий", "Кремний", "Фосфор", "Сера", "Хлор", "Аргон", "Калий", "Кальций",
  "Скандий", "Титан", "Ванадий", "Хром", "Марганец", "Железо", "Кобальт", "Никель", "Медь", "Цинк",
  "Галлий", "Германий", "Мышьяк", "Селен", "Бром", "Криптон", "Рубидий", "Стронций", "Иттрий", "Цирконий",
  "Ниобий", "Молибден", "Технеций", "Рутений", "Родий", "Палладий", "Серебро", "Кадмий", "Индий", "Олово",
  "Сурьма", "Теллур", "Иод", "Ксенон", "Цезий", "Барий", "Лантан", "Церий", "Празеодим", "Неодим",
  "Прометий", "Самарий", "Европий", "Гадолиний", "Тербий", "Диспрозий", "Гольмий", "Эрбий", "Тулий", "Иттербий",
  "Лютеций", "Гафний", "Тантал", "Вольфрам", "Рений", "Осмий", "Иридий", "Платина", "Золото", "Ртуть",
  "Таллий", "Свинец", "Висмут", "Полоний", "Астат", "Радон", "Франций", "Радий", "Актиний", "Торий",
  "Протактиний", "Уран", "Нептуний", "Плутоний", "Америций", "Кюрий", "Берклий", "Калифорний", "Эйнштейний", "Фермий",
  "Менделевий", "Нобелий", "Лоуренсий", "Резерфордий", "Дубний", " ",
  // Ukrainian
  "Водень", "Гелій", "Літій", "Берилій", "Бор", "Вуглець", "Азот", "Кисень", "Фтор", "Неон",
  "Натрій", "Магній", "Алюміній", "Кремній", "Фосфор", "Сірка", "Хлор", "Аргон", "Калій", "Кальцій",
  "Скандій", "Титан", "Ванадій", "Хром", "Манган", "Залізо", "Кобальт", "Нікель", "Мідь", "Цинк",
  "Галій", "Германій", "Арсен", "Селен", "Бром", "Криптон", "Рубідій", "Стронцій", "Ітрій", "Цирконій",
  "Ніобій", "Молібден", "Технецій", "Рутеній", "Родій", "Паладій", "Срібло", "Кадмій", "Індій", "Олово",
  "Стибій", "Телур", "Йод", "Ксенон", "Цезій", "Барій", "Лантан", "Церій", "Празеодим", "Неодим",
  "Прометій", "Самарій", "Європій", "Гадоліній", "Тербій", "Диспрозій", "Гольмій", "Ербій", "Тулій", "Ітербій",
  "Лютецій", "Гафній", "Тантал", "Вольфрам", "Реній", "Осмій", "Іридій", "Платина", "Золото", "Ртуть",
  "Талій", "Свинець", "Бісмут", "Полоній", "Астат", "Радон", "Францій", "Радій", "Актиній", "Торій",
  "Протактиній", "Уран", "Нептуній", "Плутоній", "Америцій", "Кюрій", "Берклій", "Каліфорній", "Ейнштейній", "Фермій",
  "Менделєвій", "Нобелій", "Лоуренсій", "Резерфордій", "Дубній", " ",
};

namespace {

// Pairs each of the first SortedElementSymbolCount symbols with its element, leaving out the final
// _NoRNXElement entry. It sorts the pairs with qstricmp, the same case-insensitive comparison
// ElementBySymbol searches with; the two must agree or the binary search misses entries.
std::array<SortedSymbol, SortedElementSymbolCount> MakeSortedSymbols() {
  std::array<SortedSymbol, SortedElementSymbolCount> a{};
  for (int i = 0; i < SortedElementSymbolCount; ++i) a[i] = {ElementSymbols[i], static_cast<ChemicalElement>(i)};
  std::sort(a.begin(), a.end(), [](const SortedSymbol& x, const SortedSymbol& y) {
    return qstricmp(x.Symbol, y.Symbol) < 0;
  });
  return a;
}
// Built once during dynamic initialization. ElementSymbols holds only pointers to literals and is
// constant-initialized, so it is already filled when this runs.
const std::array<SortedSymbol, SortedElementSymbolCount> SortedSymbolTable = MakeSortedSymbols();

}  // namespace

const SortedSymbol* const SortedElementSymbols = SortedSymbolTable.data();

QString ElementSymbol(ChemicalElement el) {
  // Any ordinal at or past RNXElementCount falls back to the _NoRNXElement entry instead of
  // reading past the table.
  return QString::fromLatin1(ElementSymbols[el < RNXElementCount ? el : _NoRNXElement]);
}

QString ElementName(ChemicalElement el, LanguageId l) {
  const int e = el < RNXElementCount ? el : _NoRNXElement;
  // The element is clamped the same way, and the language ordinal picks the block.
  return QString::fromUtf8(ElementNames[l * RNXElementCount + e]);
}

ChemicalElement ElementBySymbol(const QString& symbol) {
  // No symbol is longer than two letters, so longer or empty input cannot match and skips the
  // search.
  if (symbol.size() > 2 || symbol.isEmpty()) return _NoRNXElement;
  // Symbols are ASCII, so the Latin-1 bytes compare directly with the table's C strings.
  const QByteArray key = symbol.toLatin1();
  int lo = 0, hi = SortedElementSymbolCount - 1;
  while (lo <= hi) {
    // Binary search over the sorted table; e.g. "fe" or "FE" compares equal to "Fe" under qstricmp
    // and yields _Fe.
    const int mid = (lo + hi) / 2;
    const int c = qstricmp(SortedElementSymbols[mid].Symbol, key.constData());
    if (c == 0) return SortedElementSymbols[mid].El;
    if (c < 0) lo = mid + 1;
    else hi = mid - 1;
  }
  // Also reached for the _NoRNXElement entry's symbol, which the sorted table leaves out.
  return _NoRNXElement;
}

}  // namespace kdv
