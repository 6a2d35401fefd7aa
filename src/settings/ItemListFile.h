// Item list text files of the list controls: one item per line, its text,
// then optionally a tab and a value, then optionally a tab and a hint.
#pragma once

#include <QString>
#include <vector>

namespace kdv {

struct ItemListEntry {
  QString Text;
  // An item without a value or hint object writes no field for it; an empty
  // field read back gives no object.
  bool HasValue = false, HasHint = false;
  QString Value, Hint;
  bool operator==(const ItemListEntry&) const = default;
};

// One line per item, each ended by CR LF: the text, then ADelim and the value
// when the item has one, then ADelim and the hint when it has one.
QString ItemListToText(const std::vector<ItemListEntry>& items, const QString& ADelim = QStringLiteral("\t"));

// Any line ends. The text up to the first tab is the item; the next field,
// when not empty, its value; the next, when not empty, its hint. Fields after
// the third and empty lines are ignored. An item written with a hint but no value has its
// hint in the second field, so it reads back as a value.
std::vector<ItemListEntry> ItemListFromText(const QString& text);

// Writes ItemListToText followed by one more line end (UTF-8). With
// AppendIfExists and the file present, appends after three line ends, else
// replaces the file. A file that cannot be written raises EInOutError.
void SaveItemListFile(const QString& AFileName, const std::vector<ItemListEntry>& items,
                      const QString& ADelim = QStringLiteral("\t"), bool AppendIfExists = false);

// False, and items untouched, when the file is missing; a file that exists
// but cannot be read raises EInOutError.
bool LoadItemListFile(const QString& FileName, std::vector<ItemListEntry>& items);

}  // namespace kdv
