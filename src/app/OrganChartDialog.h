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
  // fileBase: the file dialogs' default name without extension.
  OrganChartDialog(const OrganChartData& data, const QString& fileBase, QWidget* parent = nullptr);

  void CopyImage();
  void SaveAsPng();
  void SaveAsSvg();

  OrganChartView* View = nullptr;
  QPushButton* bCopy = nullptr;
  QPushButton* bSavePng = nullptr;
  QPushButton* bSaveSvg = nullptr;
  QPushButton* bClose = nullptr;

 private:
  void Save(const QString& caption, const QString& extension, const QString& filter,
            const std::function<QByteArray()>& bytes);
  QString FFileBase;
};

}  // namespace kdv
