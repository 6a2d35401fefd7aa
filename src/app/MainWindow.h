// The main window: the page tabs of the viewer.
#pragma once

#include <QWidget>

class QTabWidget;

extern const char* const AppTitle;

class TMainForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);

  QTabWidget* pcMain = nullptr;
  QTabWidget* pcDose = nullptr;
  QWidget* tsDoses = nullptr;
  QWidget* tsMixture = nullptr;
  QWidget* tsDPUI = nullptr;
  QWidget* tsRadon = nullptr;
  bool IsFormActivated = false;
};
