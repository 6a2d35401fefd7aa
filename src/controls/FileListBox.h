#pragma once

#include <QListWidget>
#include <QString>

namespace kdv {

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

}  // namespace kdv
