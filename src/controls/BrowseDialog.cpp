/*
 * Builds and runs the folder-browse dialog: a file-system tree showing names only, a file list
 * beside it, a caption label and OK/Cancel buttons. Execute runs Prepare, and then the modal loop.
 * Prepare applies the captions from Options, sets the tree's filter and root, lays the widgets out
 * through Place and selects the start folder. Every change of the tree's current item goes through
 * SelectionChanged, which refreshes the file list and decides whether OK is enabled. When the
 * dialog closes, SelectedFolder is read again, so BrowseDir holds only an existing, selected
 * folder.
 */
#include "controls/BrowseDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>

namespace kdv {

BrowseDialog::BrowseDialog(QWidget* parent) : QDialog(parent) {
  FModel = new QFileSystemModel(this);
  FModel->setReadOnly(true);
  FTree = new QTreeView(this);
  FTree->setModel(FModel);
  FTree->setHeaderHidden(true);
  // Every column after the name column is hidden, so the tree lists bare folder names.
  for (int c = 1; c < FModel->columnCount(); ++c) FTree->hideColumn(c);
  FTree->setAccessibleName(QStringLiteral("Folders"));
  FFiles = new FileListBox(this);
  FLabel = new QLabel(this);
  FLabel->setBuddy(FTree);
  FOK = new QPushButton(this);
  FCancel = new QPushButton(this);
  FOK->setDefault(true);
  connect(FOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The connection is made after setModel because setModel gives the tree its selection model;
  // connecting earlier would watch a model the tree no longer uses.
  connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SelectionChanged(); });
}

// An explicit RootPath wins when it names an existing folder, and it comes back cleaned. Otherwise
// the kind picks a standard location, falling back to home or the file-system root when that
// location is missing. Every kind the switch does not list, including the default csidlDrives,
// starts at the file-system root.
QString BrowseDialog::RootFolder(const BrowseOptions& o) {
  if (!o.RootPath.isEmpty() && QFileInfo(o.RootPath).isDir()) return QDir::cleanPath(o.RootPath);
  switch (o.BrowseRoot) {
    case csidlPersonal:
      return QDir::homePath();
    case csidlDesktopDirectory: {
      const QString d = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
      return QFileInfo(d).isDir() ? d : QDir::homePath();
    }
    case csidlFonts: {
      // The first font location that exists as a folder is used.
      const QStringList l = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
      for (const QString& d : l)
        if (QFileInfo(d).isDir()) return d;
      return QDir::rootPath();
    }
    case csidlAppData: {
      const QString d = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
      return QFileInfo(d).isDir() ? d : QDir::homePath();
    }
    default:
      return QDir::rootPath();
  }
}

void BrowseDialog::Prepare() {
  const BrowseOptions& o = Options;
  setWindowTitle(o.WindowCaption.isEmpty() ? QStringLiteral("Browse for Folder") : o.WindowCaption);
  FOK->setText(o.Button_OKCaption.isEmpty() ? QStringLiteral("OK") : o.Button_OKCaption);
  FCancel->setText(o.Button_CancelCaption.isEmpty() ? QStringLiteral("Cancel") : o.Button_CancelCaption);
  FLabel->setText(o.LabelCaption);
  FLabel->setVisible(!o.LabelCaption.isEmpty());

  // Files join the filter only in stViewFilesInTree, where they show up in the tree itself rather
  // than in the separate list.
  QDir::Filters f = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives;
  if (o.FileListBoxShowType == FileListShowType::stViewFilesInTree) f |= QDir::Files;
  FModel->setFilter(f);
  const QString root = RootFolder(o);
  // setRootPath returns the model index of the root, which then becomes the tree's top item.
  FTree->setRootIndex(FModel->setRootPath(root));
  FFiles->setVisible(o.FileListBoxShowType == FileListShowType::stFileListBox);
  FFiles->SetMask(o.FileListBoxMask);
  // This repeats RootFolder's first test, so the file list opens on the root only when an explicit
  // root was honoured; otherwise it stays empty until a folder is selected.
  const bool rootGiven = !o.RootPath.isEmpty() && QFileInfo(o.RootPath).isDir();
  FFiles->SetDirectory(rootGiven ? root : QString());
  Place();

  // The start folder only inside the root, when a root folder is given.
  bool selected = false;
  if (!o.StartPath.isEmpty() && QFileInfo(o.StartPath).isDir()) {
    const QString start = QDir::cleanPath(QFileInfo(o.StartPath).absoluteFilePath());
    // The prefix gets a trailing '/', so with root "/data" the start "/data2" counts as outside
    // while "/data/x" counts as inside; a root of "/" already ends in '/'.
    const bool inside = !rootGiven || start == root || start.startsWith(root.endsWith('/') ? root : root + '/');
    if (inside) selected = SelectFolder(start);
  }
  // Without a selected start folder, both the current index and the selection are cleared, so
  // SelectedFolder gives empty and OK starts disabled.
  if (!selected) {
    FTree->selectionModel()->clearCurrentIndex();
    FTree->clearSelection();
  }
  // Called directly because the selection may not have changed, and then currentChanged would not
  // fire.
  SelectionChanged();
}

void BrowseDialog::Place() {
  const BrowseOptions& o = Options;
  // With the defaults the width is 2*20+300 = 340, plus 10+200 for the file list, giving 550; the
  // height is 30+400+20+23+20 = 493.
  int w = 2 * o.TreeViewLeft + o.TreeViewWidth;
  if (o.FileListBoxShowType == FileListShowType::stFileListBox) w += o.FileListBoxHorzIndent + o.FileListBoxWidth;
  const int h = o.TreeViewTop + o.TreeViewAndFileListBoxHeight + o.ButtonsVertIndentFromLists + o.ButtonsHeight + 20;
  setFixedSize(w, h);
  FTree->setGeometry(o.TreeViewLeft, o.TreeViewTop, o.TreeViewWidth, o.TreeViewAndFileListBoxHeight);
  FFiles->setGeometry(o.TreeViewLeft + o.TreeViewWidth + o.FileListBoxHorzIndent, o.TreeViewTop, o.FileListBoxWidth,
                      o.TreeViewAndFileListBoxHeight);
  const int by = o.TreeViewTop + o.TreeViewAndFileListBoxHeight + o.ButtonsVertIndentFromLists;
  // Defaults: g = (550-150+20)/3 = 140, so OK sits at x 140 and Cancel at 550-140-75 = 335.
  const int g = (w - 2 * o.ButtonsWidth + 20) / 3;
  FOK->setGeometry(g, by, o.ButtonsWidth, o.ButtonsHeight);
  FCancel->setGeometry(w - g - o.ButtonsWidth, by, o.ButtonsWidth, o.ButtonsHeight);
  FLabel->move(o.LabelLeft, o.LabelTop);
  FLabel->adjustSize();

  QRect area;
  // po_Designed moves and returns. The other cases look for an area to centre on; if none is found
  // (no screen, no visible main window, no parent), the area stays invalid and the designed
  // position is used.
  switch (o.WindowPosition) {
    case po_Designed:
      move(o.WindowLeft, o.WindowTop);
      return;
    case po_ScreenCenter:
      if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) area = s->availableGeometry();
      break;
    case po_MainFormCenter:
      // The first visible QMainWindow among the top-level widgets is the one centred on.
      for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible()) {
          area = top->frameGeometry();
          break;
        }
      break;
    case po_OwnerFormCenter:
      if (parentWidget()) area = parentWidget()->window()->frameGeometry();
      break;
  }
  if (area.isValid()) move(area.center() - QPoint(w / 2, h / 2));
  else move(o.WindowLeft, o.WindowTop);
}

// Fails when the model has no index for the path. Otherwise it makes the folder current, which
// reaches SelectionChanged through the constructor's connection, and scrolls it into view.
bool BrowseDialog::SelectFolder(const QString& path) {
  const QModelIndex idx = FModel->index(path);
  if (!idx.isValid()) return false;
  FTree->setCurrentIndex(idx);
  FTree->scrollTo(idx);
  return true;
}

QString BrowseDialog::SelectedFolder() const {
  const QModelIndex idx = FTree->currentIndex();
  // Both tests are needed: Prepare clears the selection, and a current index alone does not count.
  // In tree-files mode a selected file yields empty too, which keeps OK disabled.
  if (!idx.isValid() || !FTree->selectionModel()->isSelected(idx)) return QString();
  const QString p = FModel->filePath(idx);
  return QFileInfo(p).isDir() ? p : QString();
}

void BrowseDialog::SelectionChanged() {
  const QString dir = SelectedFolder();
  if (Options.FileListBoxShowType == FileListShowType::stFileListBox) FFiles->SetDirectory(dir);
  bool ok = !dir.isEmpty();
  // With the check on and the file list shown, OK also needs at least one file matching the mask
  // in the selected folder.
  if (ok && Options.Button_OK_State_Check && Options.FileListBoxShowType == FileListShowType::stFileListBox) ok = FFiles->FileCount() > 0;
  FOK->setEnabled(ok);
}

bool BrowseDialog::Execute() {
  Prepare();
  // BrowseOK is false after Cancel, and also after OK with nothing selected; BrowseDir is empty
  // whenever BrowseOK is false.
  BrowseOK = exec() == QDialog::Accepted;
  BrowseDir = BrowseOK ? SelectedFolder() : QString();
  if (BrowseDir.isEmpty()) BrowseOK = false;
  return BrowseOK;
}

}  // namespace kdv
