// Every reader refuses what is no file of its kind: it must neither wait on a
// pipe nor read a device or a huge file into memory.
#include "dosedata/NuclideDoseData.h"
#include "dosedata/RadonData.h"
#include "nuclidepick/NuclideFilter.h"
#include "settings/IniFile.h"
#include "settings/ItemListFile.h"
#include "settings/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kdv {

namespace {

// The values index both KindNames and the expected array in RefusesWhatIsNoRegularFile, so a new
// kind must sit at the same position in all three.
enum Kind { kPipe, kDevZero, kFolder, kLinkLoop, kOverCap };
const char* const KindNames[] = {"named pipe", "link to /dev/zero", "folder", "link loop", "over the cap"};

// Makes path an entry of the kind; an over-cap file is sparse (no disk used).
void Make(Kind kind, const QString& path, qint64 cap) {
  const QByteArray p = QFile::encodeName(path);
  switch (kind) {
    // Opening a named pipe for reading blocks until a writer opens it, so a reader that opens
    // before checking the type would hang here.
    case kPipe: ASSERT_EQ(mkfifo(p.constData(), 0600), 0); break;
    // The link leads to a character device that never reaches its end, so a reader that reads
    // until end of file would fill memory.
    case kDevZero: ASSERT_EQ(symlink("/dev/zero", p.constData()), 0); break;
    case kFolder: ASSERT_TRUE(QDir().mkpath(path)); break;
    case kLinkLoop: {
      const QByteArray other = p + ".other";
      ASSERT_EQ(symlink(other.constData(), p.constData()), 0);
      // The first link is made while its target does not yet exist; this second link closes the
      // loop, so resolving either name fails.
      ASSERT_EQ(symlink(p.constData(), other.constData()), 0);
      break;
    }
    case kOverCap: {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // One byte over the cap: with cap 1000 the file is 1001 bytes and must be refused as too
      // large.
      ASSERT_TRUE(f.resize(cap + 1));
      break;
    }
  }
}

TEST(WholeFile, ReadsRegularFilesAndLinksToThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.txt");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("abc");
  f.close();
  // The relative target resolves against the link's own folder, so the link reaches a.txt.
  ASSERT_EQ(symlink("a.txt", QFile::encodeName(dir.filePath("link")).constData()), 0);
  for (const QString& p : {path, dir.filePath("link")}) {
    // The cap equals the file's 3 bytes, so a file exactly at the cap is read; the same file with
    // cap 2 is refused below.
    const WholeFile r = ReadWholeFile(p, 3);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.bytes, "abc");
  }
  EXPECT_EQ(ReadWholeFile(path, 2).status, WholeFile::TooLarge);
  // A missing file has its own status, distinct from NotRegularFile.
  EXPECT_EQ(ReadWholeFile(dir.filePath("none"), 10).status, WholeFile::Missing);
  const QString empty = dir.filePath("empty");
  QFile(empty).open(QIODevice::WriteOnly);
  // Zero bytes is a valid read, not a failure.
  EXPECT_TRUE(ReadWholeFile(empty, 10).ok());
}

TEST(WholeFile, RefusesWhatIsNoRegularFile) {
  // Indexed by Kind: only the over-cap file is TooLarge, while the pipe, the device link, the
  // folder and the loop are all NotRegularFile.
  const WholeFile::Status expected[] = {WholeFile::NotRegularFile, WholeFile::NotRegularFile,
                                        WholeFile::NotRegularFile, WholeFile::NotRegularFile, WholeFile::TooLarge};
  for (Kind k : {kPipe, kDevZero, kFolder, kLinkLoop, kOverCap}) {
    SCOPED_TRACE(KindNames[k]);
    QTemporaryDir dir;
    const QString path = dir.filePath("entry");
    // The same cap is passed to Make and to the read, so the over-cap entry is exactly one byte
    // too large.
    Make(k, path, 1000);
    const WholeFile r = ReadWholeFile(path, 1000);
    EXPECT_EQ(r.status, expected[k]);
    EXPECT_TRUE(r.bytes.isEmpty());
    EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
  }
}

// One row per reader: the name its file has, its cap, and what it makes of
// the entry (empty: it loaded, which no row may).
struct Reader {
  const char* Name;
  const char* FileName;
  qint64 Cap;
  // Both the folder and the path are passed because the radon reader takes a folder, not a file.
  std::function<QString(const QString& dir, const QString& path)> Read;
};

TEST(WholeFile, EveryReaderRefusesOddEntries) {
  const Reader readers[] = {
      {"dose data", "Co-60.ulz", MaxDoseDataFileSize,
       [](const QString&, const QString& path) {
         NuclideDoseData d;
         try {
           d.LoadFromFile(NuclideKey{_Co, "60"}, path);
         } catch (const Exception& e) {
           return e.Message();
         }
         return QString();
       }},
      {"radon data", "RadonData.txt", MaxRadonDataFileSize,
       [](const QString& dir, const QString&) {
         // It gets only the folder, so this row's FileName must be the name the radon reader looks
         // for there.
         const RadonData r(dir);
         return r.DataLoaded() ? QString() : r.LoadError();
       }},
      {"ini", "KelvoDataVivudo.ini", MaxIniFileSize,
       [](const QString&, const QString& path) {
         IniFile ini(path);
         const bool loaded = ini.Load();
         // Refused: read as absent and never written over.
         EXPECT_FALSE(ini.Save());
         return loaded ? QString() : ini.Refusal();
       }},
      {"item list", "items.txt", MaxListFileSize,
       [](const QString&, const QString& path) {
         std::vector<ItemListEntry> items;
         try {
           // "absent" does not contain the path, so a reader that takes an odd entry for a missing
           // one fails the name check below.
           return LoadItemListFile(path, items) ? QString() : QStringLiteral("absent");
         } catch (const Exception& e) {
           return e.Message();
         }
       }},
      {"nuclide list", "nuclides.txt", MaxListFileSize,
       [](const QString&, const QString& path) {
         NuclideFilter f;
         QString error;
         return f.LoadRNXListFile(path, error) ? QString() : error;
       }},
      {"element list", "elements.txt", MaxListFileSize,
       [](const QString&, const QString& path) {
         NuclideFilter f;
         QString error;
         return f.LoadElementListFile(path, error) ? QString() : error;
       }},
      {"nuclide index", "Index.rnx", MaxDecayDataFileSize,
       [](const QString&, const QString& path) {
         try {
           NuclideIndex::LoadFromFile(path);  // refused before the index is touched
         } catch (const std::exception& e) {
           // This reader reports through std::exception, not through Exception as the dose data
           // reader does.
           return QString::fromStdString(e.what());
         }
         return QString();
       }},
  };
  for (const Reader& reader : readers) {
    for (Kind k : {kPipe, kDevZero, kFolder, kLinkLoop, kOverCap}) {
      SCOPED_TRACE(std::string(reader.Name) + ", " + KindNames[k]);
      QTemporaryDir dir;
      const QString path = dir.filePath(QString::fromLatin1(reader.FileName));
      // Each reader's own cap, so the over-cap entry is one byte past that reader's limit.
      Make(k, path, reader.Cap);
      const QString message = reader.Read(dir.path(), path);
      // An empty message means the reader loaded the entry, which no kind may allow.
      EXPECT_FALSE(message.isEmpty());
      // Every reader names the entry and what is wrong with it.
      EXPECT_TRUE(message.contains(path)) << message.toStdString();
    }
  }
}

}  // namespace

}  // namespace kdv
