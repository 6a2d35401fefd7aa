// The folder browse dialog: a folder tree over the file system with, beside
// it, the files of the selected folder that match a pattern. The path editor
// opens it from its browse button.
#pragma once

#include "controls/BrowseOptions.h"
#include "controls/FileListBox.h"

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace kdv {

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
