/*
 * Lists the files of one folder that match a semicolon-separated mask, each with the platform's
 * icon. Setting the mask or the folder rebuilds the whole list through Refill, and setting the
 * same mask again does nothing.
 */
#include "controls/FileListBox.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>

namespace kdv {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
  setUniformItemSizes(true);
  setIconSize(QSize(16, 16));
  setAccessibleName(QStringLiteral("Files"));
}

void FileListBox::SetMask(const QString& mask) {
  if (mask == FMask) return;
  FMask = mask;
  Refill();
}

void FileListBox::SetDirectory(const QString& dir) {
  FDir = dir;
  Refill();
}

void FileListBox::Refill() {
  clear();
  // Clearing first means an empty or non-folder path leaves the list empty.
  if (FDir.isEmpty() || !QFileInfo(FDir).isDir()) return;
  QStringList filters;
  for (QString m : FMask.split(';', Qt::SkipEmptyParts)) {
    m = m.trimmed();
    // The platform's "*.*" stands for every file, with or without a dot.
    filters << (m == QLatin1String("*.*") ? QStringLiteral("*") : m);
  }
  // An empty mask, or one made of separators alone, lists every file.
  if (filters.isEmpty()) filters << QStringLiteral("*");
  const QDir d(FDir);
  static QFileIconProvider icons;
  // Hidden files are listed too, sorted by name regardless of case.
  for (const QFileInfo& fi : d.entryInfoList(filters, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(icons.icon(fi), fi.fileName(), this);
    item->setSizeHint(QSize(0, 18));
  }
}

}  // namespace kdv
