// The real window on a folder imported from the public data files: what the
// pages show and copy equals `kdv table`, with the source line at its foot;
// and every copy of synthetic numbers ends with the notice.
#include "app/MainWindow.h"
#include "app/MaterialsPage.h"
#include "app/MixturePage.h"

#include "controls/CheckListBox.h"
#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/DataSource.h"
#include "dosedata/DoseTables.h"
#include "dosedata/Fgr13Import.h"
#include "dosedata/MixtureList.h"
#include "dosedata/SampleData.h"
#include "grid/widgets/GridView.h"
#include "help/HelpWindow.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"
#include "support/Fgr13Files.h"
#include "support/ViewerFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

namespace kdv {

namespace {

QString KdvTable(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(KDV_BINARY), QStringList{"table"} + args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class PublicDataWindow : public ViewerFolderTest {
 protected:
  // The public folder as the build makes it: the import, and the synthetic radon tables beside.
  bool ImportPublic() {
    Fgr13Result result;
    QString error;
    if (!ImportFgr13(Fgr13Dir(), FData, result, error)) {
      ADD_FAILURE() << error.toStdString();
      return false;
    }
    QFile radon(QDir(FData).filePath("RadonData.txt"));
    return radon.open(QIODevice::WriteOnly) && radon.write(SampleRadonText().toUtf8()) > 0;
  }
  static void ChooseAge(MaterialsPage& page, const char* age) {
    page.cbAge->setFocus();
    QTest::keyClick(page.cbAge, Qt::Key_Home);
    for (int i = 0; i < MORVAgeCount && page.cbAge->currentText() != QLatin1String(age); ++i)
      QTest::keyClick(page.cbAge, Qt::Key_Down);
    ASSERT_EQ(page.cbAge->currentText(), QLatin1String(age));
  }
  static QString CopyByButton(QToolButton* button) {
    QApplication::clipboard()->clear();
    QTest::mouseClick(button, Qt::LeftButton);
    return QApplication::clipboard()->text();
  }

};

TEST_F(PublicDataWindow, CopyEqualsKdvTableWithTheSourceLine) {
  KDV_SKIP_WITHOUT_FGR13();
  ASSERT_TRUE(ImportPublic());
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  page.rnpDPUI->SetElementAndAMass(_Cs, QStringLiteral("137"));
  ChooseAge(page, "1 year");
  // Ingestion: the first material of the ingested list, in the table.
  ASSERT_GE(page.clbDPUIIngestCompound->Count(), 1);
  EXPECT_EQ(page.clbDPUIIngestCompound->ItemText(0), "f1=1");
  const QString copy = CopyByButton(page.SpeedButton2);
  const QString kdv = KdvTable({"--data", FData, "Cs-137", "--age", "1 year"});
  EXPECT_EQ(copy, kdv);
  EXPECT_TRUE(copy.contains("\r\nIngestion, f1=1\t")) << copy.toStdString();
  EXPECT_TRUE(copy.endsWith("\r\n\r\n" + QString::fromLatin1(Fgr13SourceLine) + "\r\n")) << copy.toStdString();

  // The source line beside the table, in the normal text colour; the same in the window's corner.
  for (QLabel* notice : {page.lSampleNotice, form.lSampleNotice}) {
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text(), Fgr13SourceLine);
    notice->ensurePolished();
    EXPECT_EQ(notice->palette().color(notice->foregroundRole()), QApplication::palette().color(QPalette::WindowText));
    EXPECT_FALSE(notice->font().bold());
  }
  // No injection; aerosols at 1 µm only.
  EXPECT_FALSE(page.cbDPUIInject->isEnabled());
  EXPECT_EQ(page.cbDPUIInject->toolTip(), "The data set has no injection coefficients");
  for (int z = 0; z < AMADCount; ++z) EXPECT_EQ(page.DPUI_AMADArr[z]->isEnabled(), z == 6) << z;
  page.aSelectAllAMAD->trigger();
  EXPECT_EQ(CopyByButton(page.SpeedButton2), kdv);

  // Organs without a source column are empty, never 0.
  page.aShowEquivalentDoses->trigger();
  const GridStore& g = page.sgDPUI->Data();
  EXPECT_EQ(g.Cell(3 + toS_glands, 1), QString());
  EXPECT_EQ(g.Cell(3 + toProstate, 2), QString());
  EXPECT_FALSE(g.Cell(3 + toOesophagus, 1).isEmpty());
  EXPECT_EQ(CopyByButton(page.SpeedButton2), KdvTable({"--data", FData, "Cs-137", "--age", "1 year", "--organs"}));

  // The Radon page has no public source: its red notice shows there.
  form.pcMain->setCurrentWidget(form.tsRadon);
  EXPECT_EQ(form.lSampleNotice->text(), SampleDataNotice);
  form.lSampleNotice->ensurePolished();
  EXPECT_EQ(form.lSampleNotice->palette().color(form.lSampleNotice->foregroundRole()), QColor(0xc0, 0, 0));
}

// The first-run About box and the help menu's data set item speak of the
// folder opened, not of the synthetic sample.
TEST_F(PublicDataWindow, FirstRunTextsSpeakOfThePublicFolder) {
  KDV_SKIP_WITHOUT_FGR13();
  ASSERT_TRUE(ImportPublic());
  DataSource about = DataSource::Unmarked;
  MainWindow::ShowAbout = [&](QWidget* parent) {
    ++FAboutShown;
    about = qobject_cast<MainWindow*>(parent)->OpenDataSource();
  };
  MainWindow& form = Start();
  EXPECT_EQ(FAboutShown, 1);
  EXPECT_EQ(about, DataSource::Fgr13);
  form.aDMWTaskGrp->trigger();
  EXPECT_EQ(SharedHelpWindow()->CurrentPage(), "PublicData.htm");
  SharedHelpWindow()->close();
}

TEST_F(PublicDataWindow, PrintedValuesOnTheMaterialsPage) {
  KDV_SKIP_WITHOUT_FGR13();
  ASSERT_TRUE(ImportPublic());
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  for (const PrintedValue& c : PrintedValues) {
    SCOPED_TRACE(std::string(c.nuclide) + " " + c.age + " " + c.row);
    const NuclideKey rec = NuclideIndex::GetRNXRecByString(c.nuclide);
    page.rnpDPUI->SetElementAndAMass(rec.El, rec.AMass);
    ChooseAge(page, c.age);
    const GridStore& g = page.sgDPUI->Data();
    QString cell;
    for (int row = 1; row < g.RowCount() && cell.isEmpty(); ++row)
      if (g.Cell(0, row).startsWith(QLatin1String(c.row))) cell = g.Cell(1, row);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_TRUE(AgreesWithPrinted(cell, c.value)) << cell.toStdString();
  }
}

// Every copy of the Radionuclides page ends with the line of its rows' source.
TEST_F(PublicDataWindow, RadionuclidesCopyEndsWithTheSourceLine) {
  struct Case {
    const char* what;
    bool needsFiles;
    std::function<bool()> makeFolder;
    QString foot;
  };
  const Case cases[] = {
      {"synthetic sample folder", false,
       [&] {
         QString error;
         return WriteSampleFolder(FData, {"Co-60", "Cs-137"}, error);
       },
       QString::fromLatin1(SampleDataNotice)},
      {"public folder", true, [&] { return ImportPublic(); }, QString::fromLatin1(Fgr13SourceLine)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsFiles && !HaveFgr13Files()) continue;
    QDir(FData).removeRecursively();
    ASSERT_TRUE(c.makeFolder());
    MainWindow& form = Start();
    ASSERT_TRUE(form.mixturePage);
    const QString copy = form.mixturePage->CopyText();
    EXPECT_TRUE(copy.startsWith("Element\t")) << copy.toStdString();
    EXPECT_TRUE(copy.endsWith("\r\n\r\n" + c.foot + "\r\n")) << copy.toStdString();
    FForm.reset();
    ResetProgramPreference();
  }
}

}  // namespace

}  // namespace kdv
