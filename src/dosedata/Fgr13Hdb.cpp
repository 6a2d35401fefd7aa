/*
 * Turns the bytes of the inhalation HDB file into an Fgr13Table. The two header lines are checked
 * and supply the value columns. Each L line then becomes a record, and an H line directly below it
 * fills that record's high values. Every check throws a Failure carrying its line; the single
 * catch in ParseFgr13Hdb turns it into a message and empties the records, so a caller gets either
 * a whole table or none.
 */
#include "dosedata/Fgr13Hdb.h"

#include <charconv>
#include <cmath>

namespace kdv {

const char* const Fgr13HdbFormat = "(a7,i5,f5.0,2(1x,a1),e8.0,i2,1x,a1,33e10.0)";

namespace {

// Value column c starts at 33 + 10c; with 33 columns an L line is 33 + 330 = 363 characters long.
constexpr int ValuesAt = 33;     // 0-based column of the first value
constexpr int FlagAt = 32;       // "L" or "H"
// An H line must reach the end of these: 33 + 310 = 343 characters.
constexpr int OrganFields = 31;  // the values an H line holds

struct Failure {
  int line;
  QString message;
};

// A start past the line's end gives an empty field, which Number then reports as blank.
QByteArray Field(const QByteArray& line, int from, int width) { return line.mid(from, width).trimmed(); }

double Number(const QByteArray& text, int line, const QString& what) {
  if (text.isEmpty()) throw Failure{line, QStringLiteral("%1 is blank").arg(what)};
  double v = 0;
  const char* end = text.constData() + text.size();
  // The parse must consume the whole field, so "1.2E-5x" is refused; from_chars also accepts "inf"
  // and "nan", which the isfinite test rejects.
  const auto r = std::from_chars(text.constData(), end, v);
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
    throw Failure{line, QStringLiteral("%1: \"%2\" is not a number").arg(what, QString::fromLatin1(text))};
  if (v < 0) throw Failure{line, QStringLiteral("%1: %2 is negative").arg(what, QString::fromLatin1(text))};
  return v;
}

}  // namespace

bool ParseFgr13Hdb(const QByteArray& bytes, const QString& fileName, Fgr13Table& out, QString& error) {
  // Reset first, so a failure never leaves records from an earlier table in out.
  out = Fgr13Table{};
  out.fileName = fileName;
  out.kind = Fgr13Kind::InhalationHdb;
  try {
    QList<QByteArray> lines = bytes.split('\n');
    // A final newline leaves an empty last piece; dropping it keeps the line count equal to the
    // file's lines.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines)
      if (l.endsWith('\r')) l.chop(1);
    if (lines.isEmpty() || !lines[0].startsWith("Inhalation Dose Coefficients") ||
        !lines[0].contains(QByteArray("Format ") + Fgr13HdbFormat))
      throw Failure{1, QStringLiteral("not the header of FGR13INH.HDB: the format %1 expected")
                           .arg(QLatin1String(Fgr13HdbFormat))};
    if (lines.size() < 2 || !lines[1].startsWith("Nuclide"))
      throw Failure{2, QStringLiteral("a line of column names expected")};
    // Nuclide, Age, AMAD and Class/f1 come before the value columns.
    const QList<QByteArray> names = lines[1].simplified().split(' ');
    // Nuclide, Age, AMAD and Class/f1 are the four fixed names; a "|" ends the value names.
    for (int i = 4; i < names.size() && names[i] != "|"; ++i) out.columns << QString::fromLatin1(names[i]);
    if (out.columns.size() != OrganFields + 2 || out.columns[OrganFields] != QLatin1String("h_Rem") ||
        out.columns.back() != QLatin1String("e_50"))
      throw Failure{2, QStringLiteral("%1 organ columns, h_Rem and e_50 expected").arg(OrganFields)};
    const int n = static_cast<int>(out.columns.size());
    const int end = ValuesAt + 10 * n;

    // ln is 1-based, the number the messages show.
    for (int ln = 3; ln <= lines.size(); ++ln) {
      QByteArray l = lines[ln - 1];
      if (l.trimmed().isEmpty()) continue;
      // An H line is padded to a "|" in the last column.
      if (l.size() == end && l.back() == '|') l.back() = ' ';
      const char flag = l.size() > FlagAt ? l[FlagAt] : ' ';
      if (flag == 'H') {
        if (!l.left(FlagAt).trimmed().isEmpty())
          throw Failure{ln, QStringLiteral("an H line has columns 1 to 32 blank")};
        // The previous line must be an L record that still has no high part, so a blank line in
        // between or a second H line is refused.
        if (out.records.empty() || out.records.back().line != ln - 1 || !out.records.back().high.empty())
          throw Failure{ln, QStringLiteral("an H line without its L line")};
        if (l.size() < ValuesAt + 10 * OrganFields) throw Failure{ln, QStringLiteral("the line is cut short")};
        // Entries past the organs stay 0, since an H line leaves h_Rem and e_50 blank.
        std::vector<double> high(n, 0.0);
        for (int c = 0; c < n; ++c) {
          const QByteArray text = Field(l, ValuesAt + 10 * c, 10);
          if (c < OrganFields) high[c] = Number(text, ln, QStringLiteral("column %1").arg(out.columns[c]));
          else if (!text.isEmpty())
            throw Failure{ln, QStringLiteral("column %1: an H line leaves it blank, not \"%2\"")
                                  .arg(out.columns[c], QString::fromLatin1(text))};
        }
        out.records.back().high = std::move(high);
        continue;
      }
      if (flag != 'L') throw Failure{ln, QStringLiteral("column 33: L or H expected")};
      if (l.size() < end) throw Failure{ln, QStringLiteral("the line is cut short")};
      Fgr13Record r;
      r.line = ln;
      r.nuclide = QString::fromLatin1(l.left(7).trimmed());
      if (r.nuclide.isEmpty()) throw Failure{ln, QStringLiteral("no nuclide in columns 1 to 7")};
      const QByteArray age = Field(l, 7, 5);
      r.ageDays = static_cast<int>(Number(age, ln, QStringLiteral("age")));
      // The age must be a whole number: "365.5" truncates to 365, a valid group, but differs from
      // 365.5 and is refused.
      if (Fgr13AgeGroup(r.ageDays) < 0 || r.ageDays != age.toDouble())
        throw Failure{ln, QStringLiteral("age %1 days: one of 100, 365, 1825, 3650, 5475, 7300, 9125 expected")
                              .arg(QString::fromLatin1(age))};
      r.amad = static_cast<float>(Number(Field(l, 12, 5), ln, QStringLiteral("AMAD")));
      // The size check above guarantees that column 19 exists.
      r.absorption = l[18];
      if (r.absorption == ' ') throw Failure{ln, QStringLiteral("no class in column 19")};
      r.f1 = static_cast<float>(Number(Field(l, 21, 8), ln, QStringLiteral("f1")));
      const QByteArray count = Field(l, 29, 2);
      bool countOk = false;
      // The count is only validated; it is not stored in the record.
      count.toInt(&countOk);
      if (!countOk) throw Failure{ln, QStringLiteral("count \"%1\" is not a number").arg(QString::fromLatin1(count))};
      r.low.resize(n);
      for (int c = 0; c < n; ++c)
        r.low[c] = Number(Field(l, ValuesAt + 10 * c, 10), ln, QStringLiteral("column %1").arg(out.columns[c]));
      out.records.push_back(std::move(r));
    }
    if (out.records.empty()) throw Failure{static_cast<int>(lines.size()), QStringLiteral("no records")};
  } catch (const Failure& f) {
    out.records.clear();
    error = QStringLiteral("%1, line %2: %3").arg(fileName).arg(f.line).arg(f.message);
    return false;
  }
  return true;
}

}  // namespace kdv
