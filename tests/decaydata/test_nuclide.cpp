// Decay records: texts, decay steps and the index stream form.
#include "decaydata/Nuclide.h"
#include "decaydata/SampleRecords.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

namespace kdv {

namespace {

// The default locale is set to C so number formatting does not depend on the machine. The cases
// show the text rules: at most four significant digits, exponent form for very small or very large
// values, a space between thousands, and "m." or "b." for millions and billions of years.
TEST(HalfLifeText, Patterns) {
  QLocale::setDefault(QLocale::c());
  const struct { float h; DurationUnit u; const char* expected; } cases[] = {
      {2.99e-7f, tuSec, "2.99e-7 s"}, {0.1f, tuHour, "0.1 h"},   {999.9f, tuYear, "999.9 y"},
      {1000, tuYear, "1 000 y"},      {1.5e17f, tuYear, "1.5e17 y"}, {5.2713f, tuYear, "5.271 y"},
      {4.468e9f, tuYear, "4.468 b. y"}, {24110, tuYear, "24 110 y"}, {2.1e6f, tuYear, "2.1 m. y"},
      {0.05f, tuMSec, "5e-2 ms"},      {2.1f, tuMin, "2.1 m"},
  };
  for (const auto& c : cases) {
    auto n = Node("Co-60", c.h, c.u, 0);
    EXPECT_EQ(n->GetHalfLifeAndUnits(l_English).toStdString(), c.expected);
  }
  auto n = Node("U-238", 4.468e9f, tuYear, 0);
  QString v, u;
  // The two-output form splits the number from the unit, so in Russian the word for billions stays
  // with the number.
  n->GetHalfLifeAndUnits(l_Russian, v, u);
  EXPECT_EQ(v, QString::fromUtf8("4.468 млрд"));
  EXPECT_EQ(u, QString::fromUtf8("л"));
}

// ChargeSteps is indexed by step. B- and EC give entries at -1 and 1, and the return value counts
// distinct steps. B+, EC, alpha and IT give 3 because B+ and EC share step 1.
TEST(Record, DecayModesAndSteps) {
  auto n = Node("Co-58", 70.86f, tuDay, RadTypeBit(rtx_BetaMinus) | RadTypeBit(rtx_EC));
  EXPECT_EQ(n->GetRTypeStr(), "B-EC");
  ChargeSteps a;
  EXPECT_EQ(n->GetRTypeArray(a), 2);
  EXPECT_EQ(a[-1], 1);
  EXPECT_EQ(a[1], 1);
  EXPECT_EQ(a[2], 0);
  n->RTypeSet = RadTypeBit(rtx_BetaPlus) | RadTypeBit(rtx_EC) | RadTypeBit(rtx_Alpha) | RadTypeBit(rtx_IT);
  EXPECT_EQ(n->GetRTypeStr(), "ITB+AEC");
  EXPECT_EQ(n->GetRTypeArray(a), 3);

  auto u = Node("U-238", 4.468e9f, tuYear, RadTypeBit(rtx_Alpha));
  ChemicalElement el;
  uint16_t mass;
  // A step of 2 is an alpha decay, lowering the element by two and the mass by four (U-238 to
  // Th-234). A step of -1 raises the element by one at the same mass (U-238 to Np-238).
  u->GetRNXByDecay(el, mass, 2);
  EXPECT_EQ(el, _Th);
  EXPECT_EQ(mass, 234);
  u->GetRNXByDecay(el, mass, -1);
  EXPECT_EQ(el, _Np);
  EXPECT_EQ(mass, 238);
  ChargeStep rt = 99;
  // GetDecayByRNX reverses this: it finds the step that leads to a given element and mass,
  // including 0 for the record itself. It fails for pairs that no single step reaches.
  EXPECT_TRUE(u->GetDecayByRNX(_Th, 234, rt));
  EXPECT_EQ(rt, 2);
  EXPECT_TRUE(u->GetDecayByRNX(_Pa, 238, rt));
  EXPECT_EQ(rt, 1);
  EXPECT_TRUE(u->GetDecayByRNX(_U, 238, rt));
  EXPECT_EQ(rt, 0);
  EXPECT_FALSE(u->GetDecayByRNX(_Th, 238, rt));
  EXPECT_FALSE(u->GetDecayByRNX(_Ra, 230, rt));
}

TEST(Record, DecayConstantInPerDay) {
  // The constant is ln 2 over the half-life in days. A one-hour half-life is 1/24 day, so the
  // constant is 24 times ln 2.
  EXPECT_NEAR(Nuclide::DecayConstant(1, tuDay), 0.69314718, 1e-6);
  EXPECT_NEAR(Nuclide::DecayConstant(1, tuHour), 0.69314718 * 24, 1e-4);
  EXPECT_NEAR(Nuclide::DecayConstant(1, tuYear), 0.69314718 / 365.25, 1e-9);
}

// Co-60-like record: one optional position and one stable daughter.

void ExpectSameRecord(const Nuclide& a, const Nuclide& b) {
  EXPECT_EQ(a.RNXname(), b.RNXname());
  EXPECT_EQ(a.AMassInt, b.AMassInt);
  EXPECT_EQ(a.HalfLife, b.HalfLife);
  EXPECT_EQ(a.TimeUnit, b.TimeUnit);
  EXPECT_EQ(a.Lr, b.Lr);
  EXPECT_EQ(a.RTypeSet, b.RTypeSet);
  EXPECT_EQ(a.DaughterArray(), b.DaughterArray());
  EXPECT_EQ(a.DaughtersCount, b.DaughtersCount);
  EXPECT_EQ(a.StableCount, b.StableCount);
  EXPECT_EQ(a.SLinePos, b.SLinePos);
  EXPECT_EQ(a.NLines, b.NLines);
  EXPECT_EQ(a.BetaLinePos, b.BetaLinePos);
  EXPECT_EQ(a.BetaLines, b.BetaLines);
  EXPECT_EQ(a.AugerLinePos, b.AugerLinePos);
  EXPECT_EQ(a.AugerLines, b.AugerLines);
  EXPECT_EQ(a.NeutronLinePos, b.NeutronLinePos);
  EXPECT_EQ(a.NeutronLines, b.NeutronLines);
  EXPECT_EQ(a.E_alpha, b.E_alpha);
  EXPECT_EQ(a.E_electron, b.E_electron);
  EXPECT_EQ(a.E_photon, b.E_photon);
  EXPECT_EQ(a.Ph_low, b.Ph_low);
  EXPECT_EQ(a.Ph_high, b.Ph_high);
  EXPECT_EQ(a.BetaTrans, b.BetaTrans);
  EXPECT_EQ(a.MonoElectr, b.MonoElectr);
  EXPECT_EQ(a.AlphaTrans, b.AlphaTrans);
  EXPECT_EQ(a.AMassReal, b.AMassReal);
  EXPECT_EQ(a.AirKermaRateConstant, b.AirKermaRateConstant);
  EXPECT_EQ(a.AirKermaCoefficient, b.AirKermaCoefficient);
}

// Stream size depends on which optional parts a record has. A bare record is 77 bytes, while the
// Co-60 sample with its lines and stable daughter is 89.
TEST(IndexStream, RecordSizes) {
  QByteArray bare;
  Node("H-3", 12.32f, tuYear, RadTypeBit(rtx_BetaMinus))->SaveToStream(bare);
  EXPECT_EQ(bare.size(), 77);
  QByteArray co;
  Cobalt()->SaveToStream(co);
  EXPECT_EQ(co.size(), 89);
}

TEST(IndexStream, RoundTrip) {
  auto cf = Node("Cf-252", 2.645f, tuYear, RadTypeBit(rtx_Alpha) | RadTypeBit(rtx_SF));
  cf->DaughtersCount = 1;
  cf->AddDaughter({"Cm-248", 230, 0.96908f});
  cf->AddDaughter({"", -1, 0.03092f});
  cf->AugerLines = 12;
  cf->AugerLinePos = 4000;
  cf->NeutronLines = 52;
  cf->NeutronLinePos = 208;
  cf->E_alpha = 6.0177;
  auto hf = Node("Hf-180m", 5.5f, tuHour, RadTypeBit(rtx_IT) | RadTypeBit(rtx_BetaMinus));
  hf->StableCount = 2;
  hf->AddDaughter({"Hf-0", -1, 0.997f});
  hf->AddDaughter({"Ta-0m", -1, 0.003f});

  // Three records with different optional parts are written back to back into one stream and read
  // in the same order. Each read must therefore consume exactly its own bytes.
  const std::unique_ptr<Nuclide> originals[] = {Cobalt(), std::move(cf), std::move(hf)};
  QByteArray stream;
  for (const auto& n : originals) n->SaveToStream(stream);
  IndexReader reader(stream.constData(), stream.size());
  for (const auto& n : originals) {
    std::unique_ptr<Nuclide> back(Nuclide::CreateFromStream(reader));
    ASSERT_TRUE(back);
    ExpectSameRecord(*n, *back);
    // Writing what was read gives the same bytes.
    QByteArray again, orig;
    back->SaveToStream(again);
    n->SaveToStream(orig);
    EXPECT_EQ(again, orig);
  }
  // After the last record the reader is at its end, and a further read returns null rather than a
  // record.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(Nuclide::CreateFromStream(reader), nullptr);

  // Assign must copy every field that ExpectSameRecord compares, here from the Cf-252 record.
  Nuclide copy;
  copy.Assign(*originals[1]);
  ExpectSameRecord(copy, *originals[1]);
}

}  // namespace

}  // namespace kdv
