/*
 * Converts item lists to and from their line-per-item text, and loads or saves them as whole UTF-8
 * files. ItemListToText and ItemListFromText do the text side. SaveItemListFile and
 * LoadItemListFile wrap them around ReadWholeFile and WriteWholeFile, capped at MaxListFileSize,
 * and turn a read or write failure into EInOutError.
 */
#include "settings/ItemListFile.h"

#include "settings/Exceptions.h"
#include "settings/PlainText.h"
#include "settings/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace kdv {

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

QString ItemListToText(const std::vector<ItemListEntry>& items, const QString& ADelim) {
  QString out;
  for (const ItemListEntry& e : items) {
    out += e.Text;
    // Value and hint are each written only when their flag is set, so an item with only a hint
    // gives "text<ADelim>hint", the same shape as an item with only a value.
    if (e.HasValue) out += ADelim + e.Value;
    if (e.HasHint) out += ADelim + e.Hint;
    out += CRLF;
  }
  return out;
}

std::vector<ItemListEntry> ItemListFromText(const QString& text) {
  std::vector<ItemListEntry> items;
  for (const QString& line : SplitLines(text)) {
    // The writer ends a file with a blank line and separates appended lists by
    // blank lines: none of them is an item.
    if (line.isEmpty()) continue;
    // Fields are split on tab only, whatever ADelim was used to write. For "a\t\th" the fields are
    // "a", "" and "h", so the item gets a hint but no value.
    const QStringList fields = line.split(QLatin1Char('\t'));
    ItemListEntry e;
    e.Text = fields.value(0);
    if (!fields.value(1).isEmpty()) {
      e.HasValue = true;
      e.Value = fields.value(1);
    }
    if (!fields.value(2).isEmpty()) {
      e.HasHint = true;
      e.Hint = fields.value(2);
    }
    items.push_back(std::move(e));
  }
  return items;
}

void SaveItemListFile(const QString& AFileName, const std::vector<ItemListEntry>& items, const QString& ADelim,
                      bool AppendIfExists) {
  // Appending rewrites the whole file too: a failed save never leaves it half-written.
  QByteArray bytes;
  if (AppendIfExists && QFileInfo::exists(AFileName)) {
    const WholeFile old = ReadWholeFile(AFileName, MaxListFileSize);
    if (!old.ok()) throw EInOutError(old.error);
    // The old bytes are kept as read. The blank lines from the three line ends are skipped by
    // ItemListFromText, so the file reads back as the old items followed by the new ones.
    bytes = old.bytes + (CRLF + CRLF + CRLF).toUtf8();
  }
  // For one item "a" with value "1" this writes "a\t1\r\n\r\n".
  bytes += (ItemListToText(items, ADelim) + CRLF).toUtf8();
  QString error;
  if (!WriteWholeFile(AFileName, bytes, error)) throw EInOutError(error);
}

bool LoadItemListFile(const QString& FileName, std::vector<ItemListEntry>& items) {
  const WholeFile file = ReadWholeFile(FileName, MaxListFileSize);
  // A missing file is not an error here, unlike any other read failure.
  if (file.status == WholeFile::Missing) return false;
  if (!file.ok()) throw EInOutError(file.error);
  items = ItemListFromText(QString::fromUtf8(file.bytes));
  return true;
}

}  // namespace kdv
