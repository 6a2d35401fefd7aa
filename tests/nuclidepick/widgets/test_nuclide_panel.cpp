// The selector panel driven through real keys and mouse clicks, offscreen.
#include "nuclidepick/widgets/ElementPopupMenu.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "support/Panel.h"

namespace kdv {

namespace {

// The fixture starts on Co-60 in independent mode. Tc offers no mass 60, so switching the element
// takes Tc's first mass, 95, and reports one event.
TEST_F(Panel, TechnetiumWhileTheMassIs60TakesTheFirstTechnetiumMass) {
  EXPECT_EQ(panel->cbElement()->currentText(), "Co");
  EXPECT_EQ(panel->cbAMass()->currentText(), "60");
  ChooseInBox(panel->cbElement(), "Tc");
  EXPECT_EQ(panel->cbAMass()->currentText(), "95");
  EXPECT_EQ(events, QStringList{"Tc-95"});
  // 99m, then an element that has 99 but no 99m.
  ChooseInBox(panel->cbAMass(), "99m");
  // Mo has 99 but not 99m, so the mass box lands on the plain 99 and reports Mo-99 once.
  ChooseInBox(panel->cbElement(), "Mo");
  EXPECT_EQ(panel->RNXname(), "Mo-99");
  EXPECT_EQ(panel->cbAMass()->currentText(), "99");
  EXPECT_EQ(events, (QStringList{"Tc-95", "Tc-99m", "Mo-99"}));
}

// Each step clears events, acts through real input, and expects exactly one reported name. The
// steps build on each other: Mo-93, Mo-99, Mo-101, undo to Mo-99, redo to Mo-101, then Cs from the
// table lands on Cs-134.
TEST_F(Panel, OneEventPerUserAction) {
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* expected;  // the nuclide reported, once
  };
  const Step steps[] = {
      {"Down in the element box", [&] { QTest::keyClick(panel->cbElement(), Qt::Key_Down); }, "Mo-93"},
      {"Down in the mass box", [&] { QTest::keyClick(panel->cbAMass(), Qt::Key_Down); }, "Mo-99"},
      {"choice in the mass list", [&] { ChooseInBox(panel->cbAMass(), "101"); }, "Mo-101"},
      {"undo button", [&] { QTest::mouseClick(panel->tbUndo(), Qt::LeftButton, {}, QPoint(6, 11)); }, "Mo-99"},
      {"redo button", [&] { QTest::mouseClick(panel->tbRedo(), Qt::LeftButton, {}, QPoint(6, 11)); }, "Mo-101"},
      {"periodic table",
       [&] {
         // Ctrl+click on the element box opens the periodic table popup instead of the drop-down
         // list.
         QTest::mouseClick(panel->cbElement(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
         PeriodicTablePopup* t = panel->pmElements()->Table();
         ASSERT_TRUE(t->isVisible());
         const QPoint c = t->CellRect(PeriodicTableCellOf(_Cs)).center();
         // Moving onto the cell first makes Cs the hot cell, and the click then chooses it.
         QTest::mouseMove(t, c);
         QTest::mouseClick(t, Qt::LeftButton, {}, c);
       },
       "Cs-134"},
  };
  for (const Step& s : steps) {
    events.clear();
    s.act();
    // Streaming s.what labels a failure with the step that caused it.
    EXPECT_EQ(events, QStringList{s.expected}) << s.what;
  }
  // Reselecting what is shown raises nothing.
  events.clear();
  // Cs-134 is already shown, so choosing mass 134 changes nothing and must report nothing.
  ChooseInBox(panel->cbAMass(), "134");
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(Panel, ThirtyOneChoicesKeepThirty) {
  panel->SetChoiceType(ctFullList);
  panel->cbRNX()->setFocus();
  // Home first, with events cleared afterwards, so the 31 alternating Down/Up presses each change
  // the choice and each one counts.
  QTest::keyClick(panel->cbRNX(), Qt::Key_Home);
  events.clear();
  for (int i = 0; i < 31; ++i) QTest::keyClick(panel->cbRNX(), i % 2 ? Qt::Key_Up : Qt::Key_Down);
  EXPECT_EQ(events.size(), 31);
  // The undo menu holds 30 entries after 31 choices.
  EXPECT_EQ(panel->pmUndoRNXList()->actions().size(), 30);
  EXPECT_TRUE(panel->tbUndo()->isEnabled());
  // Nothing has been undone, so there is nothing to redo.
  EXPECT_FALSE(panel->tbRedo()->isEnabled());
}

TEST_F(Panel, UndoToTheThirdEntryThenRedo) {
  panel->SetChoiceType(ctFullList);
  // Four choices after the starting Co-60 give an undo history of four entries.
  for (const char* n : {"C-14", "I-131", "U-235", "Cs-137"}) ChooseInBox(panel->cbRNX(), n);
  // Undo menu, newest first: U-235 I-131 C-14 Co-60.
  events.clear();
  panel->tbUndo()->setFocus();
  // DriveNextMenu queues keys for the next menu that opens, so it must be set up before Alt+Down
  // opens the undo menu. Down three times and Return pick the third entry, C-14. That undoes three
  // steps at once, and only C-14 is reported.
  DriveNextMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
  QTest::keyClick(panel->tbUndo(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(panel->RNXname(), "C-14");
  EXPECT_EQ(events, QStringList{"C-14"});
  // One redo steps to I-131. The redo menu then lists the other two, oldest first.
  QTest::mouseClick(panel->tbRedo(), Qt::LeftButton, {}, QPoint(6, 11));
  EXPECT_EQ(panel->RNXname(), "I-131");
  QStringList redo;
  for (QAction* a : panel->pmRedoRNXList()->actions()) redo << a->text();
  EXPECT_EQ(redo, (QStringList{"U-235", "Cs-137"}));
  EXPECT_EQ(panel->tbRedo()->accessibleName(), "History: Redo the radionuclide choice");
  EXPECT_EQ(panel->tbUndo()->accessibleName(), "History: Undo the radionuclide choice");
  EXPECT_EQ(panel->UndoHint().Text(), "History: Undo the radionuclide choice");
  // A new choice empties the redo side.
  QTest::keyClick(panel->cbRNX(), Qt::Key_Down);
  EXPECT_FALSE(panel->tbRedo()->isEnabled());
  EXPECT_TRUE(panel->pmRedoRNXList()->actions().isEmpty());
  EXPECT_EQ(panel->RedoHint().Text(), "");
}

TEST_F(Panel, ProgrammaticChoicesTheFilterRefusesRaiseNothing) {
  // With the list filter limited to three names, the three setter calls below ask for nuclides
  // outside it.
  panel->Filter().SetRNXList(QStringList{"Co-60", "Cs-137", "I-131"});
  panel->Filter().SetUseRNXFilter(true);
  events.clear();
  panel->SetElementAndAMass(_Co, "58");
  panel->SetElementAndAMass(_Tc, "99m");
  panel->SetRNXname("Mo-99");
  EXPECT_TRUE(events.isEmpty());
  // The element box shrinks to the three elements behind those names: Co, Cs and I.
  EXPECT_EQ(panel->cbElement()->count(), 3);
  EXPECT_EQ(panel->RNXCount(), 3);
}

TEST_F(Panel, ContextMenuEntriesFollowOptionsAndMode) {
  // The menu shows only the choice and sort groups. The atomic-mass sort entry appears only in
  // list mode, as the two cases show.
  panel->SetPopupMenuOptions(PopupMenuBit(pmoChoice) | PopupMenuBit(pmoSort));
  struct Case {
    NuclideChoiceType mode;
    QStringList entries;
    int checkedSort;
  };
  const QString indent = "";
  const Case cases[] = {
      {ctIndependent,
       {"&Independent choice of element and atomic mass", "&Radionuclides list", "-", "Sort by: element &symbol",
        "element &name", "periodic &table"},
       pmeSortPeriodic},
      {ctFullList,
       {"&Independent choice of element and atomic mass", "&Radionuclides list", "-", "Sort by: element &symbol",
        "element &name", "periodic &table", "atomic &mass"},
       pmeSortPeriodic},
  };
  for (const Case& c : cases) {
    panel->SetChoiceType(c.mode);
    // In independent mode the context menu is opened from the element box, and in list mode from
    // the list box.
    QWidget* box = c.mode == ctIndependent ? static_cast<QWidget*>(panel->cbElement()) : panel->cbRNX();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Menu);
    ASSERT_TRUE(panel->pmRNX()->isVisible());
    EXPECT_EQ(VisibleEntries(panel->pmRNX()), c.entries);
    EXPECT_TRUE(panel->MenuEntry(c.mode == ctIndependent ? pmeIndependent : pmeFullList)->isChecked());
    EXPECT_TRUE(panel->MenuEntry(c.checkedSort)->isChecked());
    QTest::keyClick(panel->pmRNX(), Qt::Key_Escape);
  }
  // Choosing entries by keys: atomic mass sort in list mode, then back to independent choice.
  QTest::keyClick(panel->cbRNX(), Qt::Key_F10, Qt::ShiftModifier);
  for (int i = 0; i < 6; ++i) QTest::keyClick(panel->pmRNX(), Qt::Key_Down);
  QTest::keyClick(panel->pmRNX(), Qt::Key_Return);
  EXPECT_EQ(panel->RNXSortType(), stxAMass);
  // Sorted by mass, H-3 comes before Be-7.
  EXPECT_EQ(panel->cbRNX()->itemText(0), "H-3");
  EXPECT_EQ(panel->cbRNX()->itemText(1), "Be-7");
  panel->MenuEntry(pmeIndependent)->trigger();
  EXPECT_EQ(panel->ChoiceType(), ctIndependent);
  EXPECT_TRUE(panel->cbElement()->isVisible());
  EXPECT_FALSE(panel->cbRNX()->isVisible());
  // No options: no menu at all, and the mode stays.
  panel->SetPopupMenuOptions(0);
  EXPECT_EQ(panel->cbElement()->contextMenuPolicy(), Qt::NoContextMenu);
  panel->SetChoiceType(ctFullList);
  EXPECT_EQ(panel->ChoiceType(), ctIndependent);
  // Switching the language retranslates the existing menu entries in place.
  panel->SetLanguage(l_Russian);
  EXPECT_EQ(panel->MenuEntry(pmeFullList)->text(), QString("Список &радионуклидов"));
}

TEST_F(Panel, PeriodicTableFollowsTheFilter) {
  ElementMask set;
  set.Include(_Co);
  set.Include(_Cs);
  set.Include(_U);
  // With only Co, Cs and U allowed, only those cells of the periodic table are enabled.
  panel->Filter().SetElementSet(set);
  panel->Filter().SetUseElementFilter(true);
  ElementPopupMenu* pm = panel->pmElements();
  for (ChemicalElement el : {_Co, _Cs, _U}) EXPECT_TRUE(pm->IsElementEnabled(el)) << ElementSymbol(el).toStdString();
  for (ChemicalElement el : {_Tc, _H, _Fe}) EXPECT_FALSE(pm->IsElementEnabled(el)) << ElementSymbol(el).toStdString();
  QTest::mouseClick(panel->cbElement(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
  PeriodicTablePopup* t = pm->Table();
  ASSERT_TRUE(t->isVisible());
  // The popup opens right under the element box, aligned to its left edge.
  EXPECT_EQ(t->pos(), panel->cbElement()->mapToGlobal(QPoint(0, panel->cbElement()->height())));
  // A disabled cell does nothing; the hint names the hot element.
  const QPoint tc = t->CellRect(PeriodicTableCellOf(_Tc)).center();
  // Hovering over a disabled cell still shows its name in the hint window, but clicking it leaves
  // the table open.
  QTest::mouseMove(t, tc);
  ASSERT_TRUE(t->HintWindow() && t->HintWindow()->isVisible());
  EXPECT_EQ(t->HintWindow()->Hint()->Text(), "Technetium");
  QTest::mouseClick(t, Qt::LeftButton, {}, tc);
  EXPECT_TRUE(t->isVisible());
  // By keys: from Co, right and right again to Ni... then to U with typing.
  events.clear();
  // Typing U moves the table's current cell to U. Return then chooses it, closes the table and
  // reports U-235 once.
  QTest::keyClicks(t, "U");
  QTest::keyClick(t, Qt::Key_Return);
  EXPECT_FALSE(t->isVisible());
  EXPECT_EQ(panel->Element(), _U);
  EXPECT_EQ(events, QStringList{"U-235"});
}

// As Qt's own combo box on Linux: the current text is value and name, the
// box's caption its description.
TEST_F(Panel, AccessibleNamesValuesAndTheTableCells) {
  auto* el = QAccessible::queryAccessibleInterface(panel->cbElement());
  auto* mass = QAccessible::queryAccessibleInterface(panel->cbAMass());
  ASSERT_TRUE(el && mass);
  // For a combo box, value and name are both the current text, and the caption is the description.
  EXPECT_EQ(el->text(QAccessible::Value), "Co");
  EXPECT_EQ(el->text(QAccessible::Name), "Co");
  EXPECT_EQ(el->text(QAccessible::Description), "Element");
  EXPECT_EQ(mass->text(QAccessible::Value), "60");
  EXPECT_EQ(mass->text(QAccessible::Description), "Mass number");
  panel->SetChoiceType(ctFullList);
  auto* full = QAccessible::queryAccessibleInterface(panel->cbRNX());
  EXPECT_EQ(full->text(QAccessible::Description), "Radionuclide");
  EXPECT_EQ(full->text(QAccessible::Value), "Co-60");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(panel->tbUndo())->text(QAccessible::Name),
            "History: Undo the radionuclide choice");
  // A group of controls inside the window, not a window (frame) of its own.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(panel)->role(), QAccessible::Grouping);

  // The periodic table: a button per element, named by symbol and name.
  PeriodicTablePopup* t = panel->pmElements()->Table();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(t);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->role(), QAccessible::PopupMenu);
  // The table has 105 button children. Checks below: Tc is enabled (no filter here), Fe is
  // disabled as outside the fixture index, and the current Co is checked.
  EXPECT_EQ(table->childCount(), 105);
  QAccessibleInterface* first = table->child(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->role(), QAccessible::Button);
  EXPECT_EQ(first->text(QAccessible::Name), "H Hydrogen");
  EXPECT_FALSE(first->state().disabled);
  bool sawTc = false;
  for (int i = 0; i < table->childCount(); ++i) {
    QAccessibleInterface* c = table->child(i);
    // Cell names read "Symbol Name", so the text before the first space is the symbol.
    const QString symbol = c->text(QAccessible::Name).section(' ', 0, 0);
    if (symbol == "Tc") {
      sawTc = true;
      EXPECT_FALSE(c->state().disabled);
    }
    if (symbol == "Fe") {
      EXPECT_TRUE(c->state().disabled);  // not in this index
    }
    if (symbol == "Co") {
      EXPECT_TRUE(c->state().checked);
    }
    // indexOfChild must return the same index that child(i) was fetched with.
    EXPECT_EQ(table->indexOfChild(c), i);
  }
  EXPECT_TRUE(sawTc);
}

// The open periodic table is a child of the application; its current element
// (the chosen one until keys or the mouse move on) is selected and focused.
TEST_F(Panel, OpenPeriodicTableIsReachable) {
  QTest::mouseClick(panel->cbElement(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
  PeriodicTablePopup* t = panel->pmElements()->Table();
  ASSERT_TRUE(t->isVisible());
  QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(t);
  // While it is open, the table appears among the application's accessible children, with the
  // application as its parent.
  ASSERT_GE(app->indexOfChild(table), 0);
  EXPECT_EQ(app->child(app->indexOfChild(table)), table);
  EXPECT_EQ(table->parent(), app);
  // Collects the names of focused cells and checks that each focused cell is also selected.
  auto focusedNames = [&] {
    QStringList l;
    for (int i = 0; i < table->childCount(); ++i)
      if (table->child(i)->state().focused) {
        EXPECT_TRUE(table->child(i)->state().selected);
        l << table->child(i)->text(QAccessible::Name);
      }
    return l;
  };
  EXPECT_EQ(focusedNames(), QStringList{"Co Cobalt"});
  QTest::mouseMove(t, t->CellRect(PeriodicTableCellOf(_Cs)).center());
  ASSERT_EQ(t->HotCell(), PeriodicTableCellOf(_Cs));
  // After hovering, focus follows the hot cell. The expected name is built from the layout and the
  // menu's language, in the same way the cells are named.
  EXPECT_EQ(focusedNames(), QStringList{ElementSymbol(PeriodicTableLayout[t->HotCell()]) + ' ' +
                                        ElementName(PeriodicTableLayout[t->HotCell()], t->Menu()->Language())});
  QTest::keyClick(t, Qt::Key_Escape);
  EXPECT_FALSE(t->isVisible());
  // After Escape, the table is no longer a child of the application.
  EXPECT_LT(app->indexOfChild(table), 0);
}

TEST_F(Panel, ListFilesAndTheirErrors) {
  QTemporaryDir dir;
  QString error;
  // A missing file returns false, fills in the error text and leaves the nine elements in place.
  EXPECT_FALSE(panel->LoadElementList(dir.filePath("missing.txt"), error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(panel->ElCount(), 9);  // unchanged
  QFile f(dir.filePath("els.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Entries are trimmed and matched without regard to case, so " Co " and "cs" are taken. "Xx" and
  // the blank lines are dropped, which leaves 2.
  f.write(" Co \n\tcs\nXx\n\n");
  f.close();
  ASSERT_TRUE(panel->LoadElementList(f.fileName(), error));
  EXPECT_EQ(panel->ElCount(), 2);
  EXPECT_EQ(panel->cbElement()->itemText(1), "Cs");
}

TEST_F(Panel, LoadEntryOpensTheFileDialogAndLoadsTheChosenFile) {
  QTemporaryDir dir;
  QFile f(dir.filePath("rnx.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Cs-137\nI-131\nXx-1\n");
  f.close();
  QString title;
  // trigger() blocks inside the file dialog's modal loop, so the dialog is driven from a timer. It
  // types the path and presses Return, and rejects the dialog if no fileNameEdit child is found.
  QTimer::singleShot(50, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    title = dlg->windowTitle();
    auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
    if (!edit) return dlg->reject();
    edit->setText(f.fileName());
    QTest::keyClick(edit, Qt::Key_Return);
  });
  // Never left hanging in a dialog.
  QTimer::singleShot(3000, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  panel->MenuEntry(pmeLoadRNXList)->trigger();
  EXPECT_EQ(title, "Load radionuclide list from file");
  EXPECT_TRUE(panel->Filter().UseRNXFilter());
  // "Xx-1" is not taken, so the list keeps Cs-137 and I-131.
  EXPECT_EQ(panel->RNXCount(), 2);
  EXPECT_EQ(panel->RNXname(), "I-131");  // Co left the filter: the lowest element that stayed
}

// A chosen file the panel cannot read: the error box over the panel, the
// filter left as it was.
TEST_F(Panel, LoadEntryReportsAFileItCannotRead) {
  QTemporaryDir dir;
  QFile f(dir.filePath("huge.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(f.resize(4 * 1024 * 1024 + 1));  // above the cap of list files
  f.close();
  QStringList shown;
  ErrorBox box;
  // The hook catches the error report in place of a message box. It checks the parent and keeps
  // the message and box settings for the checks below.
  ErrorReporterHook() = [&](QWidget* parent, const QString& message, const ErrorBox& b) {
    EXPECT_EQ(parent, panel);
    shown << message;
    box = b;
  };
  QTimer::singleShot(50, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
    if (!edit) return dlg->reject();
    edit->setText(f.fileName());
    QTest::keyClick(edit, Qt::Key_Return);
  });
  QTimer::singleShot(3000, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  const int before = panel->RNXCount();
  panel->MenuEntry(pmeLoadRNXList)->trigger();
  // Exactly one report, naming the file. The filter stays off, and the count and current nuclide
  // are unchanged.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains("huge.txt")) << shown[0].toStdString();
  EXPECT_EQ(box.Title, "Error");
  EXPECT_EQ(box.Button, QMessageBox::Ok);
  EXPECT_FALSE(panel->Filter().UseRNXFilter());
  EXPECT_EQ(panel->RNXCount(), before);
  EXPECT_EQ(panel->RNXname(), "Co-60");
}

TEST_F(Panel, EveryFocusStopHasAName) {
  panel->SetElementAndAMass(_Cs, "137");  // the undo button takes part now
  panel->cbElement()->setFocus();
  QStringList seen;
  // Six Tab presses starting from the element box. Every stop must carry a non-empty accessible
  // name.
  for (int i = 0; i < 6; ++i) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_TRUE(w);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_TRUE(iface);
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
    // A combo box is named by its value; its own caption is the description.
    seen << iface->text(iface->role() == QAccessible::ComboBox ? QAccessible::Description : QAccessible::Name);
    QTest::keyClick(w, Qt::Key_Tab);
  }
  EXPECT_TRUE(seen.contains("Element"));
  EXPECT_TRUE(seen.contains("Mass number"));
  EXPECT_TRUE(seen.contains("History: Undo the radionuclide choice"));
}

TEST_F(Panel, IndexReloadKeepsTheChoiceAndTheRectangles) {
  ChooseInBox(panel->cbElement(), "Cs");
  events.clear();
  // A reload (not a shutdown, which would forget the registered controls).
  QByteArray stream;
  // Each node of PanelIndex is saved into one buffer and loaded back. The panel keeps Cs-134 and
  // its nine elements and reports nothing.
  for (const QString& n : PanelIndex) MakeNode(n)->SaveToStream(stream);
  NuclideIndex::LoadFromBuffer(stream.constData(), stream.size());
  EXPECT_EQ(panel->RNXname(), "Cs-134");
  EXPECT_EQ(panel->cbElement()->count(), 9);
  EXPECT_TRUE(events.isEmpty());
  const QRect closed = panel->GetRect_cbElement();
  // The closed element box is 44×22. Opened, it is more than 9×10 px taller, for its nine entries.
  EXPECT_EQ(closed.size(), QSize(44, 22));
  panel->DropDown_cbElement(true);
  const QRect open = panel->GetRect_cbElement();
  EXPECT_GT(open.height(), closed.height() + 9 * 10);
  int closedUp = 0;
  panel->OnCloseUp_cbElement = [&] { ++closedUp; };
  // Closing the list from code raises OnCloseUp once, and so does a keyboard choice.
  panel->DropDown_cbElement(false);
  EXPECT_EQ(closedUp, 1);
  // Closed by a choice from the keyboard: heard once as well.
  ChooseInBox(panel->cbElement(), "I");
  EXPECT_EQ(closedUp, 2);
  EXPECT_EQ(panel->GetRect_cbElement(), closed);
  // The mass box starts one element-box width (44) plus an 8 px gap to the right.
  EXPECT_EQ(panel->GetRect_cbAMass().left() - closed.left(), 44 + 8);
}

TEST_F(Panel, LayoutFollowsTheWidthsAndAssignCopiesTheSettings) {
  WidthsAndShifts& w = panel->WidthsNShifts();
  // The ten values come back as geometry: boxes of 48 and 58 with an 8 px gap, a list box of 95,
  // the undo group at 8 + 129, and a drop-down width of 129.
  w.SetAll({8, 8, 48, 129, 58, 95, 76, 76, 8, 0});
  struct Box {
    QWidget* widget;
    QRect expected;
  };
  const Box boxes[] = {
      {panel->cbElement(), QRect(8, 8, 48, 22)},
      {panel->cbAMass(), QRect(8 + 48 + 8, 8, 58, 22)},
      {panel->cbRNX(), QRect(8, 8, 95, 22)},
      {panel->tbUndo()->parentWidget(), QRect(8 + 129, 8, 76, 22)},
  };
  for (const Box& b : boxes) EXPECT_EQ(b.widget->geometry(), b.expected) << b.widget->objectName().toStdString();
  EXPECT_EQ(panel->cbElement()->DropDownWidth, 129);

  NuclideComboColors colors = panel->ComboColors();
  colors.Color = QColor(200, 220, 255);
  panel->SetComboColors(colors);
  panel->SetComboBoxCursor(Qt::PointingHandCursor);
  panel->SetRNXSortType(stxABC);
  panel->SetChoiceType(ctFullList);
  panel->SetStandartUndoRedoHint(false);
  panel->Filter().SetUseStable(true);

  NuclidePanel copy(win.get());
  QStringList events2;
  copy.OnRNXChanged = [&](NuclideId* r) { events2 << r->RNXname(); };
  // Assign copies the choice, mode, sort, hint flag, filter, widths, colours and cursor. The
  // copy's list box takes the same geometry.
  copy.Assign(*panel);
  EXPECT_EQ(copy.RNXname(), "Co-60");
  EXPECT_EQ(copy.ChoiceType(), ctFullList);
  EXPECT_EQ(copy.RNXSortType(), stxABC);
  EXPECT_FALSE(copy.StandartUndoRedoHint());
  EXPECT_TRUE(copy.Filter().UseStable());
  EXPECT_EQ(copy.RNXCount(), panel->RNXCount());
  EXPECT_EQ(copy.WidthsNShifts(), w);
  EXPECT_EQ(copy.ComboColors().Color, QColor(200, 220, 255));
  EXPECT_EQ(copy.cbRNX()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(copy.cbRNX()->geometry(), QRect(8, 8, 95, 22));
}

// The main window's configuration on the built-in index, in list mode.
TEST(PanelBuiltIn, StartsOnCobalt60InListMode) {
  // Skipped when no built-in index was built. The panel lives in an inner block, so it is
  // destroyed before ShutDown.
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  NuclideIndex::StartUp();
  {
    NuclidePanel panel;
    QStringList events;
    panel.OnRNXChanged = [&](NuclideId* r) { events << r->RNXname(); };
    // BeginUpdate and EndUpdate bracket the whole setup so it is applied as one batch.
    panel.Selector().BeginUpdate();
    panel.SetElement(_H);
    panel.SetAMass("3");
    panel.SetPopupMenuOptions(PopupMenuBit(pmoChoice) | PopupMenuBit(pmoSort));
    panel.SetChoiceType(ctFullList);
    ElementMask set;
    // ASSERT, so a parse failure stops the test before the set is used.
    ASSERT_TRUE(NuclideFilter::ElementSetFromText("-23,-1,-1,15", set));
    panel.Filter().SetElementSet(set);
    panel.Filter().SetUseElementFilter(true);
    panel.Filter().SaveElementSet = svAlways;
    panel.WidthsNShifts().SetAll({8, 8, 48, 129, 58, 95, 76, 76, 8, 0});
    panel.Selector().EndUpdate();
    panel.show();
    panel.Filter().SetUseRNXFilter(true);
    panel.Filter().SetRNXList(QStringList{"Co-60", "Cs-137", "H-3", "I-131", "Sr-90", "Tc-99m"});
    // The list filter is turned on after show(). Choosing Co-60 must be the last event reported,
    // with six names in the list.
    panel.SetElementAndAMass(_Co, "60");
    EXPECT_EQ(panel.cbRNX()->currentText(), "Co-60");
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last(), "Co-60");
    EXPECT_EQ(panel.RNXCount(), 6);
    panel.SetChoiceType(ctIndependent);
    EXPECT_EQ(panel.cbElement()->currentText(), "Co");
    EXPECT_EQ(panel.cbAMass()->currentText(), "60");
    // Back in independent mode, cobalt offers only mass 60 under this filter.
    EXPECT_EQ(panel.cbAMass()->count(), 1);
  }
  NuclideIndex::ShutDown();
}

}  // namespace

}  // namespace kdv
