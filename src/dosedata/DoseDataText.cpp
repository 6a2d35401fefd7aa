/*
 * Converts between NuclideDoseData objects and a TAB-separated text with one row per nuclide,
 * route, material, particle size and age. ParseDoseDataText reads the text line by line and checks
 * each cell. It keeps per-nuclide bookkeeping in NuclideState and MaterialState while filling the
 * data objects it hands out through out, then checks that every material has every age and size.
 * DoseDataToText writes rows in the same column layout, leaving empty the cells the parser
 * requires empty.
 */
#include "dosedata/DoseDataText.h"

#include "settings/PlainText.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

namespace kdv {

namespace {

// The order of the names matches the Route enum, which indexes this array.
const char* const RouteNames[] = {"injection", "ingestion", "aerosol", "gas"};
enum Route { rInjection, rIngestion, rAerosol, rGas };
// The nine leading columns run from nuclide to e; the organ dose columns follow them.
constexpr int FixedColumns = 9;
constexpr int ColumnCount = FixedColumns + MORVDoseCount;

QStringList HeaderCells() {
  QStringList h{"nuclide", "route", "material", "model", "amad", "age", "fA", "aerosol fA", "e"};
  for (const char* sex : {"M", "F"})
    for (const char* organ : TargetOrganNames) h << QStringLiteral("%1:%2").arg(QLatin1String(sex), QLatin1String(organ));
  return h;
}

// The whole trimmed cell must be consumed, so "1.5e-9" passes while "1,5" or "2 Sv" fail; an empty
// cell fails too.
bool ParseFloat(const QString& cell, float& v) {
  const QByteArray b = cell.trimmed().toLatin1();
  if (b.isEmpty()) return false;
  const char* end = b.constData() + b.size();
  auto r = std::from_chars(b.constData(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}

// Accepts a value within a relative 1e-4 of a listed size. So "1.00005" maps to index 6 (1 µm),
// while "1.1" maps to nothing and gives -1.
int AmadIndex(const QString& cell) {
  float v;
  if (!ParseFloat(cell, v)) return -1;
  for (int i = 0; i < AMADCount; ++i)
    if (std::fabs(v - AMADValues[i]) <= AMADValues[i] * 1e-4f) return i;
  return -1;
}

int AgeIndex(const QString& cell) {
  for (int i = 0; i < MORVAgeCount; ++i)
    if (cell.trimmed().compare(QLatin1String(AgeGroupNames[i]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

struct Failure {
  int line;
  QString message;
};

// Bookkeeping per (route, name): which ages were seen, the first row's model and line for later
// errors, and which aerosol-level fA values are set.
struct MaterialState {
  MaterialDoses* material = nullptr;         // not aerosols
  AerosolDoses* aerosol = nullptr;   // aerosols
  QString name;
  QString model;
  int firstLine = 0;
  // Bit a of ages[s] is set once age group a has been read for size s; the six age groups fit in
  // the eight bits.
  std::array<uint8_t, AMADCount> ages{};          // bit per age seen, per size (index 0 for others)
  std::array<bool, MORVAgeCount> aerosolFASet{};
};

struct NuclideState {
  NuclideDoseData* data;
  // Keyed by route and name, so one name may appear as both an ingestion and an injection
  // material. order keeps first appearance for the final completeness check.
  std::map<std::pair<int, QString>, MaterialState> materials;
  std::vector<std::pair<int, QString>> order;
};

}  // namespace

QString DoseDataTextHeader() { return HeaderCells().join('\t'); }

bool ParseDoseDataText(const QString& text, std::vector<std::unique_ptr<NuclideDoseData>>& out, QString& error) {
  // Cleared on entry and again on any failure, so the caller never keeps a partial result.
  out.clear();
  std::vector<NuclideState> nuclides;
  // Maps the record name of a nuclide to its index in nuclides, so every row whose name resolves
  // to the same record fills one object.
  std::map<QString, size_t> byName;
  const QStringList header = HeaderCells();
  bool headerSeen = false;
  try {
    // Line by line and cell count first: memory follows the longest line, not
    // the number of lines or cells.
    int ln = 0;
    for (qsizetype at = 0; at < text.size();) {
      qsizetype end = text.indexOf('\n', at);
      if (end < 0) end = text.size();
      QString line = text.mid(at, end - at);
      // A last line without a newline ends at the text's end. A CR before the LF is dropped below,
      // so CR LF text reads the same.
      at = end + 1;
      ++ln;
      if (line.endsWith('\r')) line.chop(1);
      if (line.trimmed().isEmpty() || line.trimmed().startsWith('#')) continue;
      const qsizetype count = line.count('\t') + 1;
      // Counting tabs before splitting rejects overlong rows before a cell list is built for them.
      if (count > 4 * ColumnCount)
        throw Failure{ln, QStringLiteral("%1 cells, %2 expected").arg(count).arg(ColumnCount)};
      QStringList cells = line.split('\t');
      while (cells.size() > ColumnCount && cells.back().trimmed().isEmpty()) cells.removeLast();
      // The first line that is neither blank nor a # comment must equal the header, with titles
      // compared case-insensitively.
      if (!headerSeen) {
        bool same = cells.size() == header.size();
        for (int i = 0; same && i < header.size(); ++i)
          same = cells[i].trimmed().compare(header[i], Qt::CaseInsensitive) == 0;
        if (!same) throw Failure{ln, QStringLiteral("the first row must be the header row: ") + header.join(' ')};
        headerSeen = true;
        continue;
      }
      if (cells.size() != ColumnCount)
        throw Failure{ln, QStringLiteral("%1 cells, %2 expected").arg(cells.size()).arg(ColumnCount)};
      for (QString& c : cells) c = c.trimmed();

      const NuclideKey rec = NuclideIndex::GetRNXRecByString(cells[0]);
      if (rec.El == _NoRNXElement || rec.AMass.isEmpty())
        throw Failure{ln, QStringLiteral("\"%1\" is not a nuclide name").arg(ShownText(cells[0]))};
      const QString name = rec.Name();
      auto it = byName.find(name);
      if (it == byName.end()) {
        auto d = std::make_unique<NuclideDoseData>();
        d->SetContent(rec, QByteArray());
        nuclides.push_back({d.get(), {}, {}});
        out.push_back(std::move(d));
        // The object is owned by out, while nuclides keeps only its raw pointer. byName stores an
        // index rather than a reference because the nuclides vector may move as it grows.
        it = byName.emplace(name, nuclides.size() - 1).first;
      }
      NuclideState& n = nuclides[it->second];

      int route = -1;
      for (int r = 0; r < 4; ++r)
        if (cells[1].compare(QLatin1String(RouteNames[r]), Qt::CaseInsensitive) == 0) route = r;
      if (route < 0)
        throw Failure{ln, QStringLiteral("route \"%1\": one of injection, ingestion, aerosol, gas").arg(ShownText(cells[1]))};
      if (route == rAerosol && cells[2].isEmpty()) throw Failure{ln, QStringLiteral("an aerosol needs a name")};
      const int age = AgeIndex(cells[5]);
      if (age < 0) throw Failure{ln, QStringLiteral("age \"%1\": one of Infant, 1 year, 5 years, 10 years, 15 years, Adult").arg(ShownText(cells[5]))};
      // Non-aerosol rows use size slot 0 of the age mask and must leave amad and aerosol fA empty.
      int amad = 0;
      if (route == rAerosol) {
        amad = AmadIndex(cells[4]);
        if (amad < 0) throw Failure{ln, QStringLiteral("AMAD \"%1\": one of 0.001 0.003 0.01 0.03 0.1 0.3 1 3 5 10 20").arg(ShownText(cells[4]))};
      } else if (!cells[4].isEmpty() || !cells[7].isEmpty()) {
        throw Failure{ln, QStringLiteral("amad and aerosol fA are for aerosol rows only")};
      }

      std::array<float, FixedColumns + MORVDoseCount> v{};
      // v is indexed by column, so slots 0 to 5 stay unused. Columns 6 and 7 are fractions checked
      // by FractionFault; the rest are doses checked by DoseValueFault.
      for (int c = 6; c < ColumnCount; ++c) {
        if (c == 7 && route != rAerosol) continue;
        if (!ParseFloat(cells[c], v[c])) {
          const QString hint = cells[c].contains(',') ? QStringLiteral(" (write numbers with a \".\")") : QString();
          throw Failure{ln, QStringLiteral("column \"%1\": \"%2\" is not a number%3").arg(header[c], ShownText(cells[c]), hint)};
        }
        if (const char* fault = c < 8 ? FractionFault(v[c]) : DoseValueFault(v[c]))
          throw Failure{ln, QStringLiteral("column \"%1\": \"%2\": %3").arg(header[c], ShownText(cells[c]), QLatin1String(fault))};
      }

      const auto key = std::make_pair(route, cells[2]);
      auto mit = n.materials.find(key);
      if (mit == n.materials.end()) {
        MaterialState st;
        st.name = cells[2];
        st.model = cells[3];
        st.firstLine = ln;
        if (route == rAerosol) {
          st.aerosol = &n.data->AddAerosol();
          st.aerosol->FAerosolName = cells[2];
          st.aerosol->FModelName = cells[3];
          // Every size slot of a new aerosol is named here, so each slot must already hold a
          // MaterialDoses.
          for (auto& s : st.aerosol->FAerosolDataArr) {
            s->FName = cells[2];
            s->FModelName = cells[3];
          }
        } else {
          // Only gas reaches ipInhalation here, since aerosol rows took the branch above.
          // Injection and ingestion materials get the imAerosol kind.
          const IntakeRoute path = route == rInjection ? ipInjection : route == rIngestion ? ipIngestion : ipInhalation;
          st.material = &n.data->AddMaterial(path, route == rGas ? imGas : imAerosol);
          st.material->FName = cells[2];
          st.material->FModelName = cells[3];
        }
        mit = n.materials.emplace(key, st).first;
        n.order.push_back(key);
      }
      MaterialState& st = mit->second;
      // All rows of one material must repeat the model of its first row, and the message names
      // that row's line.
      if (cells[3] != st.model)
        throw Failure{ln, QStringLiteral("model \"%1\" differs from \"%2\" on line %3").arg(ShownText(cells[3]), ShownText(st.model)).arg(st.firstLine)};
      // Example: a second Adult row for the same aerosol at 1 µm finds bit 5 of ages[6] already
      // set and fails.
      if (st.ages[amad] & (1u << age))
        throw Failure{ln, QStringLiteral("%1 %2 \"%3\"%4, %5: given twice")
                              .arg(name, QLatin1String(RouteNames[route]), cells[2],
                                   route == rAerosol ? QStringLiteral(" AMAD ") + AMADText(amad) : QString(),
                                   QLatin1String(AgeGroupNames[age]))};
      st.ages[amad] |= static_cast<uint8_t>(1u << age);
      MaterialDoses& m = route == rAerosol ? *st.aerosol->FAerosolDataArr[amad] : *st.material;
      m.FF1[age] = v[6];
      m.FEffDose[age] = v[8];
      for (int k = 0; k < MORVDoseCount; ++k) m.FDose[age][k] = v[FixedColumns + k];
      if (route == rAerosol) {
        float& groupFA = st.aerosol->FF1[age];
        // Compared bit for bit, so two NaN cells with the same bits agree while 0 and -0 differ.
        // The first row of each age sets the value.
        if (st.aerosolFASet[age] && std::memcmp(&groupFA, &v[7], sizeof(float)) != 0)
          throw Failure{ln, QStringLiteral("aerosol fA differs from an earlier row of the same aerosol and age")};
        groupFA = v[7];
        st.aerosolFASet[age] = true;
      }
    }
    if (!headerSeen) throw Failure{0, QStringLiteral("no header row")};
    for (const NuclideState& n : nuclides) {
      const QString name = n.data->RNuclide().Name();
      for (const auto& key : n.order) {
        const MaterialState& st = n.materials.at(key);
        const int sizes = key.first == rAerosol ? AMADCount : 1;
        // Aerosols must cover all 11 sizes times six ages, other materials the six ages. The error
        // points to the material's first line.
        for (int s = 0; s < sizes; ++s)
          for (int a = 0; a < MORVAgeCount; ++a)
            if (!(st.ages[s] & (1u << a)))
              throw Failure{st.firstLine, QStringLiteral("%1 %2 \"%3\"%4 lacks the age group %5")
                                              .arg(name, QLatin1String(RouteNames[key.first]), st.name,
                                                   key.first == rAerosol ? QStringLiteral(" AMAD ") + AMADText(s) : QString(),
                                                   QLatin1String(AgeGroupNames[a]))};
      }
    }
  } catch (const Failure& f) {
    out.clear();
    error = f.line > 0 ? QStringLiteral("line %1: %2").arg(f.line).arg(f.message) : f.message;
    return false;
  }
  return true;
}

namespace {
void AppendRow(QString& out, const QString& nuclide, const char* route, const QString& name, const QString& model,
               const QString& amad, int age, float fA, const QString& aerosolFA, const MaterialDoses& m) {
  // Cells follow the header order. Non-aerosol callers pass an empty amad and aerosol fA, as the
  // parser requires.
  QStringList row{nuclide, QLatin1String(route), name, model, amad, QLatin1String(AgeGroupNames[age]), FloatText(fA),
                  aerosolFA, FloatText(m.FEffDose[age])};
  for (float h : m.FDose[age]) row << FloatText(h);
  out += row.join('\t') + '\n';
}
}  // namespace

QString DoseDataToText(const NuclideDoseData& d, bool withHeader) {
  QString out;
  if (withHeader) out += DoseDataTextHeader() + '\n';
  const QString nuclide = d.RNuclide().Name();
  auto plain = [&](const std::vector<std::unique_ptr<MaterialDoses>>& list, const char* route) {
    for (const auto& m : list)
      for (int a = 0; a < MORVAgeCount; ++a)
        AppendRow(out, nuclide, route, m->FName, m->FModelName, QString(), a, m->FF1[a], QString(), *m);
  };
  // Rows come in the order injection, ingestion, aerosols (every size and age), then gas, with
  // each material's six age rows kept together.
  plain(d.InjectData(), "injection");
  plain(d.IngestData(), "ingestion");
  for (const auto& ae : d.AerosolData())
    for (int s = 0; s < AMADCount; ++s)
      for (int a = 0; a < MORVAgeCount; ++a)
        AppendRow(out, nuclide, "aerosol", ae->FAerosolName, ae->FModelName, AMADText(s), a,
                  ae->FAerosolDataArr[s]->FF1[a], FloatText(ae->FF1[a]), *ae->FAerosolDataArr[s]);
  plain(d.GasData(), "gas");
  return out;
}

}  // namespace kdv
