// The main window's pages on a folder of sample files, with the texts the
// core prints for the same choices (`kdv table`, `kdv radon`) to compare
// against what the pages copy.
#pragma once

#include "app/MainWindow.h"
#include "app/MaterialsPage.h"
#include "app/RadonCaptionLabel.h"
#include "app/RadonPage.h"
#include "controls/CheckListBox.h"
#include "controls/UnitComboBox.h"
#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/DoseTables.h"
#include "dosedata/MixtureList.h"
#include "dosedata/RadonData.h"
#include "dosedata/SampleData.h"
#include "grid/widgets/GridView.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"
#include "support/AccessibleTable.h"
#include "support/ViewerFolder.h"
#include "text/widgets/ColorRadioButton.h"
#include "text/widgets/EffectRadioGroup.h"
#include "text/widgets/GroupBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <clocale>
#include <gtest/gtest.h>

namespace kdv {

class Pages : public ViewerFolderTest {
 protected:
  void SetUp() override {
    ViewerFolderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteSamples();
  }
  // The text `kdv table` prints for the same choice.
  QString CoreTable(const QString& nuclide, const MaterialsChoice& ch) {
    NuclideDoseData data;
    data.DataDir = FData;
    data.AssignRNuclide(nuclide);
    GridStore grid;
    SetupMaterialsGrid(grid);
    BuildMaterialsTable(data, ch, grid);
    return MaterialsCopyText(grid, nuclide, ch.Age, ch.DoseUnit, ch.ActivityUnit, IsSampleData(data.Reserved()));
  }
  // The text `kdv radon` prints.
  QString CoreRadon(int type, bool organs) {
    RadonData radon(FData);
    radon.SetShowOrganDoses(organs);
    radon.SetRadonDataType(static_cast<RadonTableKind>(type));
    GridStore grid;
    radon.FillGrid(grid);
    return radon.CopyText(grid);
  }
  static QString Clipboard() { return QApplication::clipboard()->text(); }
  // What the Materials page's copy button puts on the clipboard.
  static QString CopiedByButton(MaterialsPage& page) {
    QApplication::clipboard()->clear();
    QTest::mouseClick(page.SpeedButton2, Qt::LeftButton);
    return Clipboard();
  }
  static void ClickCheck(CheckListBox* list, int row) {
    const QRect r = list->ItemRect(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + list->CheckAreaWidth(row) / 2, r.center().y()));
  }

};

}  // namespace kdv
