/*
 * Copies a nuclide identity, builds its "Symbol-mass" name, and reads the state letter and the
 * mass number from the mass text. Both readers first trim every control character and space from
 * each end.
 */
#include "decaydata/NuclideId.h"

namespace kdv {

namespace {

// Every character up to and including a space counts as blank, so tabs and line breaks are trimmed
// too.
bool IsTrimmed(QChar c) { return c.unicode() <= ' '; }

QString TrimMass(const QString& s) {
  int b = 0, e = s.size();
  while (b < e && IsTrimmed(s[b])) ++b;
  while (e > b && IsTrimmed(s[e - 1])) --e;
  return s.mid(b, e - b);
}

}  // namespace

void NuclideId::Assign(const NuclideId& ARNX) {
  Element = ARNX.Element;
  AMass = ARNX.AMass;
  AMassInt = ARNX.AMassInt;
}

QString RNXName(ChemicalElement el, const QString& mass) { return ElementSymbol(el) + QLatin1Char('-') + mass; }

QString NuclideId::RNXname() const { return RNXName(Element, AMass); }

MassNumberChar NuclideId::GetAMassChar(const QString& aAMass) {
  const QString s = TrimMass(aAMass);
  if (s.isEmpty()) return mcxNone;
  const QChar c = s.back();
  if (c == 'm') return mcx_m;
  if (c == 'n') return mcx_n;
  return mcxNone;
}

uint16_t NuclideId::GetAMassInt(const QString& aAMass) {
  const QString s = TrimMass(aAMass);
  if (s == QLatin1String("stbl")) return 65535;
  // Only a trailing ASCII digit keeps the whole text; otherwise the last character is dropped as a
  // state letter, so "99m" gives 99, while "stbl" above gives 65535 without parsing.
  const QString digits = (!s.isEmpty() && s.back().isDigit() && s.back().unicode() < 128) ? s : s.left(s.size() - 1);
  bool ok = false;
  const uint v = digits.toUInt(&ok, 10);
  if (!ok || v > 65535 || digits.isEmpty() || !digits[0].isDigit())
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits).toStdString());
  return static_cast<uint16_t>(v);
}

}  // namespace kdv
