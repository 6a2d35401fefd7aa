// The organ dose chart of one Materials table row pair, in a dialog that
// copies it as an image and saves it as PNG or SVG.
#pragma once

#include "dosedata/OrganChartData.h"

#include <QDialog>
#include <functional>

class QPushButton;

namespace kdv {

class OrganChartView;

class OrganChartDialog : public QDialog {
  Q_OBJECT
 public:
  // fileBase: the file dialogs' default name without extension. The dialog
  // deletes itself when closed, never under a box of its own that is still
  // open: then once that box has returned.
  OrganChartDialog(const OrganChartData& data, const QString& fileBase, QWidget* parent = nullptr);

  void CopyImage();
  void SaveAsPng();
  void SaveAsSvg();

  OrganChartView* View = nullptr;
  QPushButton* bCopy = nullptr;
  QPushButton* bSavePng = nullptr;
  QPushButton* bSaveSvg = nullptr;
  QPushButton* bClose = nullptr;

  void done(int r) override;

 private:
  void Save(const QString& caption, const QString& extension, const QString& filter,
            const std::function<QByteArray()>& bytes);
  QString FFileBase;
  int FBoxesOpen = 0;  // file dialogs and message boxes running on the stack
  bool FClosed = false;
};

}  // namespace kdv
