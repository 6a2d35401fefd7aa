// The Materials page inside the main window, driven by keys and clicks; what
// it copies must equal the core's text (`kdv table`).
#include "support/ViewerPages.h"

#include "nuclidepick/widgets/SetNuclideDialog.h"

#include <QLineEdit>

namespace kdv {

namespace {

TEST_F(Pages, MaterialsCopyEqualsTheCoreTextAfterEveryChange) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  EXPECT_EQ(page.rnpDPUI->RNXname(), "Co-60");
  EXPECT_EQ(page.aDPUICopyToClipboard->toolTip(),
            "Copy to Clipboard\r\nPaste into a spreadsheet to keep the columns");
  ASSERT_GE(page.clbDPUIInhalCompound->Count(), 2);
  ASSERT_GE(page.clbDPUIIngestCompound->Count(), 1);
  for (int i = 0; i < page.clbDPUIInhalCompound->Count(); ++i) EXPECT_TRUE(page.clbDPUIInhalCompound->GetChecked(i));

  MaterialsChoice expected;  // the start: adult, Sv per Bq, all materials, 1 µm
  struct Step {
    const char* Name;
    std::function<void()> Input;
    std::function<void()> Expect;
  };
  const Step steps[] = {
      {"start", [] {}, [] {}},
      {"age", [&] { QTest::keyClick(page.cbAge, Qt::Key_Up); }, [&] { expected.Age = ap15; }},
      {"dose unit",
       [&] { QTest::keyClick(page.ducbDPUIUnit, Qt::Key_Up); },
       [&] {
         ASSERT_EQ(page.ducbDPUIUnit->Value(), du_mSv);
         expected.DoseUnit = du_mSv;
       }},
      {"activity unit",
       [&] { QTest::keyClick(page.aucbDPUIUnit, Qt::Key_Down); },
       [&] {
         ASSERT_EQ(page.aucbDPUIUnit->Value(), au_kBq);
         expected.ActivityUnit = au_kBq;
       }},
      {"ingested material off",
       [&] { ClickCheck(page.clbDPUIIngestCompound, 0); },
       [&] { expected.Ingested = {false}; }},
      {"inhaled aerosol off",
       [&] { ClickCheck(page.clbDPUIInhalCompound, 0); },
       [&] { expected.Inhaled = {false}; }},
      {"size 0.3 on",
       [&] { QTest::keyClick(page.DPUI_AMADArr[5], Qt::Key_Space); },
       [&] { expected.AMAD[5] = true; }},
      {"size 1 off",
       [&] { QTest::keyClick(page.DPUI_AMADArr[6], Qt::Key_Space); },
       [&] { expected.AMAD[6] = false; }},
      {"injection", [&] { QTest::keyClick(page.cbDPUIInject, Qt::Key_Space); }, [&] { expected.Injection = true; }},
      {"organs shown",
       [&] { QTest::mouseClick(page.sbPlusDPUI, Qt::LeftButton); },
       [&] {
         EXPECT_TRUE(page.sbPlusDPUI->isHidden());
         EXPECT_FALSE(page.sbMinusDPUI->isHidden());
         expected.ShowOrgans = true;
       }},
      {"organs hidden",
       [&] { QTest::mouseClick(page.sbMinusDPUI, Qt::LeftButton); },
       [&] { expected.ShowOrgans = false; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Input();
    s.Expect();
    const QString core = CoreTable("Co-60", expected);
    EXPECT_EQ(CopiedByButton(page), core);
    EXPECT_TRUE(core.endsWith("Synthetic sample data: not reference values\r\n"));
    // A screen reader reads the rows and columns the copy holds.
    EXPECT_EQ(AccessibleTableLines(QAccessible::queryAccessibleInterface(page.sgDPUI)),
              CopyTableLines(core, 4, QString::fromLatin1(SampleDataNotice)));
  }
  // The saved units follow the selectors.
  EXPECT_EQ(ProgramPreference->DPUIDoseUnit(), du_mSv);
  EXPECT_EQ(ProgramPreference->DPUIActivityUnit(), au_kBq);
  // Keyboard: Ctrl+C on the table copies the same text.
  QApplication::clipboard()->clear();
  page.sgDPUI->setFocus();
  QTest::keyClick(page.sgDPUI, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), CoreTable("Co-60", expected));
  EXPECT_FALSE(page.lSampleNotice->isHidden());
}

// Not only clicks: a screen reader's or automation's action, the program and
// the wheel change the controls too, and the table follows every one.
TEST_F(Pages, MaterialsFollowEveryWayOfChangingAControl) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  auto act = [](QWidget* w, const QString& action) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_TRUE(a && a->actionInterface());
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(action)) << a->actionInterface()->actionNames().join(' ').toStdString();
    a->actionInterface()->doAction(action);
  };
  auto actOnItem = [](CheckListBox* list, int row) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(a && a->child(row) && a->child(row)->actionInterface());
    a->child(row)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  const QString toggle = QAccessibleActionInterface::toggleAction();
  QString nuclide = "Co-60";
  MaterialsChoice expected;
  struct Step {
    const char* Name;
    std::function<void()> Input;
    std::function<void()> Expect;
  };
  const Step steps[] = {
      {"injection by its action", [&] { act(page.cbDPUIInject, toggle); }, [&] { expected.Injection = true; }},
      {"injection by program", [&] { page.cbDPUIInject->setChecked(false); }, [&] { expected.Injection = false; }},
      {"size 0.3 by its action", [&] { act(page.DPUI_AMADArr[5], toggle); }, [&] { expected.AMAD[5] = true; }},
      {"size 1 by program", [&] { page.DPUI_AMADArr[6]->setChecked(false); }, [&] { expected.AMAD[6] = false; }},
      {"all sizes from the menu", [&] { page.aSelectAllAMAD->trigger(); }, [&] { expected.AMAD.fill(true); }},
      {"ingested material by its action", [&] { actOnItem(page.clbDPUIIngestCompound, 0); },
       [&] { expected.Ingested = {false}; }},
      {"inhaled material by its action", [&] { actOnItem(page.clbDPUIInhalCompound, 0); },
       [&] { expected.Inhaled = {false}; }},
      {"age by program", [&] { page.cbAge->setCurrentIndex(ap10); }, [&] { expected.Age = ap10; }},
      {"dose unit by program",
       [&] { page.ducbDPUIUnit->setCurrentIndex(0); },
       [&] {
         ASSERT_EQ(page.ducbDPUIUnit->Value(), du_mkSv);
         EXPECT_EQ(ProgramPreference->DPUIDoseUnit(), du_mkSv);
         expected.DoseUnit = du_mkSv;
       }},
      {"activity unit by the wheel",
       [&] {
         QWheelEvent e(QPointF(5, 5), page.aucbDPUIUnit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(page.aucbDPUIUnit, &e);
       },
       [&] {
         ASSERT_EQ(page.aucbDPUIUnit->Value(), au_kBq);
         EXPECT_EQ(ProgramPreference->DPUIActivityUnit(), au_kBq);
         expected.ActivityUnit = au_kBq;
       }},
      {"organ doses by program",
       [&] { page.aShowEquivalentDoses->setChecked(true); },
       [&] {
         EXPECT_TRUE(page.sbPlusDPUI->isHidden());
         expected.ShowOrgans = true;
       }},
      {"element box by program",
       [&] {
         const auto& items = page.rnpDPUI->Selector().ElementItems();
         const int cs = static_cast<int>(std::find(items.begin(), items.end(), _Cs) - items.begin());
         page.rnpDPUI->cbElement()->setCurrentIndex(cs);
       },
       [&] {
         EXPECT_EQ(page.rnpDPUI->RNXname(), "Cs-137");
         nuclide = "Cs-137";
         // Another nuclide: its lists start fully checked again.
         expected.Ingested.clear();
         expected.Inhaled.clear();
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Input();
    s.Expect();
    EXPECT_EQ(CopiedByButton(page), CoreTable(nuclide, expected));
  }
}

TEST_F(Pages, MaterialsNothingCheckedLeavesTheHeaderAlone) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  page.clbDPUIIngestCompound->CheckAll(false);
  page.clbDPUIInhalCompound->CheckAll(false);
  page.Rebuild();
  EXPECT_EQ(page.sgDPUI->RowCount(), 3);
  EXPECT_EQ(page.sgDPUI->Data().RowHeight(1), -1);
  EXPECT_EQ(page.sgDPUI->Data().RowHeight(2), -1);
}

// A damaged file: an error box with a single Cancel button, then the
// selector goes back to the nuclide shown before.
TEST_F(Pages, ADamagedFileReturnsToThePreviousNuclide) {
  ErrorReporterHook() = nullptr;  // the real box, to read its parts
  {
    QFile f(QDir(FData).filePath("Sr-90.ulz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'x'));
  }
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  for (const char* previous : {"Co-60", "Cs-137"}) {
    SCOPED_TRACE(previous);
    page.rnpDPUI->SetRNXname(QString::fromLatin1(previous));
    ASSERT_EQ(page.Data->RNuclide().Name(), previous);
    QString message;
    bool oneCancel = false, errorIcon = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      message = box->text();
      errorIcon = box->icon() == QMessageBox::Critical;
      oneCancel = box->buttons().size() == 1 && box->standardButtons() == QMessageBox::Cancel;
      QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    page.rnpDPUI->SetRNXname(QStringLiteral("Sr-90"));
    // The file is there but damaged: said so, in plain words.
    EXPECT_TRUE(message.startsWith("The structure of the file ") && message.contains("Sr-90.ulz is corrupted"))
        << message.toStdString();
    EXPECT_FALSE(message.contains("Exception")) << message.toStdString();
    EXPECT_TRUE(errorIcon);
    EXPECT_TRUE(oneCancel);
    EXPECT_EQ(page.rnpDPUI->RNXname(), previous);
    EXPECT_EQ(page.Data->RNuclide().Name(), previous);
    QTest::mouseClick(page.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(Clipboard(), CoreTable(QString::fromLatin1(previous), page.Choice()));
  }
}

// With organ doses hidden a screen reader finds what the screen shows: a
// title row, a row per material, the material as row header and e(tau) as data.
TEST_F(Pages, MaterialsTableHasTheShownRowsAndColumns) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(page.sgDPUI)->tableInterface();
  ASSERT_TRUE(t);
  const int materials = (page.sgDPUI->RowCount() - 1) / 2;
  ASSERT_GE(materials, 3);
  EXPECT_EQ(t->rowCount(), materials + 1);
  EXPECT_EQ(t->columnCount(), 2);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.sgDPUI)->childCount(), 2 * (materials + 1));
  EXPECT_EQ(t->cellAt(0, 1)->role(), QAccessible::ColumnHeader);
  for (int r = 1; r <= materials; ++r) {
    SCOPED_TRACE(r);
    QAccessibleInterface* title = t->cellAt(r, 0);
    QAccessibleInterface* e = t->cellAt(r, 1);
    EXPECT_EQ(title->role(), QAccessible::RowHeader);
    EXPECT_EQ(e->role(), QAccessible::Cell);
    EXPECT_EQ(e->text(QAccessible::Name), page.sgDPUI->Cells(1, 2 * r - 1));
    EXPECT_FALSE(e->state().disabled);
    EXPECT_TRUE(e->state().readOnly);
    EXPECT_EQ(e->tableCellInterface()->rowExtent(), 1);
    EXPECT_EQ(e->tableCellInterface()->rowHeaderCells(), QList<QAccessibleInterface*>{title});
    EXPECT_EQ(e->tableCellInterface()->columnHeaderCells(), QList<QAccessibleInterface*>{t->cellAt(0, 1)});
  }
  // Organ doses shown: two rows (male, female) per material, the merged
  // title and e(tau) spanning both.
  QTest::mouseClick(page.sbPlusDPUI, Qt::LeftButton);
  EXPECT_EQ(t->rowCount(), 2 * materials + 1);
  EXPECT_EQ(t->columnCount(), page.sgDPUI->ColCount());
  EXPECT_EQ(t->cellAt(1, 1)->tableCellInterface()->rowExtent(), 2);
  EXPECT_EQ(t->cellAt(2, 1), t->cellAt(1, 1));
  EXPECT_EQ(t->cellAt(2, 2)->text(QAccessible::Name), "Female");
  EXPECT_EQ(t->cellAt(2, 2)->role(), QAccessible::RowHeader);
}

// The "Name" field takes names as people type them and chooses on Enter
// only; a name the folder has no file for, or no name at all, gets a line
// beside the field and changes nothing.
TEST_F(Pages, NameFieldChoosesTypedNames) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  EXPECT_EQ(page.leName->text(), "Co-60");
  const struct {
    const char* typed;
    const char* shown;    // the nuclide afterwards
    const char* message;  // the start of the line beside the field; empty: none
  } cases[] = {
      {"cs137", "Cs-137", ""},
      {" 131I ", "I-131", ""},
      {"CO-60", "Co-60", ""},
      {"60co", "Co-60", ""},  // the same nuclide: no new history entry
      {"Sr-90", "Co-60", "Sr-90 is not offered here"},
      {"Cs-13", "Co-60", "unknown radionuclide Cs-13\ndid you mean: Cs-137"},
      {"xyz", "Co-60", "unknown radionuclide xyz"},
  };
  int changes = 0;
  QString before = page.rnpDPUI->RNXname();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const size_t history = page.rnpDPUI->Selector().UndoList().size();
    page.leName->setFocus();
    QTest::keyClick(page.leName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(page.leName, QString::fromUtf8(c.typed));
    EXPECT_EQ(page.rnpDPUI->RNXname(), before);  // nothing while typing
    QTest::keyClick(page.leName, Qt::Key_Return);
    EXPECT_EQ(page.rnpDPUI->RNXname(), c.shown);
    EXPECT_EQ(page.Data->RNuclide().Name(), c.shown);
    const bool changed = before != c.shown;
    EXPECT_EQ(page.rnpDPUI->Selector().UndoList().size(), history + (changed ? 1 : 0));
    if (*c.message) {
      EXPECT_TRUE(page.lNameMessage->text().startsWith(QString::fromUtf8(c.message))) << page.lNameMessage->text().toStdString();
    }
    EXPECT_EQ(page.lNameMessage->isVisible(), *c.message != 0);
    if (!*c.message) {
      EXPECT_EQ(page.leName->text(), c.shown);
    }
    before = c.shown;
    changes += changed;
  }
  EXPECT_EQ(changes, 3);
  // A choice in the boxes shows in the field.
  page.rnpDPUI->SetElementAndAMass(_Cs, "137");
  page.cbAge->setFocus();
  page.rnpDPUI->SetElementAndAMass(_I, "131");
  EXPECT_EQ(page.leName->text(), "I-131");
}

// Ctrl+L opens "Set radionuclide" and returns at once; its OK chooses.
TEST_F(Pages, SetRadionuclideOnCtrlL) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  page.cbAge->setFocus();
  QTest::keyClick(page.cbAge, Qt::Key_L, Qt::ControlModifier);
  auto* dlg = page.findChild<SetNuclideDialog*>();
  ASSERT_TRUE(dlg);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(page.aSetNuclide->text(), QString::fromUtf8("Set radionuclide\u2026"));
  QTest::keyClick(dlg->NameEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(dlg->NameEdit(), "i131");
  QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(page.rnpDPUI->RNXname(), "I-131");
  EXPECT_EQ(page.Data->RNuclide().Name(), "I-131");
}

// Typing "133" in the mass box passes 129 and 131 on the way: only the mass
// typed is chosen, on Enter or after a pause, in one history entry.
TEST_F(Pages, TypedMassLoadsOnce) {
  QString error;
  ASSERT_TRUE(WriteSampleFolder(FData, {"Co-60", "I-125", "I-129", "I-131", "I-133"}, error));
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  NuclideComboBox* mass = page.rnpDPUI->cbAMass();
  if (!mass->isVisible()) GTEST_SKIP() << "the selector shows no mass box in this mode";
  const int oldPause = NuclidePanel::MassTypingPause;
  struct Case {
    const char* How;
    std::function<void()> Commit;
  };
  const Case cases[] = {
      {"Enter", [&] { QTest::keyClick(mass, Qt::Key_Return); }},
      {"pause", [&] { QTest::qWait(NuclidePanel::MassTypingPause * 3); }},
      {"focus out", [&] { page.cbAge->setFocus(); }},
  };
  NuclidePanel::MassTypingPause = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.How);
    page.rnpDPUI->SetElementAndAMass(_I, "125");
    const size_t history = page.rnpDPUI->Selector().UndoList().size();
    mass->setFocus();
    QTest::qWait(QApplication::keyboardInputInterval() + 100);  // a new search, not the last one's end
    QTest::keyClicks(mass, "133");
    EXPECT_EQ(page.Data->RNuclide().Name(), "I-125");
    c.Commit();
    EXPECT_EQ(page.rnpDPUI->RNXname(), "I-133");
    EXPECT_EQ(page.Data->RNuclide().Name(), "I-133");
    EXPECT_EQ(page.rnpDPUI->Selector().UndoList().size(), history + 1);
    QTest::qWait(NuclidePanel::MassTypingPause * 2);  // nothing more comes
    EXPECT_EQ(page.rnpDPUI->Selector().UndoList().size(), history + 1);
  }
  NuclidePanel::MassTypingPause = oldPause;
}

// The particle-size boxes say what the sizes are and how to reach their
// menu without a mouse.
TEST_F(Pages, SizeBoxHints) {
  MainWindow& form = Start();
  for (QCheckBox* b : form.DPUIPage->DPUI_AMADArr) {
    EXPECT_TRUE(b->toolTip().startsWith(QString::fromUtf8("Particle size: AMTD below about 0.3 \u00B5m, AMAD from there up")));
    EXPECT_TRUE(b->toolTip().contains("Menu key"));
    EXPECT_FALSE(b->toolTip().contains("right mouse button"));
  }
}

}  // namespace

}  // namespace kdv
