// The organ dose chart of the Materials page: when it can be opened, that a
// screen reader reads the shown row in it, and what it copies and saves.
#include "app/OrganChartDialog.h"
#include "app/TableExport.h"
#include "app/OrganChartView.h"
#include "support/UnexpectedErrors.h"
#include "support/ViewerPages.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace kdv {

namespace {

class OrganChartPage : public Pages {
 protected:
  MaterialsPage& Page() {
    MainWindow& form = Start();
    form.pcDose->setCurrentWidget(form.tsDPUI);
    return *form.DPUIPage;
  }
  // The chart of the second material, opened from the keyboard.
  OrganChartDialog* OpenSecond(MaterialsPage& page) {
    QTest::mouseClick(page.sbPlusDPUI, Qt::LeftButton);
    page.sgDPUI->setFocus();
    // Ctrl+Home: the first e(tau); its merged cell spans the male and female
    // rows, so Down is the next material.
    QTest::keyClick(page.sgDPUI, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(page.sgDPUI, Qt::Key_Down);
    EXPECT_EQ(page.sgDPUI->Row(), 3);
    QTest::keyClick(page.sgDPUI, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(page.ChartDialog && page.ChartDialog->isVisible());
    return page.ChartDialog;
  }
  QString FSaveTo;
  QStringList FAsked;
  void AnswerSaveDialogs() {
    TableExportDialogs::SaveFileName = [this](QWidget*, const QString& caption, const QString& name,
                                              const QString&) {
      FAsked << caption + ": " + name;
      return FSaveTo;
    };
  }
  void TearDown() override {
    TableExportDialogs::Reset();
    Pages::TearDown();
  }
};

TEST_F(OrganChartPage, ChartIsOfferedOnlyWithEquivalentDosesAndAMaterialRow) {
  MaterialsPage& page = Page();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.sbChartDPUI)->text(QAccessible::Name), "Chart");
  EXPECT_EQ(page.sbChartDPUI->toolTip(), "Chart");
  // Right after the equivalent doses in the table's menu.
  const QList<QAction*> menu = page.pm_sgDPUI->actions();
  ASSERT_GE(menu.size(), 3);
  EXPECT_EQ(menu[0], page.aShowEquivalentDoses);
  EXPECT_EQ(menu[1], page.aDPUIChart);
  EXPECT_EQ(menu[1]->text(), "Chart");

  struct Step {
    const char* Name;
    std::function<void()> Input;
    bool Enabled;
  };
  const Step steps[] = {
      {"organs hidden", [] {}, false},
      {"organs shown", [&] { QTest::mouseClick(page.sbPlusDPUI, Qt::LeftButton); }, true},
      {"female row",
       [&] {
         page.sgDPUI->setFocus();
         QTest::keyClick(page.sgDPUI, Qt::Key_Down);
       },
       true},
      {"no material",
       [&] {
         page.clbDPUIIngestCompound->CheckAll(false);
         page.clbDPUIInhalCompound->CheckAll(false);
         page.Rebuild();
       },
       false},
      {"materials again",
       [&] {
         page.clbDPUIIngestCompound->CheckAll(true);
         page.Rebuild();
       },
       true},
      {"organs hidden again", [&] { QTest::mouseClick(page.sbMinusDPUI, Qt::LeftButton); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Input();
    EXPECT_EQ(page.aDPUIChart->isEnabled(), s.Enabled);
    EXPECT_EQ(page.sbChartDPUI->isEnabled(), s.Enabled);
  }
  // Disabled, the shortcut opens nothing.
  page.sgDPUI->setFocus();
  QTest::keyClick(page.sgDPUI, Qt::Key_G, Qt::ControlModifier);
  EXPECT_FALSE(page.ChartDialog);
}

TEST_F(OrganChartPage, TheChartReadsAsTheShownRowPair) {
  MaterialsPage& page = Page();
  OrganChartDialog* dialog = OpenSecond(page);
  ASSERT_TRUE(dialog);
  const GridView& g = *page.sgDPUI;
  // Row 3 is the male row of the second pair.
  QStringList expected;
  for (int c = 3; c < g.ColCount(); ++c) expected << g.Cells(c, 0) + "\t" + g.Cells(c, 3) + "\t" + g.Cells(c, 4);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dialog->View);
  ASSERT_TRUE(a && a->tableInterface());
  EXPECT_EQ(AccessibleTableLines(a), expected);
  QAccessibleTableInterface* t = a->tableInterface();
  EXPECT_EQ(t->columnCount(), 3);
  EXPECT_EQ(QStringList({t->columnDescription(0), t->columnDescription(1), t->columnDescription(2)}),
            QStringList({"Organ", "Male", "Female"}));
  EXPECT_EQ(a->text(QAccessible::Name), "Co-60, Adult, " + g.Cells(0, 3));
  EXPECT_TRUE(a->text(QAccessible::Description).endsWith(g.Cells(1, 3)))
      << a->text(QAccessible::Description).toStdString();
  EXPECT_EQ(t->cellAt(0, 1)->tableCellInterface()->rowHeaderCells(), QList<QAccessibleInterface*>{t->cellAt(0, 0)});

  // What is drawn: two bar sets over the organs, the unit on the log axis, e(tau) as a line.
  QChart* chart = dialog->View->chart();
  auto* bars = qobject_cast<QBarSeries*>(chart->series().value(0));
  ASSERT_TRUE(bars);
  ASSERT_EQ(bars->count(), 2);
  EXPECT_EQ(bars->barSets()[0]->label(), "Male");
  EXPECT_EQ(bars->barSets()[1]->label(), "Female");
  EXPECT_EQ(bars->barSets()[0]->count(), g.ColCount() - 3);
  auto* organs = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  ASSERT_TRUE(organs);
  EXPECT_EQ(organs->categories().value(0), "Bone marrow");
  auto* values = qobject_cast<QLogValueAxis*>(chart->axes(Qt::Vertical).value(0));
  ASSERT_TRUE(values);
  EXPECT_EQ(values->titleText(), QString::fromUtf8("hT(\u03C4), Sv/Bq"));
  auto* line = qobject_cast<QLineSeries*>(chart->series().value(1));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->name(), QString::fromUtf8("e(\u03C4)"));

  // Every button named; Escape closes.
  QStringList names;
  for (QPushButton* b : {dialog->bCopy, dialog->bSavePng, dialog->bSaveSvg, dialog->bClose})
    names << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
  EXPECT_EQ(names, QStringList({"Copy", QString::fromUtf8("Save as PNG\u2026"), QString::fromUtf8("Save as SVG\u2026"),
                                "Close"}));
  // Tab reaches the chart and every button, each with a name.
  QStringList focused;
  QApplication::setActiveWindow(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  dialog->View->setFocus();
  for (int i = 0; i < 5; ++i) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_TRUE(w);
    focused << QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    QTest::keyClick(w, Qt::Key_Tab);
  }
  EXPECT_EQ(focused.join(" | ").toStdString(),
            (a->text(QAccessible::Name) + QString::fromUtf8(" | Copy | Save as PNG\u2026 | Save as SVG\u2026 | Close"))
                .toStdString());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(OrganChartPage, CopiesAnImageAndSavesPngAndSvg) {
  MaterialsPage& page = Page();
  OrganChartDialog* dialog = OpenSecond(page);
  ASSERT_TRUE(dialog);
  QApplication::clipboard()->clear();
  QTest::mouseClick(dialog->bCopy, Qt::LeftButton);
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), dialog->View->size());

  AnswerSaveDialogs();
  QTemporaryDir out;
  FSaveTo = out.filePath("chart.png");
  QTest::mouseClick(dialog->bSavePng, Qt::LeftButton);
  QImage png;
  EXPECT_TRUE(png.load(FSaveTo, "PNG"));
  EXPECT_EQ(png.size(), (QSizeF(dialog->View->ExportSize()) * dialog->View->PngScale()).toSize());
  // A name without extension gets the format's.
  FSaveTo = out.filePath("chart");
  QTest::mouseClick(dialog->bSaveSvg, Qt::LeftButton);
  const QByteArray svg = ReadWholeFile(out.filePath("chart.svg"), 1 << 24).bytes;
  EXPECT_TRUE(svg.contains("<svg"));
  for (const char* organ : {"Bone marrow", "Thyroid", "Uterus"}) EXPECT_TRUE(svg.contains(organ)) << organ;
  EXPECT_EQ(FAsked, QStringList({"Save as PNG: Co-60.png", "Save as SVG: Co-60.svg"}));
  // Cancelled: nothing written.
  FSaveTo.clear();
  QTest::mouseClick(dialog->bSaveSvg, Qt::LeftButton);
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList({"chart.png", "chart.svg"}));
}

TEST_F(OrganChartPage, AnUnwritableFolderSaysSoAndKeepsTheOldFile) {
  MaterialsPage& page = Page();
  OrganChartDialog* dialog = OpenSecond(page);
  ASSERT_TRUE(dialog);
  QStringList errors;
  ErrorReporterHook() = [&](QWidget*, const QString& m, const ErrorBox&) { errors << m; };
  AnswerSaveDialogs();
  QTemporaryDir out;
  FSaveTo = out.filePath("chart.png");
  {
    QFile old(FSaveTo);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::ExeOwner);
  QString why = "the folder is read-only.";
  QFile probe(out.filePath("probe"));
  if (probe.open(QIODevice::WriteOnly)) {
    // This user writes anyway: a folder that is a file stops everyone.
    probe.remove();
    FSaveTo = out.filePath("chart.png/chart.png");
    why.clear();
  }
  QTest::mouseClick(dialog->bSavePng, Qt::LeftButton);
  QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith("Cannot save \"" + QDir::toNativeSeparators(FSaveTo) + "\": "))
      << errors[0].toStdString();
  EXPECT_TRUE(errors[0].endsWith(why));
  EXPECT_EQ(ReadWholeFile(out.filePath("chart.png"), 100).bytes, "old");
  EXPECT_TRUE(dialog->isVisible());
}

// Close pressed through its accessibility action (which a modal box does not
// block) while the save's error box is up: the dialog waits for the box to
// return and only then goes; deleting it under the box aborted the viewer.
TEST_F(OrganChartPage, ClosedUnderItsErrorBoxItGoesAfterTheBox) {
  MaterialsPage& page = Page();
  QPointer<OrganChartDialog> dialog = OpenSecond(page);
  ASSERT_TRUE(dialog);
  AnswerSaveDialogs();
  QTemporaryDir out;
  QFile blocker(out.filePath("plain"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  FSaveTo = out.filePath("plain/chart.png");  // below a file: fails for everyone
  ErrorReporterHook() = {};                    // the real box
  QPointer<QMessageBox> box;
  bool boxSeen = false;
  QTimer::singleShot(0, [&] {
    box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    boxSeen = box;
    QAccessibleInterface* close = QAccessible::queryAccessibleInterface(dialog->bClose);
    ASSERT_TRUE(close && close->actionInterface());
    close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press lands after its animation; the box is answered later still.
    QTimer::singleShot(400, [&] {
      EXPECT_TRUE(dialog && !dialog->isVisible());
      if (box) QTest::keyClick(box, Qt::Key_Return);
    });
  });
  QTest::mouseClick(dialog->bSavePng, Qt::LeftButton);
  FailOnUnexpectedErrors();
  EXPECT_TRUE(boxSeen);
  EXPECT_TRUE(dialog);  // the box has just returned: still there
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(page.ChartDialog);
}

// Values the log axis cannot show: no bar height, "no value" in the hint and
// the accessible description, and the table's own (empty) text as the name.
TEST(OrganChartView, ValuesOffTheLogAxisSayNoValue) {
  OrganChartData d;
  d.Title = "X-1, Adult, Ingestion";
  d.Unit = "Sv/Bq";
  d.Organs = {"Colon", "Lung"};
  d.Male = {std::nan(""), 2e-9};
  d.Female = {0, 3e-9};
  d.MaleText = {"", "2.00E-09"};
  d.FemaleText = {"0.00E+00", "3.00E-09"};
  OrganChartView view(d);
  view.resize(900, 520);
  EXPECT_EQ(view.BarHint(0, false), "Colon, male: no value");
  EXPECT_EQ(view.BarHint(0, true), "Colon, female: no value");
  EXPECT_EQ(view.BarHint(1, true), "Lung, female: 3.00E-09 Sv/Bq");
  QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(&view)->tableInterface();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->cellAt(0, 1)->text(QAccessible::Name), "");
  EXPECT_EQ(t->cellAt(0, 2)->text(QAccessible::Name), "0.00E+00");
  EXPECT_EQ(t->cellAt(0, 2)->text(QAccessible::Description), "Colon, female: no value");
  // No e(tau): no line; the picture still draws.
  EXPECT_EQ(view.chart()->series().size(), 1);
  EXPECT_FALSE(view.Picture().isNull());
  auto* axis = qobject_cast<QLogValueAxis*>(view.chart()->axes(Qt::Vertical).value(0));
  ASSERT_TRUE(axis);
  EXPECT_NEAR(axis->min() / 1e-9, 1, 1e-5);
  EXPECT_NEAR(axis->max() / 1e-8, 1, 1e-5);
}

// The labels the chart shows on its value axis, bottom to top.
QStringList AxisLabels(OrganChartView& view) {
  std::vector<std::pair<qreal, QString>> found;
  for (QGraphicsItem* i : view.scene()->items())
    if (auto* t = dynamic_cast<QGraphicsTextItem*>(i); t && t->isVisible())
      if (QRegularExpression(QStringLiteral("^1e[-+]\\d+$")).match(t->toPlainText()).hasMatch())
        found.push_back({-t->sceneBoundingRect().center().y(), t->toPlainText()});
  std::sort(found.begin(), found.end());
  QStringList labels;
  for (const auto& f : found) labels << f.second;
  return labels;
}

// A labelled tick at every decade the values span, the lowest and highest
// included, with the unit in the axis title.
TEST(OrganChartView, LabelsEveryDecadeOfTheLogAxis) {
  const struct {
    std::vector<double> Male, Female;
    double Effective;
    QStringList Labels;
  } cases[] = {
      {{2e-9, 3e-9}, {4e-9, 5e-9}, 3e-9, {"1e-09", "1e-08"}},
      {{1e-9, 7e-9}, {2e-9, 1e-8}, 5e-9, {"1e-09", "1e-08"}},
      {{3e-11, 2e-8}, {5e-10, 4e-9}, std::nan(""), {"1e-11", "1e-10", "1e-09", "1e-08", "1e-07"}},
  };
  for (const auto& c : cases) {
    OrganChartData d;
    d.Title = "Co-60, Adult, Ingestion";
    d.Unit = "Sv/Bq";
    d.Organs = {"Colon", "Lung"};
    d.Male = c.Male;
    d.Female = c.Female;
    d.Effective = c.Effective;
    d.MaleText = d.FemaleText = {"a", "b"};
    OrganChartView view(d);
    view.resize(900, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    EXPECT_EQ(AxisLabels(view), c.Labels) << c.Labels.join(' ').toStdString();
    auto* axis = qobject_cast<QLogValueAxis*>(view.chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->titleText(), QString::fromUtf8("hT(\u03C4), Sv/Bq"));
    EXPECT_EQ(axis->minorTickCount(), -1);  // minor ticks between the decades
  }
}

// A saved PNG is sharp enough for print: the chart's size times the screen's
// pixel ratio, and at least 1600 pixels wide, in the chart's proportions.
TEST(OrganChartView, PngIsAtLeast1600PixelsWide) {
  OrganChartData d;
  d.Title = "Co-60, Adult, Ingestion";
  d.Unit = "Sv/Bq";
  d.Organs = {"Colon", "Lung"};
  d.Male = {2e-9, 3e-9};
  d.Female = {4e-9, 5e-9};
  d.MaleText = d.FemaleText = {"a", "b"};
  for (const QSize size : {QSize(900, 520), QSize(2000, 1000)}) {
    OrganChartView view(d);
    view.resize(size);
    QImage png;
    ASSERT_TRUE(png.loadFromData(view.Png(), "PNG"));
    const qreal scale = std::max(view.devicePixelRatioF(), 1600.0 / size.width());
    EXPECT_EQ(png.width(), qRound(size.width() * scale)) << size.width();
    EXPECT_GE(png.width(), 1600);
    EXPECT_NEAR(double(png.height()) / png.width(), double(size.height()) / size.width(), 0.01);
  }
}

}  // namespace

}  // namespace kdv
