/*
 * Tests the tab-separated item-list format: ItemListFromText parses text into ItemListEntry
 * values, and ItemListToText writes them back with CRLF line ends. SaveItemListFile and
 * LoadItemListFile move that text to and from disk, and failures there are reported as
 * EInOutError. Item builds the expected entries, and a null argument means the field is absent, so
 * the cases can tell an empty field from a missing one.
 */
#include "settings/Exceptions.h"
#include "settings/ItemListFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// A null value or hint leaves HasValue or HasHint false. An empty string sets the flag with an
// empty field, as the "E" item in the write test shows.
ItemListEntry Item(const char* text, const char* value = nullptr, const char* hint = nullptr) {
  ItemListEntry e;
  e.Text = QString::fromUtf8(text);
  if (value) {
    e.HasValue = true;
    e.Value = QString::fromUtf8(value);
  }
  if (hint) {
    e.HasHint = true;
    e.Hint = QString::fromUtf8(hint);
  }
  return e;
}

TEST(ItemListFile, ReadsLinesWithMissingFieldsAndAnyLineEnds) {
  struct Case {
    const char* text;
    std::vector<ItemListEntry> items;
  };
  // Each case pairs raw text with the entries it must parse to. Line ends may be CRLF, LF or a
  // lone CR, and empty lines give no entry.
  const Case cases[] = {
      {"Co-60", {Item("Co-60")}},
      {"Co-60\t5.27 y", {Item("Co-60", "5.27 y")}},
      {"Co-60\t5.27 y\tCobalt", {Item("Co-60", "5.27 y", "Cobalt")}},
      {"Co-60\t\tCobalt", {Item("Co-60", nullptr, "Cobalt")}},   // empty value field: no value
      {"Co-60\t5.27 y\t", {Item("Co-60", "5.27 y")}},             // empty hint field: no hint
      {"Co-60\ta\tb\tc", {Item("Co-60", "a", "b")}},              // extra fields dropped
      {"\tvalue only", {Item("", "value only")}},                  // empty text is still an item
      {"A\r\nB\nC\rD", {Item("A"), Item("B"), Item("C"), Item("D")}},
      {"A\r\n\r\n\r\n\r\nB\r\n\r\n", {Item("A"), Item("B")}},      // blank lines of save and append
      {"", {}},
      {"\xD0\x9C\xD0\xB7\xD0\xB2\tmSv", {Item("\xD0\x9C\xD0\xB7\xD0\xB2", "mSv")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ItemListFromText(QString::fromUtf8(c.text)), c.items);
  }
}

TEST(ItemListFile, WritesOnlyTheFieldsAnItemHas) {
  const std::vector<ItemListEntry> items = {Item("A"), Item("B", "1"), Item("C", "2", "two"), Item("D", nullptr, "hint"),
                                             Item("E", "", "")};
  // A hint without a value is written right after the text. Present but empty fields keep their
  // tabs, so "E" is written as "E\t\t".
  EXPECT_EQ(ItemListToText(items), "A\r\nB\t1\r\nC\t2\ttwo\r\nD\thint\r\nE\t\t\r\n");
  // The separator argument takes the place of the tab.
  EXPECT_EQ(ItemListToText({Item("C", "2", "two")}, ";"), "C;2;two\r\n");
  // A hint without a value comes back as the value.
  EXPECT_EQ(ItemListFromText(ItemListToText({Item("D", nullptr, "hint")})), std::vector{Item("D", "hint")});
}

TEST(ItemListFile, SaveReplacesOrAppendsAndLoadReadsItBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("items.txt");
  std::vector<ItemListEntry> read = {Item("untouched")};
  // Loading a missing file returns false and leaves the caller's vector as it was.
  EXPECT_FALSE(LoadItemListFile(path, read));
  EXPECT_EQ(read, std::vector{Item("untouched")});

  SaveItemListFile(path, {Item("A", "1")});
  SaveItemListFile(path, {Item("B")});  // replaces
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A save ends the file with an extra empty line, so the single item "B" becomes "B\r\n\r\n".
  EXPECT_EQ(f.readAll(), QByteArray("B\r\n\r\n"));
  f.close();

  SaveItemListFile(path, {Item("C", "3", "three")}, "\t", true);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Appending puts blank lines between the old end and the new items. The reader skips them, so
  // the load below sees just two entries.
  EXPECT_EQ(f.readAll(), QByteArray("B\r\n\r\n\r\n\r\n\r\nC\t3\tthree\r\n\r\n"));
  f.close();
  ASSERT_TRUE(LoadItemListFile(path, read));
  EXPECT_EQ(read, (std::vector{Item("B"), Item("C", "3", "three")}));

  // Appending to a missing file writes a fresh one.
  const QString fresh = dir.filePath("fresh.txt");
  SaveItemListFile(fresh, {Item("X")}, "\t", true);
  QFile g(fresh);
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  EXPECT_EQ(g.readAll(), QByteArray("X\r\n\r\n"));
}

TEST(ItemListFile, UnwritableOrUnreadableFileRaisesInOutError) {
  QTemporaryDir dir;
  // Saving into a folder that doesn't exist throws EInOutError instead of returning a flag.
  EXPECT_THROW(SaveItemListFile(dir.filePath("no/such/folder/items.txt"), {Item("A")}), EInOutError);
  std::vector<ItemListEntry> read;
  EXPECT_THROW(LoadItemListFile(dir.path(), read), EInOutError);  // a folder is no file
}

}  // namespace

}  // namespace kdv
