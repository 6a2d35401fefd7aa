// A small ini file of our own: sections and keys keep their order and spelling
// (no section is special, nothing is sorted), look-ups ignore letter case, and
// values are stored as UTF-8 text. Saving replaces the file in one step (in
// a read-only folder it rewrites the file in place).
#pragma once

#include <QString>
#include <vector>

namespace kdv {

class IniFile {
 public:
  explicit IniFile(QString fileName) : FFileName(std::move(fileName)) { Parse(QString()); }

  const QString& FileName() const { return FFileName; }
  // Reads the file if it exists; a missing or unreadable file reads as empty.
  // A file that is there but refused (not a regular file, too large) is
  // reported with a warning and never written over by Save.
  bool Load();
  const QString& Refusal() const { return FRefusal; }
  // Parses ini text (used by Load and by tests).
  void Parse(const QString& text);
  QString Text() const;
  // Writes through a temporary file renamed over the old one, never in place:
  // on any failure the old file stays whole and error (when given) says why.
  bool Save(QString* error = nullptr) const;

  bool HasKey(const QString& section, const QString& key) const;
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // Decimal integers with an optional sign; anything else gives the default.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  // Any non-zero integer is true.
  bool ReadBool(const QString& section, const QString& key, bool def) const;

  // Updates the key in place or appends it to its section (created if missing).
  // A value that holds a line break cannot be stored and is refused.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);

 private:
  struct Line {
    QString Raw;      // the line as read, kept for comments and unknown text
    QString Key;      // empty for lines that are not key=value
    QString Value;
  };
  struct Section {
    QString Name;     // empty for lines before the first section header
    std::vector<Line> Lines;
  };
  const Line* FindLine(const QString& section, const QString& key) const;
  Section* FindSection(const QString& name);

  QString FFileName;
  QString FRefusal;
  std::vector<Section> FSections;
};

}  // namespace kdv
