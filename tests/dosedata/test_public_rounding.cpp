// The public values as printed tables show them: every coefficient rounded
// half up from the file's own decimal text, ties included, from an import of
// the real files at run time.
#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/DoseTypes.h"
#include "dosedata/Fgr13Import.h"
#include "settings/CoefficientText.h"
#include "settings/Units.h"
#include "support/Fgr13Files.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace kdv {

namespace {

// Two significant digits of a decimal text ("4.65e-06"), half up, as a
// reader of the file rounds it by hand: "4.7E-6".
std::string HalfUpTwoDigits(const std::string& text) {
  // The text must carry an exponent; the mantissa's digits before it are gathered with the point
  // dropped, which takes one digit before the point, as scientific text has.
  const size_t e = text.find_first_of("eE");
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  int exponent = std::stoi(text.substr(e + 1));
  // A short mantissa is padded with zeros: "5e-06" reads as 500 and gives "5.0E-6".
  digits.resize(std::max<size_t>(digits.size(), 3), '0');
  // The third digit alone decides, half up: "4.65e-06" gives 46 + 1 = 47, while "4.649e-06" keeps
  // 46.
  int kept = (digits[0] - '0') * 10 + (digits[1] - '0') + (digits[2] >= '5' ? 1 : 0);
  // Rounding 99 up makes 100, which is 1.0 one decade higher: "9.96e-01" gives "1.0E+0".
  if (kept == 100) {
    kept = 10;
    ++exponent;
  }
  // The exponent is written with its sign and without leading zeros, the form the test compares
  // against Shown.
  return std::to_string(kept / 10) + "." + std::to_string(kept % 10) + "E" + (exponent < 0 ? "-" : "+") +
         std::to_string(std::abs(exponent));
}

class PublicRounding : public ::testing::Test {
 protected:
  // The import runs once for the whole suite into the shared static members; without the built-in
  // index or the files it leaves them empty.
  static void SetUpTestSuite() {
    if (!RNXDataBuiltIn() || !HaveFgr13Files()) return;
    NuclideIndex::StartUp();
    QString error;
    ASSERT_TRUE(ReadFgr13Source(Fgr13Dir(), Tables, error)) << error.toStdString();
    ASSERT_TRUE(BuildFgr13Data(Tables, Result, error)) << error.toStdString();
  }
  // Static members would otherwise keep the import until the program ends.
  static void TearDownTestSuite() {
    Tables.clear();
    Result = Fgr13Result{};
  }
  void SetUp() override {
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    KDV_SKIP_WITHOUT_FGR13();
  }
  // Finds the imported data by the nuclide name the file name maps to; nullptr when that nuclide
  // was not imported.
  static const NuclideDoseData* Imported(const QString& fileName) {
    const QString name = Fgr13Nuclide(fileName).Name();
    for (const auto& d : Result.data)
      if (d->RNuclide().Name() == name) return d.get();
    return nullptr;
  }
  // Every material of a route: ingested ones, inhaled gases and aerosols (1 µm).
  static std::vector<const MaterialDoses*> Materials(const NuclideDoseData& d, IntakeRoute route) {
    std::vector<const MaterialDoses*> m;
    // Any route but ingestion is read as inhalation: gases first, then aerosols.
    if (route == ipIngestion) {
      for (const auto& i : d.IngestData()) m.push_back(i.get());
    } else {
      for (const auto& g : d.GasData()) m.push_back(g.get());
      for (const auto& a : d.AerosolData()) m.push_back(a->FAerosolDataArr[6].get());
    }
    return m;
  }
  // Two digits in Sv per Bq with a point as separator, so the text is the same in every locale.
  static QString Shown(float v) { return CoefficientCellText(2, v, DoseConversionFactor(du_Sv, au_Bq), "."); }

  static inline std::vector<Fgr13Table> Tables;
  static inline Fgr13Result Result;
};

// Every effective dose coefficient whose file text is an exact tie at two
// digits and whose float lies just below it.
TEST_F(PublicRounding, TiesRoundUp) {
  // Each file text has 5 at the third digit and zeros after it, an exact tie at two digits.
  const struct {
    const char* nuclide;  // as the file names it
    const char* age;
    IntakeRoute route;
    const char* file;
    const char* shown;
  } cases[] = {
      {"Si-31", "1 year", ipIngestion, "1.050E-09", "1.1E-9"},
      {"V-49", "5 years", ipIngestion, "6.850E-11", "6.9E-11"},
      {"In-110a", "5 years", ipIngestion, "3.250E-10", "3.3E-10"},
      {"Sn-117m", "5 years", ipIngestion, "2.550E-09", "2.6E-9"},
      {"Te-131", "15 years", ipIngestion, "1.250E-10", "1.3E-10"},
      {"Ce-141", "1 year", ipIngestion, "5.150E-09", "5.2E-9"},
      {"Pr-138m", "Infant", ipIngestion, "1.050E-09", "1.1E-9"},
      {"Pr-145", "15 years", ipIngestion, "4.950E-10", "5.0E-10"},
      {"Sm-156", "15 years", ipIngestion, "3.150E-10", "3.2E-10"},
      {"Tb-157", "10 years", ipIngestion, "6.850E-11", "6.9E-11"},
      {"Lu-174m", "10 years", ipIngestion, "1.150E-09", "1.2E-9"},
      {"Hf-182", "1 year", ipIngestion, "7.950E-09", "8.0E-9"},
      {"Ta-172", "1 year", ipIngestion, "3.250E-10", "3.3E-10"},
      {"Re-189", "15 years", ipIngestion, "1.050E-09", "1.1E-9"},
      {"Ir-195m", "Infant", ipIngestion, "2.350E-09", "2.4E-9"},
      {"Au-201", "10 years", ipIngestion, "4.650E-11", "4.7E-11"},
      {"Hg-195", "15 years", ipIngestion, "9.450E-11", "9.5E-11"},
      {"Po-210", "Adult", ipIngestion, "2.450E-07", "2.5E-7"},
      {"Ra-224", "15 years", ipIngestion, "1.950E-07", "2.0E-7"},
      {"Ra-226", "Infant", ipIngestion, "4.650E-06", "4.7E-6"},
      {"Cf-249", "5 years", ipIngestion, "6.350E-07", "6.4E-7"},
      {"Es-254m", "Infant", ipIngestion, "5.650E-08", "5.7E-8"},
      {"Ca-47", "15 years", ipInhalation, "2.350E-09", "2.4E-9"},
      {"Co-60", "Infant", ipInhalation, "9.150E-08", "9.2E-8"},
      {"Ni-63", "15 years", ipInhalation, "5.250E-10", "5.3E-10"},
      {"Zr-95", "10 years", ipInhalation, "4.250E-09", "4.3E-9"},
      {"Nb-94", "10 years", ipInhalation, "1.550E-08", "1.6E-8"},
      {"Ru-103", "1 year", ipInhalation, "8.350E-09", "8.4E-9"},
      {"Te-127m", "5 years", ipInhalation, "1.950E-08", "2.0E-8"},
      {"Bi-212", "10 years", ipInhalation, "4.450E-08", "4.5E-8"},
      {"Pa-231", "1 year", ipInhalation, "2.250E-04", "2.3E-4"},
      {"Th-227", "5 years", ipInhalation, "1.550E-05", "1.6E-5"},
      {"Cm-243", "Adult", ipInhalation, "3.150E-05", "3.2E-5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.nuclide) + ", " + c.age + ", " + c.file);
    const NuclideDoseData* d = Imported(QString::fromLatin1(c.nuclide));
    ASSERT_TRUE(d);
    // stored is the float nearest the file text; as it lies below the tie, a nearest rounding of
    // the float would give the lower digit, so the expected text checks rounding half up from the
    // decimal text.
    const float stored = QByteArray(c.file).toFloat();
    const int age = AgeByName(QString::fromLatin1(c.age));
    bool found = false;
    // Any material of the route may hold the value; one exact float match is enough.
    for (const MaterialDoses* m : Materials(*d, c.route)) found |= m->FEffDose[age] == stored;
    EXPECT_TRUE(found);
    EXPECT_EQ(Shown(stored), c.shown);
  }
}

// Every value of the import whose float is a value of the files shows as
// that value's decimal text rounded half up; every e is one.
TEST_F(PublicRounding, EveryValueAsItsFileTextRounded) {
  // Keyed by float bits so an imported float finds its text exactly; the text is the shortest
  // scientific form of the double, which std::to_chars gives when no precision is passed.
  std::map<uint32_t, std::string> fileText;
  for (const Fgr13Table& t : Tables)
    for (const Fgr13Record& r : t.records)
      for (size_t c = 0; c < r.low.size(); ++c) {
        // A nonzero high value at a column marks the column as derived, so its low value gets no
        // text.
        const bool derived = !r.high.empty() && r.high[c] != 0;
        if (derived) continue;
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, r.low[c], std::chars_format::scientific).ptr;
        fileText[std::bit_cast<uint32_t>(static_cast<float>(r.low[c]))] = std::string(buf, end);
      }
  int checked = 0;
  for (const auto& d : Result.data)
    for (IntakeRoute route : {ipIngestion, ipInhalation})
      for (const MaterialDoses* m : Materials(*d, route))
        for (int age = 0; age < MORVAgeCount; ++age) {
          // Each organ value of the age, then the effective dose, are checked alike.
          std::vector<float> values(m->FDose[age].begin(), m->FDose[age].end());
          const float e = m->FEffDose[age];
          values.push_back(e);
          for (float v : values) {
            // NaN is no value and has no text to match.
            if (std::isnan(v)) continue;
            const auto text = fileText.find(std::bit_cast<uint32_t>(v));
            // Only organ values may lack a text; an effective dose without one fails the assert.
            if (text == fileText.end()) {
              // An organ value computed from several columns has no text of its own.
              ASSERT_NE(v, e) << d->RNuclide().Name().toStdString() << " " << AgeGroupNames[age];
              continue;
            }
            // A file text of "4.65e-06" requires the float to show as "4.7E-6", whatever digits
            // the float itself carries past the text.
            ASSERT_EQ(Shown(v).toStdString(), HalfUpTwoDigits(text->second))
                << d->RNuclide().Name().toStdString() << " " << AgeGroupNames[age] << " " << text->second;
            ++checked;
          }
        }
  // At least one value must have been compared, so an import that matches no text cannot pass.
  EXPECT_GT(checked, 0);
}

}  // namespace

}  // namespace kdv
