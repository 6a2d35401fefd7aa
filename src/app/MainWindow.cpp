#include "app/MainWindow.h"

#include <QTabWidget>
#include <QVBoxLayout>

const char* const AppTitle = "Vezadozera Vuvod / Kelvo Data Vivudo";

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromLatin1(AppTitle));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  setFont(f);
  resize(1008, 729);
  setMinimumSize(1008, 729);

  pcMain = new QTabWidget(this);
  pcMain->setObjectName(QStringLiteral("pcMain"));
  tsDoses = new QWidget;
  tsDoses->setObjectName(QStringLiteral("tsDoses"));
  tsRadon = new QWidget;
  tsRadon->setObjectName(QStringLiteral("tsRadon"));
  pcMain->addTab(tsDoses, QStringLiteral("   Dose per Intake   "));
  pcMain->addTab(tsRadon, QStringLiteral("   Radon   "));

  pcDose = new QTabWidget(tsDoses);
  pcDose->setObjectName(QStringLiteral("pcDose"));
  tsMixture = new QWidget;
  tsMixture->setObjectName(QStringLiteral("tsMixture"));
  tsDPUI = new QWidget;
  tsDPUI->setObjectName(QStringLiteral("tsDPUI"));
  pcDose->addTab(tsMixture, QStringLiteral("Radionuclides"));
  pcDose->addTab(tsDPUI, QStringLiteral("Materials"));
  auto* doseLayout = new QVBoxLayout(tsDoses);
  doseLayout->setContentsMargins(2, 2, 2, 2);
  doseLayout->addWidget(pcDose);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pcMain);

  // "Radionuclides" is the page shown first inside "Dose per Intake".
  pcMain->setCurrentWidget(tsDoses);
  pcDose->setCurrentWidget(tsMixture);
}
