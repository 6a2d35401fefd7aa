/*
 * Reads the semicolon-separated radon/thoron text into twelve gas record lists and twelve progeny
 * blocks, each indexed set * 6 + age (0-5 radon, 6-11 thoron), and shows one of four tables in a
 * GridStore. LoadFromBytes parses into locals and copies them over only when the whole file
 * matched, then refreshes any bound grid. FillGrid sizes the grid, writes titles and values, and
 * calls Layout. Layout sets widths, fixed columns and merges from FRadonDataType and
 * FShowOrganDoses. Caption, CopyText and ExportTable read the same two settings, so a setting
 * change must be followed by a refill or relayout.
 */
#include "dosedata/RadonData.h"

#include "settings/CoefficientText.h"

#include "dosedata/DoseTables.h"
#include "settings/WholeFile.h"
#include "text/MarkupText.h"

#include <QDir>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>
#include <charconv>
#include <cmath>

namespace kdv {

namespace {

// Why a file was not loaded, with the line it concerns (0: the file).
struct Malformed {
  QString why;
  qsizetype line = 0;
};

class LineReader {
 public:
  // A final newline would leave an empty last element. Dropping it keeps ExpectEnd from seeing an
  // extra line, and keeps Next from returning it.
  explicit LineReader(const QString& text) : FLines(text.split('\n')) {
    if (!FLines.isEmpty() && FLines.back().isEmpty()) FLines.removeLast();
  }
  // Throws instead of returning an empty line, so every missing line aborts the whole load.
  QString Next() {
    if (FAt >= FLines.size()) throw Malformed{QStringLiteral("the file ends early"), 0};
    QString l = FLines[FAt++];
    // Removes the carriage return of CRLF files; only line splitting is done on '\n'.
    if (l.endsWith('\r')) l.chop(1);
    return l;
  }
  // A data line split at ";" with empty fields dropped.
  QStringList Fields() { return Next().split(';', Qt::SkipEmptyParts); }
  // After Next this is the 1-based number of the line just read, which is what error messages
  // report.
  qsizetype LineNumber() const { return FAt; }
  // Anything but blank lines after the tables is not ours to ignore.
  void ExpectEnd() {
    while (FAt < FLines.size())
      if (!FLines[FAt++].trimmed().isEmpty()) throw Malformed{QStringLiteral("unexpected text after the tables"), FAt};
  }

 private:
  QStringList FLines;
  qsizetype FAt = 0;
};

// Always "." as decimal separator, whatever the user's locale. NaN is a
// value the tables do not have; a negative or infinite dose is impossible.
float Number(const LineReader& in, const QStringList& fields, int i) {
  // Example: a male gas line needs 32 fields (route, e, sex, 29 organs), so a short line fails
  // here with its line number.
  if (i >= fields.size()) throw Malformed{QStringLiteral("a number is missing"), in.LineNumber()};
  QByteArray b = fields[i].trimmed().toLatin1();
  // std::from_chars does not take a leading '+', so it is stripped first. std::from_chars always
  // uses '.' whatever the locale.
  if (b.startsWith('+')) b.remove(0, 1);
  float v;
  const char* end = b.constData() + b.size();
  auto r = std::from_chars(b.constData(), end, v);
  // The field must be consumed entirely, so "1.2E-9x" or "1,2E-9" is refused rather than read in
  // part.
  if (b.isEmpty() || r.ec != std::errc() || r.ptr != end)
    throw Malformed{QStringLiteral("\"%1\" is not a number").arg(fields[i].trimmed()), in.LineNumber()};
  // DoseValueFault decides which parsed values are refused; its text becomes the reason shown to
  // the user.
  if (const char* fault = DoseValueFault(v)) throw Malformed{QString::fromLatin1(fault), in.LineNumber()};
  return v;
}

// Male line: route;e;Male;29 organ values (fields 3-31). Female line: Female;29 values (fields
// 1-29). Female organs go to indices 30-58; indices 29 and 59 keep their zero defaults.
void ReadGas(LineReader& in, RnGasRec& rec) {
  const QStringList male = in.Fields();
  rec.FEffDose = Number(in, male, 1);
  for (int o = 0; o < 29; ++o) rec.FDoses[o] = Number(in, male, 3 + o);
  const QStringList female = in.Fields();
  for (int o = 0; o < 29; ++o) rec.FDoses[30 + o] = Number(in, female, 1 + o);
}

void ReadProgeny(LineReader& in, RnProgenyBlock& block) {
  // Line, first field of the 29 values, component, sex.
  static const struct { int first; int c; int s; } lines[6] = {{3, 0, 0}, {1, 1, 0}, {1, 2, 0},
                                                                {2, 0, 1}, {1, 1, 1}, {1, 2, 1}};
  for (int l = 0; l < 6; ++l) {
    const QStringList f = in.Fields();
    if (l == 0) block[0] = Number(in, f, 0);
    // Only the first line carries the effective dose (field 0) before Male and the component name,
    // hence its first organ field is 3.
    for (int o = 0; o < 29; ++o) block[1 + 60 * lines[l].c + 30 * lines[l].s + o] = Number(in, f, lines[l].first + o);
  }
}

// Indexed [set][organ doses shown], with set from SetOf and the second index from FShowOrganDoses.
const char* const GasCaptions[2][2] = {
    {"<p align=\"center\">Dose coefficients for radon gas Rn-222 (radon). Committed effective e(\u03C4) doses per "
     "intake (Sv per Bq)</p>",
     "<p align=\"center\">Dose coefficients for radon gas Rn-222 (radon). Committed equivalent h<sub>T</sub>(\u03C4) "
     "and effective e(\u03C4) doses per intake (Sv per Bq)</p>"},
    {"<p align=\"center\">Dose coefficients for radon gas Rn-220 (thoron). Committed effective e(\u03C4) doses per "
     "intake (Sv per Bq)</p>",
     "<p align=\"center\">Dose coefficients for radon gas Rn-220 (thoron). Committed equivalent h<sub>T</sub>(\u03C4) "
     "and effective e(\u03C4) doses per intake (Sv per Bq)</p>"}};
const char* const ProgenyCaptions[2][2] = {
    {"<p align=\"center\">Committed effective dose per exposure to radon (Rn-222) progeny (mSv per "
     "mJ\u00B7h\u00B7m<sup>-3</sup>).</p>",
     "<p align=\"center\">Committed equivalent doses and effective doses per exposure to radon (Rn-222) progeny (mSv "
     "per mJ\u00B7h\u00B7m<sup>-3</sup>).</p>"},
    {"<p align=\"center\">Committed effective dose per exposure to thoron (Rn-220) progeny (mSv per "
     "mJ\u00B7h\u00B7m<sup>-3</sup>).</p>",
     "<p align=\"center\">Committed equivalent doses and effective doses per exposure to thoron (Rn-220) progeny (mSv "
     "per mJ\u00B7h\u00B7m<sup>-3</sup>).</p>"}};
const char* const ProgenyContributions =
    "<p align=\"center\">Contributions to total dose from the unattached and attached progeny are shown</p>";
const char* const NotLoaded = "<p align=\"center\"><font color=\"clRed\">Can not load radon data!</font></p>";

bool IsGas(RadonTableKind t) { return t == rdtRadonGasAlone || t == rdtThoronGasAlone; }
// Radon gas: 2 routes times 2 sexes. Thoron gas: 1 route times 2 sexes. Progeny: 2 sexes times 3
// components.
int RowsPerAge(RadonTableKind t) { return t == rdtRadonGasAlone ? 4 : t == rdtThoronGasAlone ? 2 : 6; }
// Thoron gas has no route column: age, e, sex and 29 organs give 32 columns; the other tables have
// 33.
int ColCountOf(RadonTableKind t) { return t == rdtThoronGasAlone ? 32 : 33; }
int SetOf(RadonTableKind t) { return t == rdtRadonGasAlone || t == rdtRadonProgeny ? rdnRadon : rdnThoron; }
// Factor 1.0 shows values as stored, with the separator of the current locale, so copies follow
// the user's setting.
QString Sci(float v) { return CoefficientCellText(3, v, 1.0, LocaleDecimalSeparator()); }

}  // namespace

RadonData::RadonData(const QString& dataDir) {
  // Gives the lists their shape (2 routes for radon gas, 1 for thoron) even when no file loads, so
  // GasData never hands out an empty list for a valid entry.
  for (int i = 0; i < 12; ++i) FRnGasData[i].resize(i < 6 ? 2 : 1);
  const WholeFile file = ReadWholeFile(QDir(dataDir).filePath(QString::fromLatin1(FileName)), MaxRadonDataFileSize);
  // A missing file leaves LoadError empty, and only a file that exists but cannot be read reports
  // an error.
  if (file.ok()) LoadFromBytes(file.bytes);
  else if (file.status != WholeFile::Missing) FLoadError = file.error;
}

bool RadonData::LoadFromBytes(const QByteArray& bytes) {
  // Cleared first, so a failed reload leaves the object unloaded even if an earlier load
  // succeeded.
  FDataLoaded = false;
  FIsSample = false;
  FLoadError.clear();
  const auto encoding = QStringConverter::encodingForData(bytes);
  // Without a byte order mark, encodingForData gives no encoding, and the text is read as UTF-8.
  QStringDecoder decode(encoding.value_or(QStringConverter::Utf8), QStringConverter::Flag::Stateless);
  QString text = decode(bytes);
  // Some decoders keep the byte order mark as U+FEFF; it would otherwise stick to the first title
  // line.
  if (!text.isEmpty() && text[0] == QChar(0xFEFF)) text.remove(0, 1);
  std::array<std::vector<RnGasRec>, 12> gas;
  std::array<RnProgenyBlock, 12> progeny{};
  try {
    LineReader in(text);
    // Section title and age lines are read but not checked; only their count matters.
    in.Next();
    for (int a = 0; a < MORVAgeCount; ++a) {
      in.Next();
      gas[a].resize(2);
      ReadGas(in, gas[a][0]);
      ReadGas(in, gas[a][1]);
    }
    in.Next();
    for (int a = 0; a < MORVAgeCount; ++a) {
      in.Next();
      ReadProgeny(in, progeny[a]);
    }
    in.Next();
    for (int a = 0; a < MORVAgeCount; ++a) {
      in.Next();
      gas[6 + a].resize(1);
      ReadGas(in, gas[6 + a][0]);
    }
    in.Next();
    for (int a = 0; a < MORVAgeCount; ++a) {
      in.Next();
      ReadProgeny(in, progeny[6 + a]);
    }
    in.ExpectEnd();
  } catch (const Malformed& m) {
    FLoadError = QString::fromLatin1(FileName) +
                 (m.line > 0 ? QStringLiteral(", line %1: ").arg(m.line) : QStringLiteral(": ")) + m.why;
    return false;
  }
  // Copied only after every table parsed, so a malformed file never mixes with the loaded data.
  FRnGasData = std::move(gas);
  FRnProgenyData = progeny;
  FDataLoaded = true;
  // The sample writer marks its section titles; reference files never carry it.
  FIsSample = text.contains(QLatin1String("SYNTHETIC SAMPLE"));
  if (FStrGrid) FillGrid(*FStrGrid);
  return true;
}

void RadonData::SetRadonDataType(RadonTableKind v) {
  // While nothing is loaded the kind is kept unchanged, so the table stays on the kind set before
  // the load.
  if (v == FRadonDataType || !FDataLoaded) return;
  FRadonDataType = v;
  if (FStrGrid) FillGrid(*FStrGrid);
}

void RadonData::SetShowOrganDoses(bool v) {
  if (v == FShowOrganDoses) return;
  FShowOrganDoses = v;
  // Only widths and merges change with this flag, not cell contents, so a relayout is enough.
  if (FStrGrid) Layout(*FStrGrid);
}

void RadonData::BindGrid(GridStore* grid) {
  FStrGrid = grid;
  if (grid) FillGrid(*grid);
}

QString RadonData::Caption() const {
  if (!FDataLoaded) return QString::fromUtf8(NotLoaded);
  const int set = SetOf(FRadonDataType);
  if (IsGas(FRadonDataType)) return QString::fromUtf8(GasCaptions[set][FShowOrganDoses]);
  QString c = QString::fromUtf8(ProgenyCaptions[set][FShowOrganDoses]);
  if (FShowOrganDoses) c += QString::fromUtf8(ProgenyContributions);
  return c;
}

void RadonData::Layout(GridStore& g) const {
  const RadonTableKind t = FRadonDataType;
  const bool organs = FShowOrganDoses;
  // Layout must follow FillGrid's SetSize; on an unsized or unloaded grid it does nothing.
  if (g.ColCount() < 4) return;
  g.SetColWidth(0, 70);
  g.SetColWidth(1, t == rdtRadonGasAlone ? 100 : 170);
  g.SetColWidth(2, IsGas(t) ? 150 : 70);
  g.SetColWidth(3, IsGas(t) ? 150 : 200);
  const int perAge = RowsPerAge(t);
  g.ClearMerges();
  // Column, rows spanned: the age, then the route or e, then the sex.
  std::vector<std::pair<int, int>> spans;
  if (t == rdtRadonGasAlone) {
    g.SetFixedCols(organs ? 4 : 3);
    // Radon gas: each age spans 4 rows, and route and e each span 2 (one route's male and female
    // rows).
    spans = {{0, 4}, {1, 2}, {2, 2}};
    if (organs) spans.push_back({3, 1});
  } else if (t == rdtThoronGasAlone) {
    g.SetFixedCols(organs ? 3 : 2);
    spans = {{0, 2}, {1, 2}};
    if (organs) spans.push_back({2, 1});
  } else {
    g.SetFixedCols(organs ? 4 : 2);
    spans = {{0, 6}, {1, 6}};
    // Progeny: age and e span all 6 rows of an age, and with organ doses the sex column spans its
    // 3 component rows.
    if (organs) spans.push_back({2, 3});
  }
  // e stays in view with the titles.
  const int eCol = t == rdtRadonGasAlone ? 2 : 1;
  // Only the e column is marked as holding values, and every other column, organs included, is
  // cleared of the mark.
  for (int c = 0; c < g.ColCount(); ++c) g.SetColHoldsValues(c, c == eCol);
  // Example for radon gas: age merges start at rows 1, 5, ..., 21; the r bound keeps a merge
  // inside both the grid and the 24 data rows.
  for (const auto& [col, rows] : spans)
    if (rows > 1)
      for (int r = 1; r + rows - 1 < g.RowCount() && r <= MORVAgeCount * perAge; r += rows)
        g.AddMerge({col, r, 1, rows});
  // Organ doses hidden: only age, route and e remain.
  const int firstHidden = t == rdtRadonGasAlone ? 3 : 2;
  // Radon gas and progeny have four title columns, and thoron gas has three.
  const int firstOrganWidth = t == rdtRadonGasAlone || !IsGas(t) ? 4 : 3;
  for (int c = firstHidden; c < g.ColCount(); ++c) {
    // A width of -1 hides the organ and sex/component columns when organ doses are off.
    if (!organs) g.SetColWidth(c, -1);
    else if (c >= firstOrganWidth) g.SetColWidth(c, g.DefaultColWidth());
    else if (c == 2) g.SetColWidth(c, IsGas(t) ? 150 : 70);
    else if (c == 3) g.SetColWidth(c, IsGas(t) ? 150 : 200);
  }
}

void RadonData::FillGrid(GridStore& g) const {
  // Cleared before the loaded check, so an unloaded object leaves only the title row.
  g.ClearRows(1);
  if (!FDataLoaded) return;
  const RadonTableKind t = FRadonDataType;
  const int perAge = RowsPerAge(t);
  g.SetSize(ColCountOf(t), MORVAgeCount * perAge + 1);
  g.SetDefaultColWidth(80);
  g.SetFixedRows(1);
  // Cleared again after SetSize so no text from a larger earlier table remains in the new shape.
  g.ClearRows(1);
  g.SetRowHeight(0, 40);
  for (int r = 1; r < g.RowCount(); ++r) g.SetRowHeight(r, g.DefaultRowHeight());
  Layout(g);
  g.SetCell(0, 0, QStringLiteral("Age"));

  // The CRLF line break in this title is turned into "\n" by ExportTable.
  const QString eGas = QString::fromUtf8("Dose Coefficient e(\u03C4),\r\nSv per Bq");
  const QString hGas = QString::fromUtf8("Dose Coefficients hT(\u03C4), Sv per Bq");
  int firstOrgan;
  if (t == rdtRadonGasAlone) {
    g.SetCell(1, 0, QStringLiteral("Route of intake"));
    g.SetCell(2, 0, eGas);
    g.SetCell(3, 0, hGas);
    firstOrgan = 4;
  } else if (t == rdtThoronGasAlone) {
    g.SetCell(1, 0, eGas);
    g.SetCell(2, 0, hGas);
    firstOrgan = 3;
  } else {
    g.SetCell(1, 0, QString::fromUtf8("Effective dose per exposure,<br>mSv per mJ\u00B7h\u00B7m-3"));
    g.SetCell(2, 0, QStringLiteral("Sex"));
    g.SetCell(3, 0, QString::fromUtf8("Equivalent doses per exposure,<br>mSv per mJ\u00B7h\u00B7m-3"));
    firstOrgan = 4;
  }
  for (int o = 0; o < 29; ++o) g.SetCell(firstOrgan + o, 0, QString::fromLatin1(TargetOrganNames[o]));

  const int set = SetOf(t);
  static const char* const Sex[2] = {"Male", "Female"};
  for (int a = 0; a < MORVAgeCount; ++a) {
    // Row 0 holds the titles, so age a starts at a * perAge + 1; for radon gas age 2 starts at row
    // 9.
    const int R = a * perAge + 1;
    g.SetCell(0, R, QString::fromLatin1(AgeGroupNames[a]));
    if (IsGas(t)) {
      const auto& recs = FRnGasData[set * 6 + a];
      const int eCol = t == rdtRadonGasAlone ? 2 : 1;
      const int sexCol = eCol + 1;
      for (size_t k = 0; k < recs.size(); ++k) {
        const int row = R + 2 * static_cast<int>(k);
        // For radon gas, record 0 is ingestion and record 1 is inhalation, in file order; each
        // takes two rows (male, female).
        if (t == rdtRadonGasAlone) g.SetCell(1, row, k == 0 ? QStringLiteral("Ingestion") : QStringLiteral("Inhalation"));
        g.SetCell(eCol, row, Sci(recs[k].FEffDose));
        for (int s = 0; s < 2; ++s) {
          g.SetCell(sexCol, row + s, QString::fromLatin1(Sex[s]));
          for (int o = 0; o < 29; ++o) g.SetCell(firstOrgan + o, row + s, Sci(recs[k].FDoses[30 * s + o]));
        }
      }
    } else {
      const RnProgenyBlock& b = FRnProgenyData[set * 6 + a];
      static const char* const Component[3] = {"Unattached", "Attached", "Total"};
      g.SetCell(1, R, Sci(b[0]));
      for (int s = 0; s < 2; ++s) {
        g.SetCell(2, R + 3 * s, QString::fromLatin1(Sex[s]));
        for (int c = 0; c < 3; ++c) {
          g.SetCell(3, R + 3 * s + c, QString::fromLatin1(Component[c]));
          // Same index rule as ReadProgeny: 1 + 60 * component + 30 * sex + organ.
          for (int o = 0; o < 29; ++o) g.SetCell(firstOrgan + o, R + 3 * s + c, Sci(b[1 + 60 * c + 30 * s + o]));
        }
      }
    }
  }
}

PageTable RadonData::ExportTable() const {
  // A private grid is used, so the bound grid keeps its state and the numbers take the separator
  // now in force.
  GridStore g;
  FillGrid(g);
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c)
      if (g.Cell(c, r).contains(QStringLiteral("\r\n")))
        g.SetCell(c, r, g.Cell(c, r).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  PageTable t;
  t.Name = QStringLiteral("Radon");
  t.CopyText = CopyText(g);
  t.HeadLines = 1;
  // The sample foot appears only while sample data is actually loaded.
  t.Foot = SampleDataFoot(FDataLoaded && FIsSample);
  t.Caption = StripMarkupTags(Caption());
  t.Units = IsGas(FRadonDataType) ? QStringLiteral("Units: Sv per Bq")
                                  : QString::fromUtf8("Units: mSv per mJ\u00B7h\u00B7m\u207B\u00B3");
  return t;
}

QString RadonData::CopyText(const GridStore& grid) const {
  return grid.CopyText(StripMarkupTags(Caption()), SampleDataFoot(FDataLoaded && FIsSample), true, false);
}

}  // namespace kdv
