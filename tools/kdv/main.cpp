// kdv: the command-line companion of the viewer.
#include "decaydata/NuclideIndex.h"
#include "decaydata/NuclideNames.h"
#include "dosedata/DoseDataText.h"
#include "dosedata/DoseTables.h"
#include "dosedata/RadonData.h"
#include "nuclidepick/NuclideFilter.h"
#include "dosedata/SampleData.h"
#include "dosedata/NuclideDoseData.h"
#include "settings/PlainText.h"
#include "settings/WholeFile.h"
#include "dosedata/DataSource.h"
#include "dosedata/Fgr13Import.h"
#include "dosedata/MixtureFile.h"
#include "dosedata/DataFolderScan.h"
#include "settings/TypedUnit.h"
#include "settings/RuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <dirent.h>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <map>
#include <set>
#include <cstdio>
#include <string>
#include <vector>

namespace kdv {

namespace {

// Printed to stdout for --help and to stderr when no command is given.
const char* const Usage =
    "usage: kdv COMMAND [ARGS]\n"
    "  nuclides          one line per record of the built-in nuclide index\n"
    "  nuclide NAME...   the same line for each named nuclide\n"
    "  pack SOURCE OUT_DIR\n"
    "                    dose data files from their text form (SOURCE: a file, or - for standard input)\n"
    "  unpack FILE.ulz   the text form of a dose data file\n"
    "  sample OUT_DIR [--all]\n"
    "                    a synthetic sample data folder (not reference values)\n"
    "  import-fgr13 SOURCE OUT_DIR\n"
    "                    a data folder from the EPA's FGR 13 data files (SOURCE: a folder or zip archive)\n"
    "  check --data DIR  loads every dose data file of a folder as the viewer would\n"
    "  table --data DIR NAME [--age NAME] [--dose-unit U] [--activity-unit U] [--injection]\n"
    "        [--amad LIST] [--organs] [--digits N]\n"
    "                    the Materials page's clipboard text for a nuclide\n"
    "  dose --data DIR FILE [--dose-unit U] [--activity-unit U] [--digits N]\n"
    "                    the Radionuclides page's clipboard text with intakes, doses and their total for a mixture file\n"
    "  radon --data DIR --type 0..3 [--organs]\n"
    "                    the Radon page's clipboard text\n"
    "  spectrum NAME     main spectrum lines and their summary\n"
    "  filter [--elements LIST] [--list FILE] [--mass MIN:MAX] [--ancestors LIST] [--daughters LIST]\n"
    "         [--decay-or CATS | --decay-and CATS] [--half-life MIN:MAX] [--spectrum NAME=MIN:MAX]... [--count]\n"
    "                    the nuclides that pass a filter, one per line\n"
    "--digits N gives 2 (the default), 3 or 4 significant digits of the coefficients.\n";
const char* const UsageHint = "see kdv --help\n";

// Flushing stdout first keeps the order of normal output and messages when both streams go to the
// same place.
void Error(const QString& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "kdv: %s\n", message.toUtf8().constData());
}

// A wrong command line: its one line, and where the usage is.
int UsageError(const QString& message) {
  // Exit status 2 marks a wrong command line; failures while running a command return 1.
  Error(message);
  std::fputs(UsageHint, stderr);
  return 2;
}

// Arguments arrive in the local 8-bit encoding, so they are decoded with it.
QString Arg(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }

// %.9g in the C locale, whatever the user's locale.
std::string G9(double v) {
  char buf[64];
  // Uses the shortest general form with 9 significant digits, for example 0.1 becomes "0.1" and
  // 1e-10 becomes "1e-10"; 64 bytes leave room for any double.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
  return std::string(buf, r.ptr);
}

// Builds one tab-separated line: the index, name, English half-life text, type, Lr, daughters as
// name:yield:position joined by commas, ancestor indexes joined by commas, and four line counts. A
// nuclide without daughters or ancestors gives an empty field.
std::string NuclideLine(const Nuclide& r) {
  std::string s = std::to_string(r.Index);
  s += '\t';
  s += r.RNXname().toStdString();
  s += '\t';
  s += r.GetHalfLifeAndUnits(l_English).toStdString();
  s += '\t';
  s += r.GetRTypeStr().toStdString();
  s += '\t';
  s += G9(r.Lr);
  s += '\t';
  bool first = true;
  for (const DaughterRecord& d : r.DaughterArray()) {
    if (!first) s += ',';
    first = false;
    s += d.RNXname.toStdString() + ':' + G9(d.Yield) + ':' + std::to_string(d.DaughterPos);
  }
  s += '\t';
  first = true;
  for (int a : r.AncestorsIndex()) {
    if (!first) s += ',';
    first = false;
    s += std::to_string(a);
  }
  s += '\t' + std::to_string(r.NLines) + '\t' + std::to_string(r.BetaLines) + '\t' + std::to_string(r.AugerLines) +
       '\t' + std::to_string(r.NeutronLines) + '\n';
  return s;
}

int CmdNuclides(const std::vector<std::string>& args) {
  QLocale::setDefault(QLocale::c());  // half-life texts with "." whatever the user's locale
  if (!args.empty()) return UsageError(QStringLiteral("nuclides takes no arguments"));
  // Every record of the index is printed in index order.
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) std::fputs(NuclideLine(*NuclideIndex::GetItem(i)).c_str(), stdout);
  return 0;
}

int CmdNuclide(const std::vector<std::string>& args) {
  QLocale::setDefault(QLocale::c());
  if (args.empty()) return UsageError(QStringLiteral("nuclide needs a NAME"));
  // An unknown name is reported while the other names are still printed; the exit status becomes 1
  // if any name was unknown.
  int rc = 0;
  for (const std::string& name : args) {
    const QString typed = Arg(name);
    if (const Nuclide* r = FindTypedNuclide(typed)) {
      std::fputs(NuclideLine(*r).c_str(), stdout);
    } else {
      Error(UnknownNuclideMessage(typed));
      rc = 1;
    }
  }
  return rc;
}

int CmdPack(const std::vector<std::string>& args) {
  if (args.size() != 2) return UsageError(QStringLiteral("pack needs SOURCE and OUT_DIR"));
  const QString source = Arg(args[0]);
  // "-" reads standard input. Either source is limited to MaxTextFormFileSize.
  WholeFile in = source == "-" ? ReadStandardInput(MaxTextFormFileSize) : ReadWholeFile(source, MaxTextFormFileSize);
  // The comma expression prints the message and then returns 1.
  if (!in.ok()) return Error(in.error), 1;
  QByteArray& bytes = in.bytes;
  // A leading UTF-8 byte order mark is dropped before the text is decoded.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  std::vector<std::unique_ptr<NuclideDoseData>> data;
  QString error;
  const QString text = QString::fromUtf8(bytes);
  bytes = QByteArray();  // one copy of a large input in memory, not two
  // A parse error names the source as ShownPath shows it.
  if (!ParseDoseDataText(text, data, error)) return Error(ShownPath(source) + ": " + error), 1;
  if (data.empty()) return Error(source + ": no records to pack"), 1;
  const QString out = Arg(args[1]);
  if (!QDir().mkpath(out)) return Error(QStringLiteral("cannot create %1").arg(out)), 1;
  for (const auto& d : data) {
    const QString name = d->RNuclide().Name();
    const QString path = QDir(out).filePath(name + QStringLiteral(".ulz"));
    try {
      // The first failure while serialising or writing ends the command; files already written for
      // earlier records stay.
      if (!WriteWholeFile(path, d->ToFileBytes(), error)) return Error(error), 1;
    } catch (const Exception& e) {
      return Error(name + ": " + e.Message()), 1;
    }
    std::printf("%s\n", qPrintable(path));
  }
  return 0;
}

int CmdUnpack(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError(QStringLiteral("unpack needs one FILE.ulz"));
  const QString path = Arg(args[0]);
  const QString base = QFileInfo(path).fileName();
  // The extension is found without regard to case, so "Cs-137.ULZ" gives "Cs-137"; without it, the
  // whole file name is looked up.
  const int at = base.indexOf(QLatin1String(".ulz"), 0, Qt::CaseInsensitive);
  const NuclideKey rec = NuclideIndex::GetRNXRecByString(at < 0 ? base : base.left(at));
  // The name must give both an element and a mass number.
  if (rec.El == _NoRNXElement || rec.AMass.isEmpty())
    return Error(QStringLiteral("%1 is not named after a nuclide").arg(path)), 1;
  const WholeFile file = ReadWholeFile(path, NuclideDoseData::MaxFileSize);
  if (!file.ok()) return Error(file.error), 1;
  NuclideDoseData d;
  try {
    // Any loading error arrives as an Exception and becomes the one-line message.
    d.LoadFromBytes(rec, file.bytes, path);
  } catch (const Exception& e) {
    return Error(e.Message()), 1;
  }
  std::fputs(DoseDataToText(d).toUtf8().constData(), stdout);
  return 0;
}

int CmdSample(const std::vector<std::string>& args) {
  // Accepts OUT_DIR alone or OUT_DIR followed by exactly "--all".
  if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--all"))
    return UsageError(QStringLiteral("sample needs OUT_DIR, then --all or nothing"));
  const bool all = args.size() == 2;
  // Without index items, the "--all" option is refused before anything is written.
  if (all && !NuclideIndex::HasItems()) return Error("--all needs the built-in nuclide index"), 1;
  QString error;
  const QStringList names = all ? AllSampleNuclides() : SampleNuclides();
  if (!WriteSampleFolder(Arg(args[0]), names, error)) return Error(error), 1;
  // The count is that of the names requested, printed after the folder was written.
  std::printf("%lld synthetic sample files written to %s\n", static_cast<long long>(names.size()), args[0].c_str());
  return 0;
}

// Entries whose names are not valid in the file-name encoding: the folder
// listing leaves them out, so they are looked for byte by byte.
std::vector<QByteArray> UndecodableDataEntries(const QString& dir) {
  std::vector<QByteArray> names;
  // A folder that cannot be opened yields an empty list.
  DIR* d = ::opendir(QFile::encodeName(dir).constData());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray raw(e->d_name);
    // An entry counts when it ends in ".ulz" in any case and decoding its bytes then encoding them
    // again does not give the same bytes back.
    if (raw.size() >= 4 && raw.right(4).toLower() == ".ulz" && QFile::encodeName(QFile::decodeName(raw)) != raw)
      names.push_back(raw);
  }
  ::closedir(d);
  // Sorting the raw bytes makes the report order independent of the directory order.
  std::sort(names.begin(), names.end());
  return names;
}

// Bytes outside printable ASCII as \xNN.
std::string EscapedName(const QByteArray& raw) {
  std::string out;
  for (char ch : raw) {
    const auto b = static_cast<unsigned char>(ch);
    // A backslash is escaped too, so the output cannot be confused with an escape: byte 0xE9
    // becomes "\xE9" and "\" becomes "\x5C". The buffer of 5 holds the four characters and the
    // terminator.
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += ch;
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
    }
  }
  return out;
}

int CmdImportFgr13(const std::vector<std::string>& args) {
  if (args.size() != 2) return UsageError(QStringLiteral("import-fgr13 needs SOURCE and OUT_DIR"));
  // The import is refused when the built-in nuclide index has no items.
  if (!NuclideIndex::HasItems()) return Error("import-fgr13 needs the built-in nuclide index"), 1;
  Fgr13Result result;
  QString error;
  if (!ImportFgr13(Arg(args[0]), Arg(args[1]), result, error)) return Error(error), 1;
  // Names the index does not know are reported, not fatal.
  for (const QString& s : result.skipped) Error(QStringLiteral("skipped: ") + s);
  // Differences are reported on stderr but do not change the exit status of 0.
  for (const QString& s : result.differences) Error(QStringLiteral("FGR13INH.DAT differs: ") + s);
  std::printf("%lld nuclides imported from %s into %s\n", static_cast<long long>(result.data.size()),
              qPrintable(result.files.join(QStringLiteral(", "))), args[1].c_str());
  return 0;
}

int CmdCheck(const std::vector<std::string>& args) {
  // Accepts exactly "--data DIR" and nothing else.
  if (args.size() != 2 || args[0] != "--data") return UsageError(QStringLiteral("check needs --data DIR"));
  const QDir dir(Arg(args[1]));
  if (!dir.exists()) return Error(QStringLiteral("no folder %1").arg(dir.path())), 1;
  // Hidden and system entries are included, and the names are sorted, so the report has a fixed
  // order.
  const QStringList entries = dir.entryList({QStringLiteral("*.ulz")},
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  const std::vector<QByteArray> undecodable = UndecodableDataEntries(dir.path());
  // The command fails only when neither listing nor raw scan found a data file.
  if (entries.isEmpty() && undecodable.empty())
    return Error(QStringLiteral("no dose data files in %1").arg(dir.path())), 1;
  int rc = 0;
  for (const QString& entry : entries) {
    // A name in which the ".ulz" extension is not found leaves r null, and the entry is reported
    // as not a nuclide of the index.
    const int at = entry.indexOf(QLatin1String(".ulz"));
    const Nuclide* r = at < 0 ? nullptr : NuclideIndex::FindRNX(entry.left(at));
    QString result;
    if (!r) {
      result = QStringLiteral("not a nuclide of the index");
    } else {
      NuclideDoseData d;
      try {
        // Each file is loaded with the key of the index record it is named after, as the viewer
        // would load it.
        d.LoadFromFile(NuclideKey{r->Element, r->AMass}, dir.filePath(entry));
        result = QStringLiteral("OK");
        // The tags are added after a tab behind "OK", so the line still starts with "OK".
        if (IsSampleData(d.Reserved())) result += QStringLiteral("\tsynthetic");
        if (DataSourceOf(d.Reserved()) == DataSource::Fgr13) result += QStringLiteral("\tFGR 13");
      } catch (const Exception& e) {
        result = e.Message();
      }
    }
    // Every line that does not start with "OK" makes the exit status 1, while the remaining files
    // are still checked.
    if (!result.startsWith(QLatin1String("OK"))) rc = 1;
    std::printf("%s\t%s\n", ShownPath(entry).toUtf8().constData(), result.toUtf8().constData());
  }
  for (const QByteArray& raw : undecodable) {
    // Names that cannot be decoded are always failures and are printed in escaped form.
    std::printf("%s\tfile name is not valid UTF-8\n", EscapedName(raw).c_str());
    rc = 1;
  }
  return rc;
}

// Options of the form --name VALUE or --flag; the rest are positional.
struct Options {
  // Arguments that are neither known options nor option-like, in their order.
  std::vector<std::string> positional;
  // The value given to each option that takes one; a repeated option keeps its last value.
  std::map<std::string, std::string> values;
  // The flags that were present; repeating a flag has no further effect.
  std::set<std::string> flags;
  // Empty unless parsing stopped; holds the one message for the first bad argument.
  std::string error;
};

Options ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& withValue,
                     const std::set<std::string>& flags) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The next argument is always taken as the value, even when it starts with "--": "--data
    // --organs" makes "--organs" the data folder.
    if (withValue.count(a)) {
      if (i + 1 >= args.size()) {
        o.error = a + " needs a value";
        return o;
      }
      o.values[a] = args[++i];
    } else if (flags.count(a)) {
      o.flags.insert(a);
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      o.error = "unknown option " + a;
      return o;
    } else {
      o.positional.push_back(a);
    }
  }
  return o;
}

int OptionError(const std::string& message) { return UsageError(QString::fromStdString(message)); }

// What a command needs besides its options: --data DIR and `count` names.
int MissingArguments(const char* command, const Options& o, int count, const char* what) {
  // The checks run in order: --data first, then too many names (naming the first extra one), then
  // too few.
  if (!o.values.count("--data")) return UsageError(QStringLiteral("%1 needs --data DIR").arg(QLatin1String(command)));
  if (static_cast<int>(o.positional.size()) > count)
    return UsageError(QStringLiteral("%1: unexpected argument %2")
                          .arg(QLatin1String(command), QString::fromLocal8Bit(o.positional[count].c_str())));
  if (static_cast<int>(o.positional.size()) < count)
    return UsageError(QStringLiteral("%1 needs %2").arg(QLatin1String(command), QLatin1String(what)));
  return 0;
}

// --digits N: the significant digits of the coefficients (2 to 4).
bool ReadDigits(Options& o, int& digits) {
  // Without --digits, the caller's default is left unchanged.
  if (!o.values.count("--digits")) return true;
  const std::string& v = o.values["--digits"];
  // Only one digit from 2 to 4 is accepted, so "02" or "5" is rejected.
  if (v.size() != 1 || v[0] < '2' || v[0] > '4') return false;
  digits = v[0] - '0';
  return true;
}

// A unit option: false after its one-line message.
template <typename Unit>
bool ReadUnit(Options& o, const char* option, TypedUnit (*byName)(const QString&), Unit& unit, int& rc) {
  if (!o.values.count(option)) return true;
  const QString typed = QString::fromLocal8Bit(o.values[option].c_str());
  const TypedUnit u = byName(typed);
  if (u.Ordinal >= 0) {
    // The ordinal from the unit table is cast to the caller's enum.
    unit = static_cast<Unit>(u.Ordinal);
    return true;
  }
  rc = UsageError(u.Candidates.size() > 1
                      ? QStringLiteral("%1: ambiguous unit %2: one of %3").arg(QLatin1String(option), typed,
                                                                              u.Candidates.join(QStringLiteral(", ")))
                      : QStringLiteral("%1: unknown unit %2").arg(QLatin1String(option), typed));
  return false;
}

int CmdTable(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"--data", "--age", "--dose-unit", "--activity-unit", "--amad", "--digits"},
                           {"--injection", "--organs"});
  if (!o.error.empty()) return OptionError(o.error);
  if (const int rc = MissingArguments("table", o, 1, "a NAME")) return rc;
  MaterialsChoice ch;
  if (!ReadDigits(o, ch.Digits)) return OptionError("--digits: 2, 3 or 4");
  if (o.values.count("--age")) {
    try {
      // AgeByName throws for any other name; the message lists the accepted names.
      ch.Age = AgeByName(QString::fromStdString(o.values["--age"]));
    } catch (const Exception&) {
      return OptionError("--age: one of Infant, \"1 year\", \"5 years\", \"10 years\", \"15 years\", Adult");
    }
  }
  int rc = 0;
  if (!ReadUnit(o, "--dose-unit", DoseUnitByTypedName, ch.DoseUnit, rc) ||
      !ReadUnit(o, "--activity-unit", ActivityUnitByTypedName, ch.ActivityUnit, rc))
    return rc;
  if (o.values.count("--amad")) {
    // A given --amad replaces the whole selection: every size is cleared first, then only the
    // listed ones are set, so "--amad ," selects none.
    ch.AMAD.fill(false);
    const QString list = QString::fromStdString(o.values["--amad"]);
    for (const QString& size : list.split(',', Qt::SkipEmptyParts)) {
      int at = -1;
      for (int i = 0; i < AMADCount; ++i)
        if (size.trimmed() == AMADText(i)) at = i;
      if (at < 0) return OptionError("--amad: unknown size " + size.toStdString());
      ch.AMAD[at] = true;
    }
  }
  // Both flags are either present or absent; the flags carry no value.
  ch.Injection = o.flags.count("--injection") > 0;
  ch.ShowOrgans = o.flags.count("--organs") > 0;

  const QString name = Arg(o.positional[0]);
  const QString dataDir = Arg(o.values["--data"]);
  const Nuclide* r = FindTypedNuclide(name);
  if (!r) {
    // The names near it that the folder has data for come first.
    NuclideList inFolder;
    // The folder's nuclides are listed only to enrich the message about the unknown name.
    DataFolderScan::ListNuclides(dataDir, inFolder);
    return Error(UnknownNuclideMessage(name, inFolder.Texts())), 1;
  }
  NuclideDoseData data;
  // The data folder is set before AssignRNuclide, which can throw, for example when the nuclide's
  // data cannot be loaded.
  data.DataDir = dataDir;
  try {
    data.AssignRNuclide(*r);
  } catch (const Exception& e) {
    return Error(e.Message()), 1;
  }
  GridStore grid;
  SetupMaterialsGrid(grid);
  // The grid is set up for materials, filled from the data and the choice, and then turned into
  // the same text as the page's clipboard copy.
  BuildMaterialsTable(data, ch, grid);
  const QString text =
      MaterialsCopyText(grid, r->RNXname(), ch.Age, ch.DoseUnit, ch.ActivityUnit, DataSourceFoot(DataSourceOf(data)));
  std::fputs(text.toUtf8().constData(), stdout);
  return 0;
}

int CmdDose(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"--data", "--dose-unit", "--activity-unit", "--digits"}, {});
  if (!o.error.empty()) return OptionError(o.error);
  if (const int rc = MissingArguments("dose", o, 1, "a mixture FILE")) return rc;
  // Defaults are Sv, Bq and 2 digits unless the options override them.
  DoseUnitKind du = du_Sv;
  ActivityUnitKind au = au_Bq;
  int digits = 2, rc = 0;
  if (!ReadDigits(o, digits)) return OptionError("--digits: 2, 3 or 4");
  if (!ReadUnit(o, "--dose-unit", DoseUnitByTypedName, du, rc) ||
      !ReadUnit(o, "--activity-unit", ActivityUnitByTypedName, au, rc))
    return rc;
  MixtureFileContent content;
  QString error;
  // The mixture file is read against the same data folder that the list uses below.
  if (!ReadMixtureFile(Arg(o.positional[0]), Arg(o.values["--data"]), content, error)) return Error(error), 1;
  GridStore grid;
  MixtureList list;
  list.DataDir = Arg(o.values["--data"]);
  MixtureTable table(grid, list);
  // The grid is set up first, then doses, digits and units are set, and the rows are loaded last.
  table.SetupGrid();
  table.SetDosesShown(true);
  table.SetDigits(digits);
  table.SetUnits(du, au);
  // The entries are moved into the table; content is not used after this.
  table.LoadRows(content.Rows, std::move(content.Entries));
  std::fputs(table.CopyText(table.SourceFoot()).toUtf8().constData(), stdout);
  return 0;
}

int CmdRadon(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"--data", "--type"}, {"--organs"});
  if (!o.error.empty()) return OptionError(o.error);
  // A count of 0 makes any positional argument an error.
  if (const int rc = MissingArguments("radon", o, 0, "")) return rc;
  if (!o.values.count("--type")) return UsageError(QStringLiteral("radon needs --type 0..3"));
  const std::string& t = o.values["--type"];
  // A single character from '0' to '3' becomes the RadonTableKind by subtracting '0'.
  if (t.size() != 1 || t[0] < '0' || t[0] > '3') return OptionError("--type: 0, 1, 2 or 3");
  RadonData radon(Arg(o.values["--data"]));
  if (!radon.DataLoaded()) {
    const QString reason = radon.LoadError();
    // The load error text is appended only when there is one.
    return Error(reason.isEmpty() ? QStringLiteral("Can not load radon data!")
                                  : QStringLiteral("Can not load radon data! ") + reason), 1;
  }
  radon.SetShowOrganDoses(o.flags.count("--organs") > 0);
  radon.SetRadonDataType(static_cast<RadonTableKind>(t[0] - '0'));
  GridStore grid;
  radon.FillGrid(grid);
  std::fputs(radon.CopyText(grid).toUtf8().constData(), stdout);
  return 0;
}

int CmdSpectrum(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError(QStringLiteral("spectrum needs one NAME"));
  const QString name = Arg(args[0]);
  const Nuclide* r = FindTypedNuclide(name);
  if (!r) return Error(UnknownNuclideMessage(name)), 1;
  NuclideSpectrum lines;
  bool read = false;
  try {
    // A read error is printed, and read stays false, so the command still ends with the message
    // below.
    read = NuclideIndex::ReadSpectrum(*r, lines);
  } catch (const EDecayDataReadError& e) {
    Error(e.Message());
  }
  if (!read) return Error(QStringLiteral("cannot read the spectrum of %1").arg(r->RNXname())), 1;
  std::string out;
  for (const SpectrumRecord& l : lines)
    out += std::to_string(l.RType) + '\t' + G9(l.E) + '\t' + G9(l.Yield) + '\n';
  try {
    // Errors while building the spectra data are printed, and the size check below decides whether
    // to go on.
    NuclideIndex::CreateRNXSpectraData();
  } catch (const EDecayDataReadError& e) {
    Error(e.Message());
  }
  // The nuclide's index must lie within the spectra data before it is used as a subscript.
  if (NuclideIndex::SpectraData().size() <= static_cast<size_t>(r->Index))
    return Error(QStringLiteral("cannot read the spectrum of %1").arg(r->RNXname())), 1;
  const SpectrumData& d = NuclideIndex::SpectraData()[r->Index];
  const std::pair<const char*, float> fields[] = {
      {"Total", d.Total},         {"BetaTotal", d.BetaTotal},   {"GammaTotal", d.GammaTotal},
      {"FFNTotal", d.FFNTotal},   {"AlphaFrac", d.AlphaFrac},   {"BetaFrac", d.BetaFrac},
      {"GammaFrac", d.GammaFrac}, {"FFNFrac", d.FFNFrac},       {"DoseConst", d.DoseConst},
      {"BetaAverageEnergy", d.BetaAverageEnergy}, {"GammaAverageEnergy", d.GammaAverageEnergy},
      {"AverageFFNEnergy", d.AverageFFNEnergy}};
  for (const auto& [field, value] : fields) out += std::string(field) + '\t' + G9(value) + '\n';
  // The per-type arrays are printed from 1 to RNXRadTypeCount inclusive.
  for (int t = 1; t <= RNXRadTypeCount; ++t)
    out += "AverageEnergy[" + std::to_string(t) + "]\t" + G9(d.AverageEnergy[t]) + '\n';
  for (int t = 1; t <= RNXRadTypeCount; ++t)
    out += "RadTotal[" + std::to_string(t) + "]\t" + G9(d.RadTotal[t]) + '\n';
  std::fputs(out.c_str(), stdout);
  return 0;
}

// "MIN:MAX" with either side empty.
bool SplitRange(const QString& text, QString& lo, QString& hi) {
  const int colon = text.indexOf(':');
  // Exactly one colon is required: "5" and "1:2:3" fail, while ":" gives two empty sides.
  if (colon < 0 || text.indexOf(':', colon + 1) >= 0) return false;
  lo = text.left(colon).trimmed();
  hi = text.mid(colon + 1).trimmed();
  return true;
}

bool ParseFloatText(const QString& text, float& v) {
  const QByteArray b = text.toLatin1();
  // The whole text must be read as a finite number. "1e3" passes, while "inf", "+1" and text that
  // toLatin1 turned into '?' fail.
  auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
  return !b.isEmpty() && r.ec == std::errc() && r.ptr == b.constData() + b.size() && std::isfinite(v);
}

// "1.5d", "30m", "2us": a value with a time-unit letter.
bool ParseHalfLife(const QString& text, float& value, DurationUnit& unit) {
  static const std::pair<const char*, DurationUnit> units[] = {{"us", tuMkSec}, {"\u00B5s", tuMkSec}, {"ms", tuMSec},
                                                              {"s", tuSec},    {"m", tuMin},          {"h", tuHour},
                                                              {"d", tuDay},    {"y", tuYear}};
  // Each suffix is tried in turn, and one that leaves no positive number does not stop the search.
  // "30ms" fails "us" and "µs", then "ms" leaves "30", giving tuMSec; "0s" is rejected.
  for (const auto& [suffix, u] : units) {
    const QString sfx = QString::fromUtf8(suffix);
    if (text.endsWith(sfx) && ParseFloatText(text.left(text.size() - sfx.size()), value) && value > 0) {
      unit = u;
      return true;
    }
  }
  return false;
}

bool ParseCounts(const QString& text, CountBits& set) {
  set = 0;
  for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
    bool ok;
    const int n = part.trimmed().toInt(&ok);
    // Each count from 0 to 4 sets its own bit: "0,2" gives bits 0 and 2, the value 5. Empty text
    // gives 0 and succeeds.
    if (!ok || n < 0 || n > 4) return false;
    set |= static_cast<CountBits>(1u << n);
  }
  return true;
}

bool ParseDecay(const QString& text, DecaySet allowed, DecaySet& set) {
  static const char* const names[NuclideIndex::DecayFilterCount] = {
      "alpha", "beta-", "beta+", "it", "sf", "alpha-only", "beta--only", "beta+-only", "it-only", "sf-only"};
  set = 0;
  for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
    int at = -1;
    for (int i = 0; i < NuclideIndex::DecayFilterCount; ++i)
      if (part.trimmed() == QLatin1String(names[i])) at = i;
    // A name's position in the table is its bit, and the bit must also be in the allowed mask. For
    // example, "alpha,sf" gives bits 0 and 4 if both are allowed.
    if (at < 0 || !(allowed & (1u << at))) return false;
    set |= static_cast<DecaySet>(1u << at);
  }
  return true;
}

int CmdFilter(const std::vector<std::string>& args) {
  // A name's position in this array is used as the SpectrumOption value and as its bit in the
  // option mask.
  static const char* const spectrumNames[SpectrumOptionCount] = {
      "total", "alpha-total", "beta-total", "gamma-total", "sf-total", "alpha-frac", "beta-frac", "gamma-frac",
      "sf-frac", "alpha-energy", "beta-energy", "gamma-energy", "alpha-yield", "beta-yield", "gamma-yield"};
  NuclideFilter filter;
  AdvancedFilter& adv = filter.Advanced();
  bool advanced = false, count = false, decayGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    if (opt == "--count") {
      count = true;
      continue;
    }
    // Every option other than --count takes a value, and no positional argument is accepted.
    static const std::set<std::string> withValue = {"--elements", "--list",   "--mass",      "--ancestors", "--daughters",
                                                    "--decay-or", "--decay-and", "--half-life", "--spectrum"};
    if (!withValue.count(opt)) return OptionError("unknown option " + opt);
    if (i + 1 >= args.size()) return OptionError(opt + " needs a value");
    const QString value = QString::fromLocal8Bit(args[++i].c_str());
    const std::string bad = opt + ": malformed value " + args[i];
    QString lo, hi;
    if (opt == "--elements") {
      ElementMask set;
      for (const QString& sym : value.split(',', Qt::SkipEmptyParts)) {
        const ChemicalElement e = NuclideIndex::RNXElementByName(sym.trimmed());
        // An unknown symbol ends the command; nothing is listed for a partly built set.
        if (e == _NoRNXElement) return OptionError(opt + ": unknown element " + sym.toStdString());
        set.Include(e);
      }
      filter.SetElementSet(set);
      filter.SetUseElementFilter(true);
    } else if (opt == "--list") {
      QString error;
      // A list file that fails to load ends the command with status 1, not the usage status 2.
      if (!filter.LoadRNXListFile(value, error)) return Error(error), 1;
    } else if (opt == "--mass") {
      bool okLo = true, okHi = true;
      if (!SplitRange(value, lo, hi)) return OptionError(bad);
      // A value that toInt cannot read still reaches the setter as 0, but the check below ends the
      // command before the filter is used.
      if (!lo.isEmpty()) adv.AMass().SetMinValue(lo.toInt(&okLo));
      if (!hi.isEmpty()) adv.AMass().SetMaxValue(hi.toInt(&okHi));
      if (!okLo || !okHi) return OptionError(bad);
      // Only the given sides are enabled: "--mass 100:" sets a minimum of 100 and no maximum.
      adv.AMass().SetMinEnabled(!lo.isEmpty());
      adv.AMass().SetMaxEnabled(!hi.isEmpty());
      advanced = true;
    } else if (opt == "--ancestors" || opt == "--daughters") {
      CountBits set;
      if (!ParseCounts(value, set)) return OptionError(bad);
      // Both kinds of filter are handled through their common CountFilter type.
      CountFilter& c = opt == "--ancestors" ? static_cast<CountFilter&>(adv.Ancestors())
                                                  : static_cast<CountFilter&>(adv.Daughters());
      c.SetCountSet(set);
      c.SetEnabled(true);
      advanced = true;
    } else if (opt == "--decay-or" || opt == "--decay-and") {
      if (decayGiven) return OptionError(opt + ": only one of --decay-or and --decay-and");
      decayGiven = true;
      const bool isAnd = opt == "--decay-and";
      DecaySet set;
      // The two operations accept different sets of categories, so a name can be valid for one and
      // rejected for the other.
      if (!ParseDecay(value, isAnd ? AndDecayCategories : OrDecayCategories, set)) return OptionError(bad);
      adv.Decay().SetOperation(isAnd ? foAnd : foOr);
      if (isAnd) adv.Decay().SetAndSet(set);
      else adv.Decay().SetOrSet(set);
      adv.Decay().SetEnabled(true);
      advanced = true;
    } else if (opt == "--half-life") {
      if (!SplitRange(value, lo, hi)) return OptionError(bad);
      HalfLifeFilter& h = adv.HalfLifeTime();
      float v;
      DurationUnit u;
      if (!lo.isEmpty()) {
        if (!ParseHalfLife(lo, v, u)) return OptionError(bad);
        h.SetMinUnits(u);
        h.SetMinValue(v);
      }
      if (!hi.isEmpty()) {
        if (!ParseHalfLife(hi, v, u)) return OptionError(bad);
        h.SetMaxUnits(u);
        h.SetMaxValue(v);
      }
      // As with --mass, an empty side disables that bound.
      h.SetMinEnabled(!lo.isEmpty());
      h.SetMaxEnabled(!hi.isEmpty());
      advanced = true;
    } else {  // --spectrum NAME=MIN:MAX
      const int eq = value.indexOf('=');
      int option = -1;
      for (int o = 0; o < SpectrumOptionCount; ++o)
        if (eq > 0 && value.left(eq) == QLatin1String(spectrumNames[o])) option = o;
      if (option < 0 || !SplitRange(value.mid(eq + 1), lo, hi)) return OptionError(bad);
      // The fraction options default to the range 0 to 1 and the others to 0 up to the largest
      // float. "gamma-frac=0.5:" gives 0.5 to 1.
      float min = 0, max = option >= soAlphaFrac && option <= soSFFrac ? 1 : std::numeric_limits<float>::max();
      if ((!lo.isEmpty() && !ParseFloatText(lo, min)) || (!hi.isEmpty() && !ParseFloatText(hi, max)))
        return OptionError(bad);
      SpectrumFilter& s = adv.Spectrum();
      s.SetMax(SpectrumOption(option), max);
      s.SetMin(SpectrumOption(option), min);
      // Each --spectrum adds its option's bit, so several of them combine; repeating a name sets
      // its bounds again.
      s.SetOptions(static_cast<SpectrumOptions>(s.Options() | (1u << option)));
      s.SetEnabled(true);
      // Read errors collected by the spectrum filter are printed, and the command goes on.
      for (const QString& e : s.TakeReadErrors()) Error(e);
      advanced = true;
    }
  }
  // The advanced filter is switched on only when at least one advanced option was given.
  if (advanced) adv.SetEnabled(true);
  const NuclideList& full = filter.FullRNXList();
  if (count) {
    std::printf("%d\n", full.Count());
    return 0;
  }
  std::string out;
  // The whole list is built into one string and written with one call.
  for (int i = 0; i < full.Count(); ++i) out += full.Strings(i).toStdString() + '\n';
  std::fputs(out.c_str(), stdout);
  return 0;
}

int RunCommand(const std::string& cmd, const std::vector<std::string>& args) {
  int rc;
  // Each command gets the arguments that follow its name.
  if (cmd == "nuclides") rc = CmdNuclides(args);
  else if (cmd == "nuclide") rc = CmdNuclide(args);
  else if (cmd == "pack") rc = CmdPack(args);
  else if (cmd == "unpack") rc = CmdUnpack(args);
  else if (cmd == "sample") rc = CmdSample(args);
  else if (cmd == "import-fgr13") rc = CmdImportFgr13(args);
  else if (cmd == "check") rc = CmdCheck(args);
  else if (cmd == "table") rc = CmdTable(args);
  else if (cmd == "dose") rc = CmdDose(args);
  else if (cmd == "radon") rc = CmdRadon(args);
  else if (cmd == "spectrum") rc = CmdSpectrum(args);
  else if (cmd == "filter") rc = CmdFilter(args);
  else rc = UsageError(QStringLiteral("unknown command ") + Arg(cmd));
  return rc;
}

}  // namespace

}  // namespace kdv

using namespace kdv;

int main(int argc, char** argv) {
  // The process is set up as the viewer's: the application object puts the C
  // library in the user's locale, so what kdv prints is what the viewer shows.
  EnsureRuntimeFolder();
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const std::string first = argv[1];
  // Help goes to stdout with status 0, unlike the missing-command case.
  if (first == "--help" || first == "-h" || first == "help") {
    std::fputs(Usage, stdout);
    return 0;
  }
  const std::string cmd = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  // The index is started before any command runs and shut down after it returns or runs out of
  // memory.
  NuclideIndex::StartUp();
  int rc;
  // An input too large for memory ends the command with a message, never an abort.
  try {
    rc = RunCommand(cmd, args);
  } catch (const std::bad_alloc&) {
    // Standard output is flushed so that everything printed before the failure precedes the
    // message.
    std::fflush(stdout);
    std::fprintf(stderr, "kdv: %s: out of memory\n", cmd.c_str());
    rc = 1;
  }
  NuclideIndex::ShutDown();
  return rc;
}
