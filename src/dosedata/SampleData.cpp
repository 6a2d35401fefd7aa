/*
 * Makes up deterministic, realistic-looking dose data and writes a folder of sample files: one
 * binary file per nuclide through NuclideDoseData, plus RadonData.txt and a README. Each nuclide's
 * generator is seeded from its name, so rewriting gives identical files. The numbers depend on the
 * exact order of random draws in MakeSampleData and FillMaterial, so reordering or adding draws
 * changes every later value. The marker in the reserved bytes and the titles in the radon text are
 * what IsSampleData and RadonData use to recognise sample data.
 */
#include "dosedata/SampleData.h"

#include "settings/WholeFile.h"

#include <QDir>
#include <cmath>

namespace kdv {

// 19 characters plus the terminating zero; the 19 characters fill the reserved field exactly, and
// only those are copied into the file.
const char SampleMarker[NuclideDoseData::ReservedSize + 1] = "SYNTHETIC SAMPLE v1";

bool IsSampleData(const QByteArray& reserved) { return reserved.startsWith("SYNTHETIC SAMPLE"); }

namespace {

// Small deterministic generator: the same nuclide always gets the same numbers.
class Rng {
 public:
  explicit Rng(const QString& seed) {
    // Mixes each UTF-16 unit of the seed into the state, so different names start different
    // sequences.
    for (QChar c : seed) FState = (FState ^ c.unicode()) * 1099511628211ull;
  }
  double Uniform() {  // [0, 1)
    FState ^= FState << 13;
    FState ^= FState >> 7;
    FState ^= FState << 17;
    // Keeps the top 53 bits and divides by 2^53, giving a double in [0, 1).
    return static_cast<double>(FState >> 11) / 9007199254740992.0;
  }
  double Between(double a, double b) { return a + (b - a) * Uniform(); }
 private:
  uint64_t FState = 1469598103934665603ull;
};

// Doses per intake fall with age; the youngest get the largest coefficients.
const double AgeFactor[MORVAgeCount] = {6.0, 4.5, 2.6, 1.8, 1.25, 1.0};

struct Form {
  const char* name;
  double fA;  // adult
};

void FillMaterial(MaterialDoses& m, Rng& rng, double adultE, double adultFA, const std::array<double, MORVOrganCount>& organ,
                  double femaleShift) {
  for (int a = 0; a < MORVAgeCount; ++a) {
    // Infants get twice and the next group 1.5 times the adult absorption, capped at 1: adult 0.7
    // gives infant 1.0 and 1.05 for the next group, capped to 1.0.
    const double fA = a == apInfant ? std::min(1.0, adultFA * 2) : a == ap01 ? std::min(1.0, adultFA * 1.5) : adultFA;
    m.FF1[a] = static_cast<float>(fA);
    // Example: adult 1e-9 for the youngest (factor 6) gives about 6e-9, within 5 %.
    const double e = adultE * AgeFactor[a] * rng.Between(0.95, 1.05);
    m.FEffDose[a] = static_cast<float>(e);
    for (int o = 0; o < MORVOrganCount; ++o) {
      const bool maleOnly = o == toTestes || o == toProstate;
      const bool femaleOnly = o == toOvaries || o == toUterus || o == toBreast;
      const double h = e * organ[o] * rng.Between(0.9, 1.1);
      // Male columns: ovaries and uterus are zero, and breast gets 20 % of its value. Female
      // columns: testes and prostate are zero, and every other organ is scaled by femaleShift.
      m.FDose[a][o] = femaleOnly && o != toBreast ? 0.0f : static_cast<float>(o == toBreast ? h * 0.2 : h);
      m.FDose[a][MORVOrganCount + o] = maleOnly ? 0.0f : static_cast<float>(h * femaleShift);
    }
  }
}

std::array<double, MORVOrganCount> OrganShape(Rng& rng, int hotOrgan) {
  std::array<double, MORVOrganCount> s{};
  // Organ weights run from 10^-0.7 (about 0.2) to 10^0.3 (about 2); a hot organ is raised 15 to 40
  // times on top.
  for (double& v : s) v = std::pow(10.0, rng.Between(-0.7, 0.3));
  if (hotOrgan >= 0) s[hotOrgan] *= rng.Between(15, 40);
  return s;
}

// Inhalation doses over the particle sizes: largest around 0.001-0.01 and 1-5 µm.
double SizeFactor(int i, double absorption) {
  // Baseline 0.6, a bump near log10 AMAD = -2.5, an absorption-weighted bump near 0.3, and a fall
  // beyond 0.7.
  const double x = std::log10(AMADValues[i]);
  return 0.6 + 0.9 * std::exp(-std::pow(x + 2.5, 2) / 0.8) + absorption * 0.5 * std::exp(-std::pow(x - 0.3, 2) / 0.5) -
         0.25 * std::max(0.0, x - 0.7);
}

}  // namespace

QStringList SampleNuclides() {
  return {"H-3",    "C-14",   "F-18",   "Na-22",  "P-32",   "S-35",   "Ca-45",  "Cr-51",  "Mn-54",  "Fe-55",
          "Fe-59",  "Co-57",  "Co-58",  "Co-60",  "Ni-63",  "Zn-65",  "Se-75",  "Sr-89",  "Sr-90",  "Y-90",
          "Zr-95",  "Nb-95",  "Tc-99",  "Tc-99m", "Ru-106", "Ag-110m", "Sb-125", "I-125",  "I-129",  "I-131",
          "Cs-134", "Cs-137", "Ba-140", "Ce-144", "Pm-147", "Ir-192", "Tl-201", "Pb-210", "Po-210", "Ra-226",
          "Th-232", "U-235",  "U-238",  "Pu-238", "Pu-239", "Pu-241", "Am-241", "Cm-244", "Cf-252"};
}

QStringList AllSampleNuclides() {
  QStringList names;
  const float tenMinutes = Nuclide::DecayConstant(10, tuMin);
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    const Nuclide* r = NuclideIndex::GetItem(i);
    // Keeps items whose Lr is at most the value DecayConstant gives for ten minutes.
    if (r->Lr <= tenMinutes) names << r->RNXname();
  }
  return names;
}

void MakeSampleData(const NuclideKey& nuclide, NuclideDoseData& data) {
  const QString name = nuclide.Name();
  data.SetContent(nuclide, QByteArray(SampleMarker, NuclideDoseData::ReservedSize));
  Rng rng(name);
  // El counts from zero, so z is El + 1; z of 89 or more is treated as an actinide.
  const int z = nuclide.El + 1;
  const bool actinide = z >= 89;
  const bool iodine = nuclide.El == _I;
  const double baseE = std::pow(10.0, actinide ? rng.Between(-7.3, -6.3) : rng.Between(-11.0, -8.3));
  // Iodine weights the thyroid, and actinides, Sr and Ra weight endosteal bone. Cs gets no hot
  // organ; any other element gets a random one.
  const int hot = iodine ? toThyroid : actinide || nuclide.El == _Sr || nuclide.El == _Ra ? toEndost_BS
                : nuclide.El == _Cs ? -1 : static_cast<int>(rng.Between(0, MORVOrganCount - 1));
  const auto organs = OrganShape(rng, hot);
  const double femaleShift = rng.Between(1.0, 1.25);
  const char* model = "synthetic sample model";

  auto& inj = data.AddMaterial(ipInjection, imAerosol);
  inj.FName = QStringLiteral("Direct uptake to blood");
  inj.FModelName = QString::fromLatin1(model);
  FillMaterial(inj, rng, baseE * rng.Between(1.5, 3), 1.0, organs, femaleShift);

  // Ingestion: one to three chemical forms with falling absorption.
  static const Form ingest[] = {{"All unspecified compounds", 0.3}, {"Oxides and hydroxides", 0.05},
                                {"Insoluble forms", 0.0005}};
  // Uniform is below 1, so this is 1, 2 or 3 forms, taken from the top of the table.
  const int nIngest = 1 + static_cast<int>(rng.Uniform() * 3);
  const double gutScale = actinide ? 0.002 : 1.0;
  for (int i = 0; i < nIngest; ++i) {
    auto& m = data.AddMaterial(ipIngestion, imAerosol);
    m.FName = QString::fromLatin1(ingest[i].name);
    m.FModelName = QString::fromLatin1(model);
    // With one form, a non-actinide gets full absorption and its dose is base * 1.7. With more
    // forms the table values apply, scaled down 500 times for actinides.
    const double fA = nIngest == 1 ? (actinide ? 0.0005 : 1.0) : ingest[i].fA * gutScale;
    FillMaterial(m, rng, baseE * (0.2 + 1.5 * fA), fA, organs, femaleShift);
  }

  // Inhaled aerosols by absorption type.
  struct AerosolForm {
    const char* name;
    double absorption;  // 1 fast, 0 slow
  };
  std::vector<AerosolForm> forms;
  if (actinide) forms = {{"(F)", 1}, {"(M)", 0.5}, {"(S) oxides", 0}, {"All compounds (default)", 0.5}};
  else if (rng.Uniform() < 0.5) forms = {{"(F)", 1}, {"(M)", 0.5}, {"(S)", 0}};
  else forms = {{"All compounds (default)", 0.7}, {"(M)", 0.5}};
  for (const AerosolForm& f : forms) {
    auto& a = data.AddAerosol();
    a.FAerosolName = QString::fromLatin1(f.name);
    a.FModelName = QString::fromLatin1(model);
    // Example: a non-actinide (F) aerosol has fA 0.5 * 1.02 = 0.51 and typeScale 0.6. Its (S) form
    // has 0.01 and 2.6.
    const double fA = (actinide ? 0.0005 : 0.5) * (0.02 + f.absorption);
    const double typeScale = actinide ? (1.5 - f.absorption) * 8 : 0.6 + (1 - f.absorption) * 2;
    for (int s = 0; s < AMADCount; ++s) {
      MaterialDoses& m = *a.FAerosolDataArr[s];
      m.FName = a.FAerosolName;
      m.FModelName = a.FModelName;
      // A separate generator per form and size keeps these draws out of the main sequence, so gas
      // values do not depend on the number of sizes.
      Rng sizeRng(name + f.name + QString::number(s));
      FillMaterial(m, sizeRng, baseE * typeScale * SizeFactor(s, f.absorption), fA, organs, femaleShift);
    }
    // Every size was given the same fA, so size 0's absorption stands for the aerosol.
    a.FF1 = a.FAerosolDataArr[0]->FF1;
  }

  // Gases and vapours for the nuclides that have them.
  std::vector<Form> gases;
  if (nuclide.El == _H) gases = {{"Tritiated water (HTO)", 1}, {"Elemental tritium (HT)", 0}};
  else if (nuclide.El == _C) gases = {{"Carbon dioxide", 1}, {"Carbon monoxide", 0}};
  else if (iodine) gases = {{"Elemental iodine (I2)", 1}, {"Methyl iodide (CH3I)", 1}};
  else if (nuclide.El == _Ru) gases = {{"Ruthenium tetroxide (RuO4)", 0.05}};
  for (const Form& g : gases) {
    auto& m = data.AddMaterial(ipInhalation, imGas);
    m.FName = QString::fromLatin1(g.name);
    m.FModelName = QString::fromLatin1(model);
    // A gas with zero absorption gets one hundredth of the base dose; the others get 1 to 2 times.
    FillMaterial(m, rng, baseE * (g.fA > 0 ? rng.Between(1, 2) : 0.01), g.fA, organs, femaleShift);
  }
}

namespace {

QString Numbers(Rng& rng, double base, int n) {
  QStringList v;
  // QString::number always writes '.', which is the separator the radon reader requires.
  for (int i = 0; i < n; ++i) v << QString::number(base * rng.Between(0.3, 3.0), 'E', 2);
  return v.join(';');
}

}  // namespace

// The lines follow the layout LoadFromBytes expects: a title, then per age an age line, and the
// field positions ReadGas and ReadProgeny read. The titles carry the text that marks the data as
// sample.
QString SampleRadonText() {
  Rng rng(QStringLiteral("RadonData"));
  QString t;
  auto gas = [&](const char* route, double e) {
    t += QStringLiteral("%1;%2;Male;%3\n").arg(QLatin1String(route), QString::number(e, 'E', 2), Numbers(rng, e, 29));
    t += QStringLiteral("Female;%1\n").arg(Numbers(rng, e, 29));
  };
  auto progeny = [&](double e) {
    t += QStringLiteral("%1;Male;Unattached;%2\n").arg(QString::number(e, 'E', 2), Numbers(rng, e * 0.3, 29));
    t += QStringLiteral("Attached;%1\n").arg(Numbers(rng, e * 0.7, 29));
    t += QStringLiteral("Total;%1\n").arg(Numbers(rng, e, 29));
    t += QStringLiteral("Female;Unattached;%1\n").arg(Numbers(rng, e * 0.3, 29));
    t += QStringLiteral("Attached;%1\n").arg(Numbers(rng, e * 0.7, 29));
    t += QStringLiteral("Total;%1\n").arg(Numbers(rng, e, 29));
  };
  t += QStringLiteral("Radon gas: SYNTHETIC SAMPLE VALUES - NOT REFERENCE DATA\n");
  for (int a = 0; a < MORVAgeCount; ++a) {
    t += QLatin1String(AgeGroupNames[a]) + '\n';
    gas("Ingestion", 3.5e-9 * AgeFactor[a]);
    gas("Inhalation", 6.5e-11 * AgeFactor[a]);
  }
  t += QStringLiteral("Radon progeny: SYNTHETIC SAMPLE VALUES - NOT REFERENCE DATA\n");
  for (int a = 0; a < MORVAgeCount; ++a) {
    t += QLatin1String(AgeGroupNames[a]) + '\n';
    // The square root softens the age trend: 3 * sqrt(6) is about 7.3 for the youngest and 3.0 for
    // adults.
    progeny(3.0 * std::sqrt(AgeFactor[a]));
  }
  t += QStringLiteral("Thoron gas: SYNTHETIC SAMPLE VALUES - NOT REFERENCE DATA\n");
  for (int a = 0; a < MORVAgeCount; ++a) {
    t += QLatin1String(AgeGroupNames[a]) + '\n';
    gas("Inhalation", 4.0e-11 * AgeFactor[a]);
  }
  t += QStringLiteral("Thoron progeny: SYNTHETIC SAMPLE VALUES - NOT REFERENCE DATA\n");
  for (int a = 0; a < MORVAgeCount; ++a) {
    t += QLatin1String(AgeGroupNames[a]) + '\n';
    progeny(1.2 * std::sqrt(AgeFactor[a]));
  }
  return t;
}

namespace {

const char* const SampleReadme =
    "SYNTHETIC SAMPLE DATA - NOT REFERENCE VALUES\n"
    "\n"
    "The dose data files (*.ulz) and RadonData.txt in this folder were written by\n"
    "\"kdv sample\". Their coefficients are made up: they are deterministic and shaped\n"
    "like real dose coefficients so that the viewer can be tried out, but they are\n"
    "not reference values and must not be used for any dose assessment.\n"
    "\n"
    "Put the dose data files you use in a folder of their own and choose that folder\n"
    "in the viewer's options.\n";

}  // namespace

// Stops at the first failure with the reason in error; files written before it stay in the folder.
bool WriteSampleFolder(const QString& dir, const QStringList& nuclides, QString& error) {
  if (!QDir().mkpath(dir)) {
    error = QStringLiteral("cannot create %1").arg(dir);
    return false;
  }
  for (const QString& n : nuclides) {
    const NuclideKey rec = NuclideIndex::GetRNXRecByString(n);
    // A name without a mass number is refused, since the file name needs one.
    if (rec.El == _NoRNXElement || rec.AMass.isEmpty()) {
      error = QStringLiteral("\"%1\" is not a nuclide name").arg(n);
      return false;
    }
    NuclideDoseData data;
    MakeSampleData(rec, data);
    const QString file = rec.Name() + QStringLiteral(".ulz");
    if (!WriteWholeFile(QDir(dir).filePath(file), data.ToFileBytes(), error)) return false;
  }
  // RadonData.txt is written as UTF-8 without a byte order mark, which is the reader's fallback
  // encoding.
  return WriteWholeFile(QDir(dir).filePath(QStringLiteral("RadonData.txt")), SampleRadonText().toUtf8(), error) &&
         WriteWholeFile(QDir(dir).filePath(QStringLiteral("README.txt")), SampleReadme, error);
}

}  // namespace kdv
