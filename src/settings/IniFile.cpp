/*
 * Holds an ini file in memory as a list of sections, each a list of lines that keeps its raw text,
 * so comments and unknown lines survive a rewrite. Parse builds that list from text, Load feeds it
 * the file's bytes as UTF-8 without a byte order mark, and the Read and Write methods look lines
 * up by section and key regardless of case. Text rebuilds the file from the lines, and Save writes
 * it unless Load recorded a refusal.
 */
#include "settings/IniFile.h"

#include "settings/WholeFile.h"

#include <QtGlobal>
#include <QStringList>

namespace kdv {

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString Unquote(const QString& v) {
  // Strips one pair of matching outer quotes: "a" reads as a, while 'a" stays as written.
  if (v.size() >= 2 && ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
    return v.mid(1, v.size() - 2);
  return v;
}

// Values that would not read back as written get quotes.
QString Quote(const QString& v) {
  // Parse trims values and strips outer quotes, so " x" is written as "\" x\"" and a value
  // starting with a quote gets a second pair that Unquote removes again.
  if (v != v.trimmed() || v.startsWith('"') || v.startsWith('\'')) return '"' + v + '"';
  return v;
}

}  // namespace

bool IniFile::Load() {
  // Resets to an empty file first, so a failed load leaves no stale sections behind.
  Parse(QString());
  FRefusal.clear();
  WholeFile file = ReadWholeFile(FFileName, MaxIniFileSize);
  if (!file.ok()) {
    // A missing file is not a refusal, so Save may still create it.
    if (file.status != WholeFile::Missing) {
      FRefusal = file.error;
      qWarning("Settings file ignored: %s", qUtf8Printable(file.error));
    }
    return false;
  }
  QByteArray& bytes = file.bytes;
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  Parse(QString::fromUtf8(bytes));
  return true;
}

void IniFile::Parse(const QString& text) {
  FSections.clear();
  FSections.push_back({QString(), {}});  // lines before the first header
  const QStringList lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    QString raw = lines[i];
    if (raw.endsWith('\r')) raw.chop(1);
    // Skips the empty piece that follows a final line break, so Text does not grow a blank line on
    // every round trip.
    if (i == lines.size() - 1 && raw.isEmpty()) break;
    const QString t = raw.trimmed();
    if (t.startsWith('[') && t.contains(']')) {
      // Header lines are not kept as lines: Text writes them back as "[Name]", dropping blanks
      // inside the brackets and anything after "]".
      FSections.push_back({t.mid(1, t.indexOf(']') - 1).trimmed(), {}});
      continue;
    }
    Line line{raw, QString(), QString()};
    const int eq = t.indexOf('=');
    // An "=" at the first position, or a line starting with ";" or "#", leaves the line without a
    // key, kept only as raw text.
    if (eq > 0 && !t.startsWith(';') && !t.startsWith('#')) {
      line.Key = t.left(eq).trimmed();
      line.Value = Unquote(t.mid(eq + 1).trimmed());
    }
    FSections.back().Lines.push_back(line);
  }
}

QString IniFile::Text() const {
  QString out;
  for (const Section& s : FSections) {
    if (!s.Name.isEmpty()) out += '[' + s.Name + "]\n";
    for (const Line& l : s.Lines) out += l.Raw + '\n';
  }
  return out;
}

bool IniFile::Save(QString* error) const {
  QString why;
  // What was refused is not ours to replace.
  if (!FRefusal.isEmpty()) why = FRefusal;
  else if (WriteWholeFile(FFileName, Text().toUtf8(), why)) return true;
  if (error) *error = why;
  return false;
}

const IniFile::Line* IniFile::FindLine(const QString& section, const QString& key) const {
  for (const Section& s : FSections) {
    // Sections with repeated names are all searched in order, so the first matching key wins.
    if (!SameName(s.Name, section)) continue;
    for (const Line& l : s.Lines)
      if (!l.Key.isEmpty() && SameName(l.Key, key)) return &l;
  }
  return nullptr;
}

IniFile::Section* IniFile::FindSection(const QString& name) {
  for (Section& s : FSections)
    if (!s.Name.isEmpty() && SameName(s.Name, name)) return &s;
  return nullptr;
}

bool IniFile::HasKey(const QString& section, const QString& key) const { return FindLine(section, key); }

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const Line* l = FindLine(section, key);
  return l ? l->Value : def;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const Line* l = FindLine(section, key);
  if (!l) return def;
  bool ok = false;
  // Reads base 10 only; text that fails to convert gives the default.
  const int v = l->Value.trimmed().toInt(&ok, 10);
  return ok ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  // Line breaks would split the value across lines and make the file read back differently, so
  // such values are refused.
  if (value.contains('\n') || value.contains('\r')) return false;
  const QString raw = key + '=' + Quote(value);
  Section* s = FindSection(section);
  if (!s) {
    // A blank line between sections, as people write them.
    Section& last = FSections.back();
    // A new section goes at the end, after a blank line unless the file already ends with one.
    if (!last.Lines.empty() && !last.Lines.back().Raw.trimmed().isEmpty()) last.Lines.push_back({QString(), {}, {}});
    FSections.push_back({section, {}});
    s = &FSections.back();
  }
  for (Line& l : s->Lines) {
    if (!l.Key.isEmpty() && SameName(l.Key, key)) {
      // An existing key's whole line is replaced, so the old spelling and any trailing text on it
      // are gone; the stored value is the unquoted one.
      l = {raw, key, value};
      return true;
    }
  }
  // New keys go after the section's last key, before trailing blank lines.
  auto at = s->Lines.end();
  while (at != s->Lines.begin() && (at - 1)->Key.isEmpty() && (at - 1)->Raw.trimmed().isEmpty()) --at;
  s->Lines.insert(at, {raw, key, value});
  return true;
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace kdv
