#include "app/MainWindow.h"
#include "app/MaterialsPage.h"
#include "app/MixturePage.h"
#include "app/OptionsDialog.h"
#include "controls/PathEdit.h"
#include "text/widgets/ReportError.h"

#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/MixtureList.h"
#include "dosedata/RadonData.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "settings/Exceptions.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"

#include "support/ViewerPages.h"

#include <QAccessible>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(MainForm, TitleAndPageTabs) {
  MainWindow form;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Vezadozera Vuvod / Kelvo Data Vivudo");
  ASSERT_EQ(form.pcMain->count(), 2);
  EXPECT_EQ(form.pcMain->tabText(0), "   Dose per Intake   ");
  EXPECT_EQ(form.pcMain->tabText(1), "   Radon   ");
  ASSERT_EQ(form.pcDose->count(), 2);
  EXPECT_EQ(form.pcDose->tabText(0), "Radionuclides");
  EXPECT_EQ(form.pcDose->tabText(1), "Materials");
  EXPECT_EQ(form.pcMain->currentWidget(), form.tsDoses);
  EXPECT_EQ(form.pcDose->currentWidget(), form.tsMixture);
  // The designed size, or the available screen when that is smaller.
  const QSize frame = form.frameGeometry().size() - form.size();
  EXPECT_EQ(form.size(), QSize(1008, 729).boundedTo(form.screen()->availableGeometry().size() - frame));
  EXPECT_FALSE(form.grab().isNull());
  // A frame for screen readers, its tabs named without the padding.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
  QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(form.pcMain->tabBar());
  EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), "Dose per Intake");
  EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), "Radon");
}

// A program folder of its own with a data folder, and the settings read from it.
class StartUp : public ViewerFolderTest {
 protected:
  void SetUp() override {
    ViewerFolderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteSamples();
  }
};

TEST_F(StartUp, FirstRunShowsTheAboutBoxOnceAndRemembersIt) {
  UseDataFolder(FData);
  {
    MainWindow form;
    form.FormCreate();
    EXPECT_FALSE(StartupFailed);
    EXPECT_EQ(AvailableRNList.Texts(), QStringList({"Co-60", "I-131", "Cs-137"}));
    EXPECT_EQ(AvailableElementList.Texts(), QStringList({"Co", "I", "Cs"}));
    EXPECT_EQ(form.MixtureRNList->GetRNDosesData(0)->RNuclide().Name(), "Co-60");
    EXPECT_TRUE(form.FRadonData->DataLoaded());
    form.show();
    form.FormActivate();
    form.FormActivate();  // only the first activation counts
    EXPECT_EQ(FAboutShown, 1);
    EXPECT_TRUE(form.isVisible());
    // Sample data say so on screen.
    EXPECT_FALSE(form.lSampleNotice->isHidden());
  }
  QFile ini(FDir.filePath("KelvoDataVivudo.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().contains("Initialized=1"));

  // The second run: no About box.
  ResetProgramPreference(new Preferences(FDir.filePath("KelvoDataVivudo")));
  MainWindow second;
  second.FormCreate();
  second.FormActivate();
  EXPECT_EQ(FAboutShown, 1);
}

// The first-show work does not wait for an activation that may never come
// (no window manager, focus-stealing prevention): here every activation of
// the window is swallowed, and the About box still comes, once.
TEST_F(StartUp, FirstShowWorkRunsWithoutAnyActivation) {
  struct NoActivation : QObject {
    QObject* window;
    explicit NoActivation(QObject* w) : window(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      return o == window && (e->type() == QEvent::WindowActivate || e->type() == QEvent::ActivationChange);
    }
  };
  UseDataFolder(FData);
  MainWindow form;
  NoActivation filter(&form);
  qApp->installEventFilter(&filter);
  form.FormCreate();
  ASSERT_FALSE(StartupFailed);
  form.show();
  EXPECT_EQ(FAboutShown, 0);  // queued, not inside show()
  EXPECT_TRUE(QTest::qWaitFor([&] { return FAboutShown > 0; }, 2000));
  EXPECT_TRUE(form.IsFormActivated);
  form.hide();
  form.show();
  QTest::qWait(50);
  EXPECT_EQ(FAboutShown, 1);
  qApp->removeEventFilter(&filter);
}

// One programmatic choice of element and mass loads that nuclide only: a
// damaged file of the element's first mass is never touched on the way.
TEST_F(StartUp, ADamagedFileOfAnotherCobaltDoesNotStopTheStartOnCo60) {
  const QString dir = FDir.filePath("cobalt");
  QString error;
  ASSERT_TRUE(WriteSampleFolder(dir, {"Co-57", "Co-58", "Co-60", "Cs-137"}, error)) << error.toStdString();
  {
    QFile f(QDir(dir).filePath("Co-57.ulz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(300, 'x'));
  }
  UseDataFolder(dir);
  QStringList errors;
  ErrorReporterHook() = [&](QWidget*, const QString& m, const ErrorBox&) { errors << m; };
  {
    MainWindow form;
    int changes = 0;
    const std::function<void()> notice = form.DPUIPage->OnNuclideChanged;
    form.DPUIPage->OnNuclideChanged = [&] {
      ++changes;
      notice();
    };
    form.FormCreate();
    EXPECT_FALSE(StartupFailed);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.DPUIPage->rnpDPUI->RNXname(), "Co-60");
    EXPECT_LE(form.DPUIPage->rnpDPUI->Selector().UndoList().size(), 1u);
    EXPECT_TRUE(form.DPUIPage->CopyText().startsWith("Radionuclide\tCo-60\r\n"));
    // The damaged file is still reported when the user asks for it.
    form.DPUIPage->rnpDPUI->SetRNXname("Co-57");
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(form.DPUIPage->rnpDPUI->RNXname(), "Co-60");
  }
}

TEST_F(StartUp, AFolderWithoutDoseDataAsksForOne) {
  const QString empty = FDir.filePath("empty");
  QDir().mkpath(empty);
  struct Case {
    const char* Name;
    bool Confirm;
    bool Failed;
  };
  for (const Case c : {Case{"cancelled", false, true}, Case{"confirmed", true, false}}) {
    SCOPED_TRACE(c.Name);
    StartupFailed = false;
    UseDataFolder(empty);
    int asked = 0;
    Preferences::EditDialog = [&](Preferences& p, OptionsPage mode) {
      ++asked;
      EXPECT_EQ(mode, poMORVDataDir);
      if (c.Confirm) p.SetWXNDir(FData);
      return c.Confirm;
    };
    MainWindow form;
    EXPECT_NO_THROW(form.FormCreate());  // cancelling is not an error: no message
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(StartupFailed, c.Failed);
    EXPECT_EQ(form.MixtureRNList != nullptr, !c.Failed);
    form.show();
    form.FormActivate();
    EXPECT_EQ(form.isVisible(), !c.Failed);
  }
}

// Co-60 missing or damaged: its message, then the first nuclide of the
// folder (in the selector's order) that loads; the others are tried without
// a message. Only a folder where nothing loads asks for another folder.
TEST_F(StartUp, StartsOnTheFirstNuclideThatLoads) {
  const auto damage = [this](const char* name) {
    QFile f(QDir(FData).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(100);
    f.write("x");
  };
  const QString corruptCo = "The structure of the file " + QDir(FData).filePath("Co-60.ulz") +
                            " is corrupted";
  const struct {
    const char* What;
    std::function<void()> Spoil;
    QString Message;
    const char* Start;  // nullptr: nothing loads
  } cases[] = {
      {"Co-60 missing", [&] { QFile::remove(QDir(FData).filePath("Co-60.ulz")); },
       "no dose coefficients for Co-60 in " + FData, "I-131"},
      {"Co-60 and I-131 damaged", [&] { damage("Co-60.ulz"), damage("I-131.ulz"); }, corruptCo, "Cs-137"},
      {"every file damaged", [&] { damage("Co-60.ulz"), damage("I-131.ulz"), damage("Cs-137.ulz"); }, corruptCo,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    QDir(FData).removeRecursively();
    QString error;
    ASSERT_TRUE(WriteSampleFolder(FData, {"Co-60", "Cs-137", "I-131"}, error));
    c.Spoil();
    StartupFailed = false;
    UseDataFolder(FData);
    QStringList shown;
    ErrorReporterHook() = [&](QWidget*, const QString& m, const ErrorBox&) { shown << m; };
    int asked = 0;
    Preferences::EditDialog = [&](Preferences&, OptionsPage) { return ++asked, false; };
    MainWindow form;
    EXPECT_NO_THROW(form.FormCreate());
    EXPECT_EQ(shown, QStringList{c.Message}) << shown.join(" / ").toStdString();
    EXPECT_EQ(asked, c.Start ? 0 : 1);
    EXPECT_EQ(StartupFailed, !c.Start);
    if (c.Start) {
      EXPECT_EQ(form.MixtureRNList->GetRNDosesData(0)->RNuclide().Name(), c.Start);
      EXPECT_EQ(form.DPUIPage->Data->RNuclide().Name(), c.Start);
    }
    form.show();
    form.FormActivate();
    EXPECT_EQ(form.isVisible(), c.Start != nullptr);
  }
}

// ---------------------------------------------------------------- both pages

// Screen readers: every control of both pages is named by its caption, the
// image-only buttons by the first line of their hint.
TEST_F(Pages, ControlsAreNamed) {
  MainWindow& form = Start();
  const MaterialsPage& m = *form.DPUIPage;
  const RadonPage& r = *form.radonPage;
  const struct {
    QWidget* Control;
    const char* Name;
  } cases[] = {
      {m.rnpDPUI, "Radionuclide"},
      {m.cbAge, "Age"},
      {m.gbDPUIIngestCompound, "Ingested Material"},
      {m.clbDPUIIngestCompound, "Ingested Material"},
      {m.gbDPUIInhalCompound, "Inhaled Material"},
      {m.cbDPUIInject, "Injection"},
      {m.gbDPUIAMAD, "AMTD/AMAD, \u00B5m"},
      {m.DPUI_AMADArr[0], "0.001"},
      {m.sbPlusDPUI, "Show equivalent doses to organs and tissues"},
      {m.sbMinusDPUI, "Hide equivalent doses to organs and tissues"},
      {m.SpeedButton2, "Copy to Clipboard"},
      {r.rgRadon, "Displayed Data"},
      {r.SpeedButton4, "Copy to Clipboard"},
      {r.sbPlusRadon, "Show equivalent doses to organs and tissues"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Control->objectName().toStdString());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.Control);
    ASSERT_NE(a, nullptr);
    // Qt on Linux gives a combo box's current text as its name and the caption as its accessible name.
    const QString name = qobject_cast<QComboBox*>(c.Control) ? c.Control->accessibleName() : a->text(QAccessible::Name);
    EXPECT_EQ(name, QString::fromUtf8(c.Name));
  }
  for (QWidget* grid : {static_cast<QWidget*>(m.sgDPUI), static_cast<QWidget*>(r.sgRadon)}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Table);
  }
}

// What a screen reader is told of the main window, its tabs, boxes and focus.
TEST_F(Pages, ScreenReaderView) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Vezadozera Vuvod / Kelvo Data Vivudo");

  // Tab captions keep their blanks on screen, not in the name.
  QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(form.pcMain->tabBar());
  ASSERT_GE(tabs->childCount(), 2);
  EXPECT_EQ(tabs->child(0)->role(), QAccessible::PageTab);
  EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), "Dose per Intake");
  EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), "Radon");

  // Boxes: the current text as value (and name), the visible label by relation.
  form.pcDose->setCurrentWidget(form.tsDPUI);
  struct Box {
    QWidget* Control;
    const char* Label;
    const char* Value;
  };
  const Box boxes[] = {{page.rnpDPUI->cbElement(), "Radionuclide", "Co"},
                       {page.cbAge, "Age", "Adult"},
                       {page.ducbDPUIUnit, "Units", "Sv"},
                       {page.aucbDPUIUnit, "Activity unit", "Bq"}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.Label);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b.Control);
    EXPECT_EQ(a->role(), QAccessible::ComboBox);
    EXPECT_EQ(a->text(QAccessible::Value), b.Value);
    QStringList labels;
    for (const auto& rel : a->relations(QAccessible::Label)) labels << rel.first->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{b.Label});
    // The closed list has the current item selected, none focused.
    QAccessibleInterface* list = a->child(0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_TRUE(list->state().invisible);
    QStringList selected;
    for (int i = 0; i < list->childCount(); ++i) {
      if (list->child(i)->state().selected) selected << list->child(i)->text(QAccessible::Name);
      EXPECT_FALSE(list->child(i)->state().focused);
    }
    EXPECT_EQ(selected, QStringList{b.Value});
  }

  // One object has the focus: the box, then the current page tab.
  auto focused = [&] {
    QStringList l;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
      if (i->state().focused) l << QString::number(i->role()) + ":" + i->text(QAccessible::Name);
      for (int k = 0; k < i->childCount(); ++k)
        if (QAccessibleInterface* c = i->child(k)) walk(c);
    };
    walk(window);
    return l;
  };
  page.rnpDPUI->cbElement()->setFocus();
  EXPECT_EQ(focused(), QStringList{QString::number(QAccessible::ComboBox) + ":Co"});
  form.pcDose->tabBar()->setFocus();
  EXPECT_EQ(focused(), QStringList{QString::number(QAccessible::PageTab) + ":Materials"});

  // A change of the current item, by keys or by the program, is the new
  // value and name (Qt tells screen readers of it with a value-changed event).
  page.cbAge->setFocus();
  QTest::keyClick(page.cbAge, Qt::Key_Up);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.cbAge)->text(QAccessible::Name), "15 years");
  page.aucbDPUIUnit->setFocus();
  QTest::keyClick(page.aucbDPUIUnit, Qt::Key_Down);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.aucbDPUIUnit)->text(QAccessible::Value), "kBq");
  page.rnpDPUI->SetElementAndAMass(_Cs, QStringLiteral("137"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.rnpDPUI->cbElement())->text(QAccessible::Name), "Cs");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.rnpDPUI->cbElement())->text(QAccessible::Value), "Cs");
}

// Open menus and lists are children of the application while they show,
// with their entries; the current entry is selected and focused.
TEST_F(Pages, OpenPopupsAreReachable) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
  auto popups = [&] {
    QList<QAccessibleInterface*> l;
    for (int i = 0; i < app->childCount(); ++i)
      if (QAccessibleInterface* c = app->child(i); c && c->role() == QAccessible::PopupMenu) l << c;
    return l;
  };
  EXPECT_TRUE(popups().isEmpty());

  // The selector's context menu from the keyboard.
  QComboBox* element = page.rnpDPUI->cbElement();
  element->setFocus();
  QStringList seen;
  QTimer::singleShot(0, [&] {
    const QList<QAccessibleInterface*> open = popups();
    if (open.size() != 1) {
      seen << "popups: " + QString::number(open.size());
    } else {
      QAccessibleInterface* menu = open[0];
      seen << QString::number(menu->childCount() > 3);
      EXPECT_EQ(menu->parent(), app);
      EXPECT_FALSE(menu->state().invisible);
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
      for (int i = 0; i < menu->childCount(); ++i)
        if (menu->child(i)->state().focused) {
          EXPECT_TRUE(menu->child(i)->state().selected);
          EXPECT_EQ(menu->focusChild(), menu->child(i));
          seen << menu->child(i)->text(QAccessible::Name);
        }
    }
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
  });
  QTest::keyClick(element, Qt::Key_F10, Qt::ShiftModifier);
  QTest::qWait(50);
  ASSERT_EQ(seen.size(), 2) << seen.join("; ").toStdString();
  EXPECT_EQ(seen[0], "1");
  EXPECT_FALSE(seen[1].isEmpty());
  EXPECT_FALSE(seen[1].contains('&'));
  EXPECT_TRUE(popups().isEmpty());

  // The age box's list: shown under its box, the current item selected and focused.
  page.cbAge->setFocus();
  page.cbAge->showPopup();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(page.cbAge)->child(0);
  ASSERT_TRUE(page.cbAge->view()->isVisible());
  EXPECT_FALSE(list->state().invisible);
  QTest::keyClick(page.cbAge->view(), Qt::Key_Up);
  QStringList focusedItems;
  for (int i = 0; i < list->childCount(); ++i)
    if (list->child(i)->state().focused) {
      EXPECT_TRUE(list->child(i)->state().selected);
      focusedItems << list->child(i)->text(QAccessible::Name);
    }
  EXPECT_EQ(focusedItems, QStringList{"15 years"});
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(page.cbAge)->state().focused);
  // Choosing an item through its action takes it, as a click does.
  list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(page.cbAge->view()->isVisible());
  EXPECT_EQ(page.cbAge->currentText(), "5 years");
}

// A running application has the C library and Qt in the user's locale.
TEST_F(Pages, CommaLocale) {
  const std::string oldC = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed (Debian: locales-all)";
  const QLocale oldQt;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    MainWindow& form = Start();
    QTest::mouseClick(form.DPUIPage->SpeedButton2, Qt::LeftButton);
    const QString materials = Clipboard();
    EXPECT_EQ(materials, CoreTable("Co-60", MaterialsChoice()));
    EXPECT_TRUE(materials.contains(QRegularExpression("\t\\d,\\dE-\\d+\r\n"))) << materials.toStdString();
    EXPECT_TRUE(materials.contains(QString::fromUtf8(", 1 \u00B5m\t")));
    QTest::mouseClick(form.radonPage->SpeedButton4, Qt::LeftButton);
    const QString radon = Clipboard();
    EXPECT_EQ(radon, CoreRadon(0, false));
    EXPECT_TRUE(radon.contains(QRegularExpression("\t\\d,\\d\\dE-\\d+")));
    FForm.reset();
  }
  QLocale::setDefault(oldQt);
  std::setlocale(LC_NUMERIC, oldC.c_str());
}

// ---------------------------------------------------------------- Options

// "Options…" opens the Options dialog from the help menu and by Ctrl+Comma.
// The call returns with the dialog open (no loop of its own inside the menu
// action), on the page shown last; a second call brings the same dialog up.
TEST_F(Pages, OptionsOpenFromTheMenuAndByShortcut) {
  MainWindow& form = Start();
  QStringList items;
  for (QAction* a : form.pmHelp->actions())
    if (!a->isSeparator()) items << a->text();
  EXPECT_EQ(items, QStringList({QString::fromUtf8("Options\u2026"), "About", "Key Terms", "Dose Data Set", "Notice"}));
  EXPECT_EQ(form.aOptions->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
  OptionsDialog::LastPageIndex = OptionsDialog::LastUnitsPageIndex = -1;
  const struct {
    const char* How;
    std::function<void()> Open;
    int Page;  // the page shown: the one shown last, the first at first
  } ways[] = {
      {"menu",
       [&] {
         form.pmHelp->popup(form.mapToGlobal(QPoint(10, 10)));
         QTest::mouseClick(form.pmHelp, Qt::LeftButton, {}, form.pmHelp->actionGeometry(form.aOptions).center());
       },
       0},
      {"Ctrl+Comma", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Comma, Qt::ControlModifier); }, 1},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.How);
    w.Open();
    ASSERT_TRUE(form.Options);
    OptionsDialog* dlg = form.Options;
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(dlg->pcMain->isTabVisible(0) && dlg->pcMain->isTabVisible(1));
    EXPECT_EQ(dlg->pcMain->currentIndex(), w.Page);
    form.ShowOptions();
    EXPECT_EQ(form.Options, dlg);  // the same dialog, brought up
    dlg->pcMain->setCurrentWidget(dlg->tsUnits);
    QTest::keyClick(dlg, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form.Options);
  }
}

// OK applies what the dialog holds: another data folder for every page (the
// Radionuclides rows read again from it, or kept with a word when they do
// not fit), units beyond the pages' lists, the digits; and writes them.
TEST_F(Pages, OptionsSwitchTheFolderAndApplyUnitsAndDigits) {
  MainWindow& form = Start();
  QString error;
  const QString other = FDir.filePath("other");
  ASSERT_TRUE(WriteSampleFolder(other, {"Cs-137", "Sr-90"}, error));
  QStringList shown;
  ErrorReporterHook() = [&](QWidget*, const QString& m, const ErrorBox&) { shown << m; };
  auto confirm = [&](const QString& folder, const std::function<void(OptionsDialog&)>& more) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Comma, Qt::ControlModifier);
    OptionsDialog* dlg = form.Options;
    if (!dlg) return;
    dlg->pcMain->setCurrentWidget(dlg->tsDirs);
    dlg->peWXNDir->setFocus();
    QTest::keyClick(dlg->peWXNDir, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dlg->peWXNDir, folder);
    more(*dlg);
    QTest::mouseClick(dlg->bbOK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  confirm(other, [](OptionsDialog& dlg) {
    dlg.pcMain->setCurrentWidget(dlg.tsUnits);
    dlg.ducbDPUIUnit->SetValue(du_kSv);
    emit dlg.ducbDPUIUnit->Change();
    dlg.aucbDPUIUnit->SetValue(au_TBq);
    emit dlg.aucbDPUIUnit->Change();
    QTest::keyClick(dlg.cbDigits, Qt::Key_Down);
  });
  EXPECT_FALSE(form.Options);
  MaterialsPage& page = *form.DPUIPage;
  EXPECT_EQ(ProgramPreference->WXNDir(), other);
  EXPECT_EQ(page.Data->DataDir, other);
  EXPECT_EQ(AvailableRNList.Texts(), QStringList({"Sr-90", "Cs-137"}));
  EXPECT_EQ(page.rnpDPUI->RNXname(), "Sr-90");  // Co-60 is not there: the first that loads
  EXPECT_EQ(page.Data->RNuclide().Name(), "Sr-90");
  EXPECT_EQ(page.ducbDPUIUnit->Value(), du_kSv);
  EXPECT_EQ(page.aucbDPUIUnit->Value(), au_TBq);
  EXPECT_EQ(ProgramPreference->Digits(), 3);
  EXPECT_TRUE(page.sgDPUI->Cells(1, 1).contains(QRegularExpression("^\\d\\.\\d\\dE[-+]\\d+$")))
      << page.sgDPUI->Cells(1, 1).toStdString();
  EXPECT_EQ(page.sgDPUI->Cells(1, 0), QString::fromUtf8("Dose Coefficient e(\u03C4), kSv/TBq"));
  // The example row's Co-60 has no file there: the row keeps its values, with a word.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith("The Radionuclides list keeps the values read from the previous folder: ")) << shown[0].toStdString();
  EXPECT_EQ(form.MixtureRNList->DataDir, other);
  IniFile ini(FDir.filePath("KelvoDataVivudo.ini"));
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.ReadString("Directories", "WXN", ""), other);
  EXPECT_EQ(ini.ReadInteger("Units", "DPUIDosesUnit", -1), int(du_kSv));
  EXPECT_EQ(ini.ReadInteger("Units", "Digits", -1), 3);

  // Back to the first folder: the rows fit it and are read from it again.
  page.rnpDPUI->SetElementAndAMass(_Cs, "137");
  shown.clear();
  confirm(FData, [](OptionsDialog&) {});
  EXPECT_TRUE(shown.isEmpty()) << shown.join(" / ").toStdString();
  EXPECT_EQ(AvailableRNList.Texts(), QStringList({"Co-60", "I-131", "Cs-137"}));
  EXPECT_EQ(page.Data->DataDir, FData);
  EXPECT_EQ(page.rnpDPUI->RNXname(), "Cs-137");  // the nuclide shown stays where the folder has it
  EXPECT_EQ(form.MixtureRNList->GetRNDosesData(0)->DataDir, FData);
}

// The pages' unit boxes list SI and the common conventional units; the
// Options dialog lists all 30 of each kind.
TEST_F(Pages, UnitBoxesListTheCommonUnits) {
  MainWindow& form = Start();
  auto names = [](const UnitComboBox* box) {
    QStringList l;
    for (int i = 0; i < box->count(); ++i) l << box->GetItemText(i);
    return l;
  };
  const QStringList dose = QString::fromUtf8("\u00B5Sv mSv Sv mrem rem").split(' ');
  const QStringList activity = QString::fromUtf8("Bq kBq MBq GBq nCi \u00B5Ci mCi Ci").split(' ');
  const struct {
    const UnitComboBox* Box;
    QStringList Names;
  } cases[] = {{form.DPUIPage->ducbDPUIUnit, dose},
               {form.DPUIPage->aucbDPUIUnit, activity},
               {form.mixturePage->ducbMixtureUnit, dose},
               {form.mixturePage->aucbMixtureUnit, activity}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Box->objectName().toStdString());
    EXPECT_EQ(names(c.Box), c.Names);
  }
  OptionsDialog dlg(*ProgramPreference);
  dlg.Initialize(*ProgramPreference, poGeneral);
  for (const UnitComboBox* box : {static_cast<UnitComboBox*>(dlg.ducbDPUIUnit), static_cast<UnitComboBox*>(dlg.aucbMixtureUnit)})
    EXPECT_EQ(box->count(), 30);

  // rem per Ci in two keys on the page, kept for the copy.
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  QTest::keyClick(page.ducbDPUIUnit, Qt::Key_End);
  QTest::keyClick(page.aucbDPUIUnit, Qt::Key_End);
  EXPECT_EQ(ProgramPreference->DPUIDoseUnit(), du_Rem);
  EXPECT_EQ(ProgramPreference->DPUIActivityUnit(), au_Ci);
  EXPECT_TRUE(page.CopyText().contains("Units\trem per Ci\r\n"));
}

}  // namespace

}  // namespace kdv
