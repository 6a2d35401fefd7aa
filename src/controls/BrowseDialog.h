// The folder browse dialog: a folder tree over the file system with, beside
// it, the files of the selected folder that match a pattern. The path editor
// opens it from its browse button.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QString>
#include <cstdint>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace kdv {

// Roots of the folder tree: the platform's special folders. Those without a
// file-system place here start at the file-system root.
enum BrowseRootKind : uint8_t {
  csidlDesktop, csidlExtendedDesktop, csidlInternet, csidlPrograms, csidlControls, csidlPrinters,
  csidlPersonal, csidlFavorites, csidlStartup, csidlRecent, csidlSendTo, csidlBitBucket,
  csidlStartMenu, csidlDesktopDirectory, csidlDrives, csidlNetwork, csidlNetHood, csidlFonts,
  csidlTemplates, csidlCommonStartMenu, csidlCommonPrograms, csidlCommonStartup,
  csidlCommonDesktopDirectory, csidlAppData, csidlPrintHood, csidlAltStartup, csidlCommonAltStartup,
  csidlCommonFavorites, csidlInternetCache, csidlCookies, csidlHistory
};
// Scoped: the grid's sort type has an stNone of its own.
enum class FileListShowType : uint8_t { stNone, stFileListBox, stViewFilesInTree };
enum IndexPosition : uint8_t { po_Designed, po_ScreenCenter, po_MainFormCenter, po_OwnerFormCenter };

struct BrowseOptions {
  BrowseRootKind BrowseRoot = csidlDrives;
  QString Button_CancelCaption, Button_OKCaption;  // empty: "Cancel", "OK"
  bool Button_OK_State_Check = true;               // OK only while the file list has files
  int ButtonsHeight = 23, ButtonsWidth = 75;
  int ButtonsVertIndentFromLists = 20;
  QString LabelCaption;
  int LabelLeft = 20, LabelTop = 10;
  int FileListBoxHorzIndent = 10;
  QString FileListBoxMask = QStringLiteral("*.*");
  FileListShowType FileListBoxShowType = FileListShowType::stFileListBox;
  int FileListBoxWidth = 200;
  QString RootPath;
  QString StartPath;
  int TreeViewAndFileListBoxHeight = 400;
  int TreeViewLeft = 20, TreeViewTop = 30, TreeViewWidth = 300;
  QString WindowCaption;  // empty: "Browse for Folder"
  int WindowLeft = 10, WindowTop = 10;
  IndexPosition WindowPosition = po_ScreenCenter;
  bool operator==(const BrowseOptions&) const = default;
};

// The files of one folder that match a pattern ("*.ulz"; several joined by
// ';'; "*.*" means every file), each with its icon.
class FileListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit FileListBox(QWidget* parent = nullptr);
  QString Mask() const { return FMask; }
  void SetMask(const QString& mask);
  QString Directory() const { return FDir; }
  // An empty or missing folder empties the list.
  void SetDirectory(const QString& dir);
  int FileCount() const { return count(); }

 private:
  void Refill();
  QString FMask = QStringLiteral("*.*");
  QString FDir;
};

class BrowseDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BrowseDialog(QWidget* parent = nullptr);

  BrowseOptions Options;
  void AssignBrowseDlgOptions(const BrowseOptions& o) { Options = o; }
  // Shows the dialog modally; on OK BrowseDir holds the chosen folder.
  bool Execute();
  QString BrowseDir;
  bool BrowseOK = false;

  // Lays the dialog out from Options and selects the start folder; Execute
  // does it first.
  void Prepare();
  // The folder the tree starts from.
  static QString RootFolder(const BrowseOptions& o);
  bool SelectFolder(const QString& path);
  // The selected item's path when it is an existing folder, else empty.
  QString SelectedFolder() const;

  QTreeView* Tree() const { return FTree; }
  FileListBox* FileList() const { return FFiles; }
  QPushButton* OKButton() const { return FOK; }
  QPushButton* CancelButton() const { return FCancel; }
  QLabel* Label() const { return FLabel; }

 private:
  void SelectionChanged();
  void Place();

  QFileSystemModel* FModel;
  QTreeView* FTree;
  FileListBox* FFiles;
  QPushButton *FOK, *FCancel;
  QLabel* FLabel;
};

}  // namespace kdv
