// What the folder browse dialog shows and where it starts.
#pragma once

#include <QString>
#include <cstdint>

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

}  // namespace kdv
