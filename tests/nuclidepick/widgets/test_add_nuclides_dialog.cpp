// The "Add radionuclides" dialog through real keys and mouse clicks: adding,
// removing and moving, add all, the OK rule, the sort menu, drops from the
// tree and the list, what the dialog returns, and what screen readers see.
#include "help/HelpWindow.h"
#include "support/GlobalsGuard.h"
#include "decaydata/RNXData.h"
#include "nuclidepick/NuclideFilter.h"
#include "nuclidepick/widgets/AddNuclidesDialog.h"
#include "support/TestIndex.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Names in failure messages instead of bytes; beside QString, where the
// test framework looks for it.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kdv {

namespace {

// Not in periodic order (Co-60 before Co-57, Tc-99m before Tc-99), so the dialog's own sorting can
// be seen against kPeriodic.
const QStringList kIndex = {"H-3",    "Co-60",  "Co-57", "Co-58m", "Co-58", "Zn-65",
                            "Sr-90",  "Tc-99m", "Tc-99", "I-131",  "Cs-137", "Ba-133"};
// kIndex in the periodic order the dialog opens with.
const QStringList kPeriodic = {"H-3",   "Co-57",  "Co-58", "Co-58m", "Co-60", "Zn-65",
                               "Sr-90", "Tc-99", "Tc-99m", "I-131",  "Cs-137", "Ba-133"};

// Captions of a list widget, top to bottom.
QStringList Texts(const QListWidget* w) {
  QStringList r;
  for (int i = 0; i < w->count(); ++i) r << w->item(i)->text();
  return r;
}

// Captions of the selected items only, top to bottom.
QStringList Selected(const QListWidget* w) {
  QStringList r;
  for (int i = 0; i < w->count(); ++i)
    if (w->item(i)->isSelected()) r << w->item(i)->text();
  return r;
}

// A null record shows as "(null)", so a failure message can still be printed.
QStringList Names(const std::vector<Nuclide*>& recs) {
  QStringList r;
  for (const Nuclide* n : recs) r << (n ? n->RNXname() : QStringLiteral("(null)"));
  return r;
}

// Clicks the centre of a widget.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Item views take mouse input on their viewport, so the click is placed at the centre of the
// item's rectangle in viewport coordinates.
void ClickItem(QListWidget* w, int row, Qt::KeyboardModifiers mods = {}) {
  QTest::mouseClick(w->viewport(), Qt::LeftButton, mods, w->visualItemRect(w->item(row)).center());
}

// Loads kIndex and opens a dialog on it. Open replaces any earlier dialog, so each loop case can
// start fresh.
class AddDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadTestIndex(kIndex);
    Open(AddNuclidesSource::FromIndex());
  }
  void TearDown() override { FForm.reset(); }
  GlobalsGuard FGlobals;
  // The dialog is shown and made active, because focus and key handling follow the active window.
  // The ASSERT only returns from Open, and a test that goes on after it fails the checks that
  // follow.
  void Open(const AddNuclidesSource& source) {
    FForm = std::make_unique<AddNuclidesDialog>(source);
    FForm->show();
    QApplication::setActiveWindow(FForm.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
  }
  // A key to a control, given the focus first as the user would by Tab.
  void Key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    w->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w, k, mods);
  }
  AddNuclidesDialog& F() { return *FForm; }
  std::unique_ptr<AddNuclidesDialog> FForm;
};

// The starting state: the list page, focus on the full list, H-3 selected, nothing chosen, OK and
// the move buttons off, sort by periodic table, and fixed tooltips.
TEST_F(AddDialog, OpensOnTheListPageWithOKAndTheMoveButtonsDisabled) {
  EXPECT_EQ(F().windowTitle(), "Add radionuclides");
  EXPECT_EQ(F().pcRNuclides()->currentWidget(), F().tsRNuclides());
  EXPECT_EQ(F().pcRNuclides()->tabText(0), "Elements");
  EXPECT_EQ(F().pcRNuclides()->tabText(1), "Radionuclides");
  EXPECT_EQ(QApplication::focusWidget(), F().lbAllRNuclides());
  EXPECT_EQ(Texts(F().lbAllRNuclides()), kPeriodic);
  EXPECT_EQ(Selected(F().lbAllRNuclides()), QStringList{"H-3"});
  EXPECT_TRUE(F().lSelected()->text().isEmpty());
  EXPECT_EQ(F().lbRNucl()->count(), 0);
  EXPECT_FALSE(F().bbOK()->isEnabled());
  EXPECT_FALSE(F().sbUp()->isEnabled());
  EXPECT_FALSE(F().sbDown()->isEnabled());
  EXPECT_TRUE(F().bAddAll()->isEnabled());
  EXPECT_TRUE(F().SortAction(arsPeriodicTable)->isChecked());
  EXPECT_EQ(HelpContextFor(F().lbRNucl()), 1010);
  EXPECT_EQ(F().bAdd()->toolTip(), "Add selected radionuclides to the list");
  EXPECT_EQ(F().bAddAll()->toolTip(), "Add all radionuclides to the list");
  EXPECT_EQ(F().sbUp()->toolTip(), "Move up");
  EXPECT_EQ(F().sbDown()->toolTip(), "Move down");
  // Enter presses OK, which is disabled with nothing chosen.
  QSignalSpy accepted(FForm.get(), &QDialog::accepted);
  // Return goes to the dialog's default button, OK. Being disabled, it neither accepts nor closes
  // the dialog.
  Key(F().lbRNucl(), Qt::Key_Return);
  EXPECT_EQ(accepted.count(), 0);
  EXPECT_TRUE(F().isVisible());
}

// Each case reopens the dialog and sends key steps to controls found by object name. It then
// compares the chosen list, its selection, the returned records and the button states.
TEST_F(AddDialog, KeyboardAddsRemovesAndMoves) {
  struct Step {
    const char* control;  // object name
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    QStringList chosen;
    QStringList selected;
    bool ok, move;
  };
  const Case cases[] = {
      {"Insert adds the current item", {{"lbAllRNuclides", Qt::Key_Down, {}}, {"lbAllRNuclides", Qt::Key_Insert, {}}},
       {"Co-57"}, {}, true, false},
      {"a shift range through <",
       {{"lbAllRNuclides", Qt::Key_End, {}},
        {"lbAllRNuclides", Qt::Key_Up, Qt::ShiftModifier},
        {"lbAllRNuclides", Qt::Key_Up, Qt::ShiftModifier},
        {"bAdd", Qt::Key_Space, {}}},
       {"I-131", "Cs-137", "Ba-133"}, {}, true, true},
      {"added items sort into the list",
       {{"lbAllRNuclides", Qt::Key_End, {}}, {"bAdd", Qt::Key_Space, {}},
        {"lbAllRNuclides", Qt::Key_Home, {}}, {"bAdd", Qt::Key_Space, {}}},
       {"H-3", "Ba-133"}, {}, true, true},
      {"twice the same", {{"bAdd", Qt::Key_Space, {}}, {"bAdd", Qt::Key_Space, {}}}, {"H-3", "H-3"}, {}, true, true},
      {"Delete removes the current item",
       {{"bAddAll", Qt::Key_Space, {}}, {"lbRNucl", Qt::Key_Home, {}}, {"lbRNucl", Qt::Key_Delete, {}}},
       kPeriodic.mid(1), {"Co-57"}, true, true},
      {"remove down to one disables moving",
       {{"lbAllRNuclides", Qt::Key_Down, Qt::ShiftModifier}, {"bAdd", Qt::Key_Space, {}},
        {"lbRNucl", Qt::Key_End, {}}, {"bbDel", Qt::Key_Space, {}}},
       {"H-3"}, {"H-3"}, true, false},
      {"removing the last disables OK",
       {{"bAdd", Qt::Key_Space, {}}, {"lbRNucl", Qt::Key_Home, {}}, {"bbDel", Qt::Key_Space, {}}},
       {}, {}, false, false},
      {"a selection of three goes at once",
       {{"bAddAll", Qt::Key_Space, {}}, {"lbRNucl", Qt::Key_Home, {}},
        {"lbRNucl", Qt::Key_Down, Qt::ShiftModifier}, {"lbRNucl", Qt::Key_Down, Qt::ShiftModifier},
        {"bbDel", Qt::Key_Space, {}}},
       kPeriodic.mid(3), {"Co-58m"}, true, true},
      {"down keeps the item selected",
       {{"bAddAll", Qt::Key_Space, {}}, {"lbRNucl", Qt::Key_Home, {}}, {"sbDown", Qt::Key_Space, {}},
        {"sbDown", Qt::Key_Space, {}}},
       QStringList{"Co-57", "Co-58", "H-3"} + kPeriodic.mid(3), {"H-3"}, true, true},
      {"up at the top does nothing",
       {{"bAddAll", Qt::Key_Space, {}}, {"lbRNucl", Qt::Key_Down, {}}, {"lbRNucl", Qt::Key_Up, {}},
        {"sbUp", Qt::Key_Space, {}}},
       kPeriodic, {"H-3"}, true, true},
      {"a selection moves up as a block",
       {{"bAddAll", Qt::Key_Space, {}}, {"lbRNucl", Qt::Key_End, {}},
        {"lbRNucl", Qt::Key_Up, Qt::ShiftModifier}, {"sbUp", Qt::Key_Space, {}}},
       kPeriodic.mid(0, 9) + QStringList{"Cs-137", "Ba-133", "I-131"}, {"Cs-137", "Ba-133"}, true, true},
      {"Ctrl+A selects all and the whole selection goes",
       {{"bAddAll", Qt::Key_Space, {}}, {"lbRNucl", Qt::Key_A, Qt::ControlModifier}, {"lbRNucl", Qt::Key_Delete, {}}},
       {}, {}, false, false},
  };
  // Each case begins from a newly opened dialog, so no case depends on an earlier one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(AddNuclidesSource::FromIndex());
    for (const Step& s : c.steps) {
      // findChild searches by object name, so renaming a control breaks the case at this ASSERT.
      auto* w = F().findChild<QWidget*>(QString::fromLatin1(s.control));
      ASSERT_TRUE(w) << s.control;
      Key(w, s.key, s.mods);
    }
    EXPECT_EQ(Texts(F().lbRNucl()), c.chosen);
    EXPECT_EQ(Selected(F().lbRNucl()), c.selected);
    EXPECT_EQ(Names(F().ChosenRecords()), c.chosen);
    EXPECT_EQ(F().bbOK()->isEnabled(), c.ok);
    EXPECT_EQ(F().sbUp()->isEnabled(), c.move);
    EXPECT_EQ(F().sbDown()->isEnabled(), c.move);
  }
}

// The counter label stays empty for a single selection and counts from two items up.
TEST_F(AddDialog, MouseSelectsAddsAndCountsTheSelection) {
  ClickItem(F().lbAllRNuclides(), 1);
  EXPECT_TRUE(F().lSelected()->text().isEmpty());
  ClickItem(F().lbAllRNuclides(), 4, Qt::ControlModifier);
  EXPECT_EQ(F().lSelected()->text(), "Selected radionuclides - 2");
  ClickItem(F().lbAllRNuclides(), 10, Qt::ControlModifier);
  EXPECT_EQ(F().lSelected()->text(), "Selected radionuclides - 3");
  Click(F().bAdd());
  EXPECT_EQ(Texts(F().lbRNucl()), (QStringList{"Co-57", "Co-60", "Cs-137"}));
  EXPECT_TRUE(F().bbOK()->isEnabled());

  // Row 2 of the sorted chosen list is Cs-137. Moving it up puts it above Co-60, and removing it
  // moves the selection to the item that took its place.
  ClickItem(F().lbRNucl(), 2);
  Click(F().sbUp());
  EXPECT_EQ(Texts(F().lbRNucl()), (QStringList{"Co-57", "Cs-137", "Co-60"}));
  EXPECT_EQ(Selected(F().lbRNucl()), QStringList{"Cs-137"});
  Click(F().bbDel());
  EXPECT_EQ(Texts(F().lbRNucl()), (QStringList{"Co-57", "Co-60"}));
  EXPECT_EQ(Selected(F().lbRNucl()), QStringList{"Co-60"});

  // A plain click back to a single item clears the counter.
  ClickItem(F().lbAllRNuclides(), 0);
  EXPECT_TRUE(F().lSelected()->text().isEmpty());
}

// A double click or Return on a nuclide adds it and leaves the dialog open;
// Return on an element node is still the dialog's OK.
TEST_F(AddDialog, DoubleClickOrReturnOnANuclideAddsIt) {
  // Each case opens a fresh dialog. A tree path is an element node caption and then a mass under
  // it.
  enum How { Return, DoubleClick };
  struct Case {
    const char* what;
    bool tree;
    QStringList path;  // list: the item; tree: element node, then the nuclide's mass
    How how;
    QStringList chosen;
  };
  const Case cases[] = {
      {"Return on the list", false, {"Co-57"}, Return, {"Co-57"}},
      {"double click on the list", false, {"Cs-137"}, DoubleClick, {"Cs-137"}},
      {"Return on a nuclide of the tree", true, {"Co  Cobalt", "58m"}, Return, {"Co-58m"}},
      {"double click on a nuclide of the tree", true, {"Tc  Technetium", "99m"}, DoubleClick, {"Tc-99m"}},
      {"Return on an element node", true, {"Co  Cobalt"}, Return, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(AddNuclidesSource::FromIndex());
    QSignalSpy accepted(FForm.get(), &QDialog::accepted);
    QAbstractItemView* view = nullptr;
    QRect at;
    if (c.tree) {
      F().pcRNuclides()->setCurrentWidget(F().tsElements());
      QTreeWidget* tv = F().tvElements();
      // Element nodes are captioned as symbol, two spaces and name; children are captioned by mass
      // alone.
      QTreeWidgetItem* it = tv->findItems(c.path[0], Qt::MatchExactly).value(0);
      ASSERT_TRUE(it);
      if (c.path.size() > 1) {
        tv->expandItem(it);
        for (int i = 0; i < it->childCount(); ++i)
          if (it->child(i)->text(0) == c.path[1]) it = it->child(i);
      }
      ASSERT_EQ(it->text(0), c.path.last());
      tv->setFocus(Qt::TabFocusReason);
      tv->setCurrentItem(it);
      view = tv;
      at = tv->visualItemRect(it);
    } else {
      QListWidget* lb = F().lbAllRNuclides();
      QListWidgetItem* it = lb->findItems(c.path[0], Qt::MatchExactly).value(0);
      ASSERT_TRUE(it);
      lb->setFocus(Qt::TabFocusReason);
      ClickItem(lb, lb->row(it));
      view = lb;
      at = lb->visualItemRect(it);
    }
    if (c.how == Return) {
      QTest::keyClick(view, Qt::Key_Return);
    } else {
      // The click makes the item current and selected before the double click, as a real double
      // click begins with a press.
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at.center());
    }
    EXPECT_EQ(Texts(F().lbRNucl()), c.chosen);
    EXPECT_EQ(F().bbOK()->isEnabled(), !c.chosen.isEmpty());
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(F().isVisible());
  }
}

// "Remove selected radionuclides" only while there is something to remove,
// and no unnamed empty label for a screen reader under the list.
TEST_F(AddDialog, RemoveIsEnabledOnlyWithChosenNuclidesAndNoEmptyLabelShows) {
  // The enabled state of the widget and its disabled state as a screen reader sees it must agree.
  auto removeEnabled = [this] {
    const bool on = F().bbDel()->isEnabled();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(F().bbDel())->state().disabled, !on);
    return on;
  };
  // Counts visible labels with blank text and no picture, which a screen reader would announce
  // without a name.
  auto emptyLabelsShowing = [this] {
    int n = 0;
    for (QLabel* l : F().findChildren<QLabel*>())
      if (l->isVisible() && l->text().trimmed().isEmpty() && l->pixmap().isNull()) ++n;
    return n;
  };
  EXPECT_FALSE(removeEnabled());
  EXPECT_EQ(emptyLabelsShowing(), 0);
  // The height is taken before the counter label appears. An equal height afterwards shows the
  // label's line was kept free, so the list does not jump.
  const int listHeight = F().lbAllRNuclides()->height();
  ClickItem(F().lbAllRNuclides(), 4, Qt::ControlModifier);
  EXPECT_TRUE(F().lSelected()->isVisible());
  EXPECT_EQ(F().lbAllRNuclides()->height(), listHeight);  // the label's line was kept for it
  Click(F().bAdd());
  EXPECT_TRUE(removeEnabled());
  Key(F().lbRNucl(), Qt::Key_A, Qt::ControlModifier);
  Click(F().bbDel());
  EXPECT_EQ(F().lbRNucl()->count(), 0);
  EXPECT_FALSE(removeEnabled());
  ClickItem(F().lbAllRNuclides(), 0);
  EXPECT_FALSE(F().lSelected()->isVisible());
  EXPECT_EQ(emptyLabelsShowing(), 0);
  Click(F().bAddAll());
  EXPECT_TRUE(removeEnabled());
}

// The colour is read from a grab of the viewport, two pixels inside the item's right edge at its
// vertical centre.
TEST_F(AddDialog, ListDrawsEachNuclideOnItsElementGroupColour) {
  auto colourAt = [](QListWidget* w, const QString& name) {
    const QRect r = w->visualItemRect(w->findItems(name, Qt::MatchExactly).value(0));
    return w->viewport()->grab().toImage().pixelColor(r.right() - 2, r.center().y());
  };
  struct Case {
    const char* name;
    QColor colour;
  };
  const Case cases[] = {
      {"Cs-137", QColor(255, 204, 153)},  // alkali metals
      {"Sr-90", QColor(204, 255, 204)},   // alkaline earth metals
      {"I-131", QColor(255, 255, 204)},   // non-metals
      {"Co-60", QColor(153, 204, 0)},     // transition metals
  };
  // H-3 is selected, so it is drawn in the highlight colour; the other items show their group
  // colours.
  ClickItem(F().lbAllRNuclides(), kPeriodic.indexOf("H-3"));
  for (const Case& c : cases) EXPECT_EQ(colourAt(F().lbAllRNuclides(), c.name), c.colour) << c.name;
  EXPECT_EQ(colourAt(F().lbAllRNuclides(), "H-3"), F().palette().color(QPalette::Active, QPalette::Highlight));

  // The panel's own colours when it gives them.
  AddNuclidesSource s = AddNuclidesSource::FromIndex();
  // The panel's value has red in the low byte: 0x0000FF draws as QColor(255, 0, 0).
  s.ElementColor = [](ChemicalElement el) { return el == _Co ? 0x0000FFu : 0x00FF00u; };  // red cobalt, green others
  Open(s);
  EXPECT_EQ(colourAt(F().lbAllRNuclides(), "Co-57"), QColor(255, 0, 0));
  EXPECT_EQ(colourAt(F().lbAllRNuclides(), "Cs-137"), QColor(0, 255, 0));
}

// "<<" adds the whole list in its displayed order, but it works only while the list page is
// showing.
TEST_F(AddDialog, AddAllWorksOnTheListPageOnly) {
  Click(F().bAddAll());
  EXPECT_EQ(Texts(F().lbRNucl()), kPeriodic);
  EXPECT_TRUE(F().bbOK()->isEnabled());

  // Ctrl+Tab turns to the other page, which disables "<<".
  Key(F().lbAllRNuclides(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(F().pcRNuclides()->currentWidget(), F().tsElements());
  EXPECT_FALSE(F().bAddAll()->isEnabled());
  // Calling the handler directly on the elements page adds nothing, so the count stays at the full
  // list.
  F().bAddAllClick();  // even when called: nothing on this page
  EXPECT_EQ(F().lbRNucl()->count(), kPeriodic.size());
  Key(F().tvElements(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_TRUE(F().bAddAll()->isEnabled());
}

// One top-level node per element of kIndex, in periodic order. Cobalt is node 1, technetium node 4
// and caesium node 6.
TEST_F(AddDialog, TreeAddsAnElementOrOneNuclide) {
  F().pcRNuclides()->setCurrentWidget(F().tsElements());
  QTreeWidget* tv = F().tvElements();
  ASSERT_EQ(tv->topLevelItemCount(), 8);
  EXPECT_EQ(tv->topLevelItem(1)->text(0), "Co  Cobalt");

  // Keyboard: the cobalt node, then "<": all four cobalt nuclides.
  Key(tv, Qt::Key_Home);
  Key(tv, Qt::Key_Down);
  EXPECT_EQ(tv->currentItem()->text(0), "Co  Cobalt");
  Key(F().bAdd(), Qt::Key_Space);
  EXPECT_EQ(Texts(F().lbRNucl()), (QStringList{"Co-57", "Co-58", "Co-58m", "Co-60"}));

  // Open it and take its third child, 58m; then Insert adds it once more.
  Key(tv, Qt::Key_Right);
  Key(tv, Qt::Key_Down);
  Key(tv, Qt::Key_Down);
  Key(tv, Qt::Key_Down);
  EXPECT_EQ(tv->currentItem()->text(0), "58m");
  Key(tv, Qt::Key_Insert);
  // A second Co-58m is accepted and sorts next to the first.
  EXPECT_EQ(Texts(F().lbRNucl()), (QStringList{"Co-57", "Co-58", "Co-58m", "Co-58m", "Co-60"}));

  // The mouse: a click on Cs and "<".
  const QRect cs = tv->visualItemRect(tv->topLevelItem(6));
  QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, cs.center());
  EXPECT_EQ(tv->currentItem()->text(0), "Cs  Caesium");
  Click(F().bAdd());
  // Caesium's one nuclide sorts after all the cobalt ones, into the last row.
  EXPECT_EQ(F().lbRNucl()->count(), 6);
  EXPECT_EQ(F().lbRNucl()->item(5)->text(), "Cs-137");
}

// Both lists are filled first and Zn-65 made current. Each sort must reorder both lists while
// keeping Zn-65 current and the only item selected.
TEST_F(AddDialog, SortMenuReordersBothListsAndKeepsTheCurrentItem) {
  struct Case {
    AddNuclidesSort sort;
    QStringList order;
  };
  const Case cases[] = {
      {arsABC, {"Ba-133", "Co-57", "Co-58", "Co-58m", "Co-60", "Cs-137", "H-3", "I-131", "Sr-90", "Tc-99", "Tc-99m",
                "Zn-65"}},
      {arsAtomicMass, {"H-3", "Co-57", "Co-58", "Co-58m", "Co-60", "Zn-65", "Sr-90", "Tc-99", "Tc-99m", "I-131",
                       "Ba-133", "Cs-137"}},
      {arsPeriodicTable, kPeriodic},
  };
  Click(F().bAddAll());
  ClickItem(F().lbAllRNuclides(), kPeriodic.indexOf("Zn-65"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    // The context menu as the platform sends it for the keyboard's menu key,
    // then its entry by arrows.
    F().lbAllRNuclides()->setFocus();
    // A keyboard context menu event at the list's top-left corner, mapped to screen coordinates.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), F().lbAllRNuclides()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(F().lbAllRNuclides(), &menuKey);
    QMenu* menu = F().pmRNuclList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(menu->actions()[0]->text(), "Sort by: ABC");
    EXPECT_EQ(menu->actions()[1]->text(), "              periodictable");
    EXPECT_EQ(menu->actions()[2]->text(), "              atomic mass");
    // The first Down lands on the top entry, so sort + 1 presses reach entry number sort. This
    // works because the menu entries stand in the order of the sort values.
    for (int i = 0; i <= c.sort; ++i) QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(F().SortAction(c.sort)->isChecked());
    EXPECT_EQ(Texts(F().lbAllRNuclides()), c.order);
    EXPECT_EQ(Texts(F().lbRNucl()), c.order);
    EXPECT_EQ(F().lbAllRNuclides()->currentItem()->text(), "Zn-65");
    EXPECT_EQ(Selected(F().lbAllRNuclides()), QStringList{"Zn-65"});
  }
  // A right click on the chosen list opens the same menu.
  const QRect first = F().lbRNucl()->visualItemRect(F().lbRNucl()->item(0));
  // The right click goes through the window, so it passes through the same mouse handling a real
  // click does.
  QTest::mouseClick(F().windowHandle(), Qt::RightButton, {}, F().lbRNucl()->viewport()->mapTo(FForm.get(), first.center()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return F().pmRNuclList()->isVisible(); }));
  QTest::keyClick(F().pmRNuclList(), Qt::Key_Escape);
  EXPECT_FALSE(F().pmRNuclList()->isVisible());

  // The next add sorts the moved list again.
  Key(F().lbRNucl(), Qt::Key_Home);
  Click(F().sbDown());
  EXPECT_EQ(F().lbRNucl()->item(0)->text(), "Co-57");
  Click(F().bAdd());
  EXPECT_EQ(Texts(F().lbRNucl()).mid(0, 2), (QStringList{"H-3", "Co-57"}));
}

// Offscreen there is no platform drag: the drag starts from real mouse input
// and the drop is delivered to the chosen list as the platform would.
class AddDialogDrop : public AddDialog {
 protected:
  // Sends enter, move and drop events to the chosen list's viewport. The mime data is owned and
  // deleted on return. The drop succeeds only if the move is accepted and the drop is accepted as
  // a copy.
  bool Drop(QMimeData* data) {
    std::unique_ptr<QMimeData> owned(data);
    QWidget* vp = F().lbRNucl()->viewport();
    const QPoint at = vp->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
  }
  // Press on the item and move away with the button down, through the window.
  void DragFrom(QAbstractItemView* view, const QRect& itemRect, QObject* source) {
    QSignalSpy started(source, SIGNAL(DragStarted()));
    QWindow* win = F().windowHandle();
    const QPoint p = view->viewport()->mapTo(FForm.get(), itemRect.center());
    const QPoint away = p + QPoint(QApplication::startDragDistance() + 5, 4);
    QTest::mousePress(win, Qt::LeftButton, {}, p);
    QTest::mouseMove(win, p + QPoint(2, 1));
    QTest::mouseMove(win, away);
    QTest::mouseRelease(win, Qt::LeftButton, {}, away);
    EXPECT_EQ(started.count(), 1);
  }
};

// Sr-90, then Ctrl-click on H-3, selects both. Their drop adds them in the list's periodic order.
TEST_F(AddDialogDrop, FromTheTreeAndTheListOntoTheChosenList) {
  AddNuclidesListBox* all = F().lbAllRNuclides();
  ClickItem(all, kPeriodic.indexOf("Sr-90"));
  ClickItem(all, kPeriodic.indexOf("H-3"), Qt::ControlModifier);
  DragFrom(all, all->visualItemRect(all->item(kPeriodic.indexOf("Sr-90"))), all);
  EXPECT_EQ(Selected(all), (QStringList{"H-3", "Sr-90"}));  // dragging keeps the selection
  ASSERT_TRUE(Drop(all->DragMimeData()));
  EXPECT_EQ(Texts(F().lbRNucl()), (QStringList{"H-3", "Sr-90"}));
  EXPECT_TRUE(F().bbOK()->isEnabled());

  F().pcRNuclides()->setCurrentWidget(F().tsElements());
  QTreeWidget* tv = F().tvElements();
  // Tree node 4 is technetium. Dragging an element node drops every nuclide under it.
  DragFrom(tv, tv->visualItemRect(tv->topLevelItem(4)), tv);
  EXPECT_EQ(tv->currentItem()->text(0), "Tc  Technetium");
  ASSERT_TRUE(Drop(F().tvElements()->DragMimeData()));
  EXPECT_EQ(Texts(F().lbRNucl()), (QStringList{"H-3", "Sr-90", "Tc-99", "Tc-99m"}));
}

// Plain text, and data dragged out of another dialog of the same kind, are both refused. The
// chosen list stays empty.
TEST_F(AddDialogDrop, RefusesWhatDoesNotComeFromItsOwnLists) {
  auto* text = new QMimeData;
  text->setText(QStringLiteral("Co-60"));
  EXPECT_FALSE(Drop(text));

  // A drag out of another dialog of the same kind.
  AddNuclidesDialog other(AddNuclidesSource::FromIndex());
  other.lbAllRNuclides()->item(0)->setSelected(true);
  EXPECT_FALSE(Drop(other.lbAllRNuclides()->DragMimeData()));
  EXPECT_EQ(F().lbRNucl()->count(), 0);
}

// ExecAddRNuclides runs the dialog modally. A zero-time timer acts inside that loop on the active
// modal widget. The result holds a record beforehand, to show the call replaces it.
TEST_F(AddDialog, ReturnsTheChosenRecordsInListOrder) {
  struct Case {
    const char* what;
    std::function<void(AddNuclidesDialog&)> act;
    bool result;
    QStringList returned;
  };
  auto pick = [](AddNuclidesDialog& f, const QString& name) {
    ClickItem(f.lbAllRNuclides(), kPeriodic.indexOf(name));
    Click(f.bAdd());
  };
  const Case cases[] = {
      {"Co-60 twice",
       [&](AddNuclidesDialog& f) {
         pick(f, "Co-60");
         pick(f, "Co-60");
         Click(f.bbOK());
       },
       true, {"Co-60", "Co-60"}},
      {"moved to the top",
       [&](AddNuclidesDialog& f) {
         pick(f, "H-3");
         pick(f, "Cs-137");
         pick(f, "Sr-90");
         ClickItem(f.lbRNucl(), 2);
         Click(f.sbUp());
         Click(f.sbUp());
         QTest::keyClick(f.lbRNucl(), Qt::Key_Return);  // Enter: the default button
       },
       true, {"Cs-137", "H-3", "Sr-90"}},
      {"cancelled",
       [&](AddNuclidesDialog& f) {
         pick(f, "H-3");
         Click(f.bbCancel());
       },
       false, {}},
      {"Escape", [&](AddNuclidesDialog& f) { pick(f, "H-3"); QTest::keyClick(f.lbRNucl(), Qt::Key_Escape); }, false, {}},
  };
  // The fixture's dialog is closed, so the only modal widget is the one ExecAddRNuclides opens.
  FForm.reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Nuclide*> result{NuclideIndex::FindRNX("Ba-133")};  // cleared by the call
    bool acted = false;
    QTimer::singleShot(0, [&] {
      auto* f = qobject_cast<AddNuclidesDialog*>(QApplication::activeModalWidget());
      // An ASSERT inside the lambda only leaves the lambda. acted then stays false, and the check
      // after the call reports it.
      ASSERT_TRUE(f);
      acted = true;
      c.act(*f);
    });
    EXPECT_EQ(ExecAddRNuclides(AddNuclidesSource::FromIndex(), result), c.result);
    EXPECT_TRUE(acted);
    EXPECT_EQ(Names(result), c.returned);
    // Each returned pointer is the index's own record for that name.
    for (const Nuclide* r : result) EXPECT_EQ(r, NuclideIndex::FindRNX(r->RNXname()));
  }
}

// F1 opens the shared help window on the dialog's page. The dialog is window-modal to its parent,
// so the help window is not blocked.
TEST_F(AddDialog, F1OpensItsHelpPageWhichTheDialogDoesNotBlock) {
  FForm.reset();
  QWidget mainWindow;
  mainWindow.show();
  QString page;
  Qt::WindowModality modality = Qt::NonModal;
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<AddNuclidesDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(f);
    modality = f->windowModality();
    QApplication::setActiveWindow(f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f->lbAllRNuclides(), Qt::Key_F1);
    // The page is read while the dialog is still open, and is empty if no help window is showing.
    page = SharedHelpWindow()->isVisible() ? SharedHelpWindow()->CurrentPage() : QString();
    f->reject();
  });
  std::vector<Nuclide*> result;
  EXPECT_FALSE(ExecAddRNuclides(AddNuclidesSource::FromIndex(), result, &mainWindow));
  EXPECT_EQ(page, "AddRadionuclides.htm");
  EXPECT_EQ(modality, Qt::WindowModal);
  // Hiding the shared help window keeps it from carrying over into later tests.
  SharedHelpWindow()->hide();
}

// A name list with no known entry empties both pages. Every add, remove and move then leaves the
// chosen list empty, and OK stays off.
TEST_F(AddDialog, AFilterThatAllowsNothingLeavesEverythingEmpty) {
  NuclideFilter f;
  f.SetRNXList(QStringList{"Xx-1"});
  f.SetUseRNXFilter(true);
  Open(AddNuclidesSource::FromFilter(f));
  EXPECT_EQ(F().lbAllRNuclides()->count(), 0);
  EXPECT_EQ(F().tvElements()->topLevelItemCount(), 0);
  Click(F().bAddAll());
  Click(F().bAdd());
  Key(F().lbRNucl(), Qt::Key_Delete);
  Click(F().sbUp());
  EXPECT_EQ(F().lbRNucl()->count(), 0);
  EXPECT_FALSE(F().bbOK()->isEnabled());
}

// Checks role and name for each control, item names in the chosen list, disabled states, and a
// name on every control in the Tab order.
TEST_F(AddDialog, ScreenReadersSeeNamedListsTreeAndButtons) {
  Click(F().bAddAll());
  struct Case {
    QWidget* w;
    QAccessible::Role role;
    QString name;
  };
  const Case cases[] = {
      {F().lbRNucl(), QAccessible::List, "Chosen radionuclides"},
      {F().lbAllRNuclides(), QAccessible::List, "Radionuclides"},
      {F().tvElements(), QAccessible::Tree, "Elements"},
      {F().bbDel(), QAccessible::Button, "Remove selected radionuclides"},
      {F().sbUp(), QAccessible::Button, "Move up"},
      {F().sbDown(), QAccessible::Button, "Move down"},
      {F().bAdd(), QAccessible::Button, "Add selected radionuclides to the list"},
      {F().bAddAll(), QAccessible::Button, "Add all radionuclides to the list"},
      {F().bbOK(), QAccessible::Button, "OK"},
      {F().bbCancel(), QAccessible::Button, "Cancel"},
  };
  for (const Case& c : cases) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.w);
    ASSERT_TRUE(a) << c.w->objectName().toStdString();
    EXPECT_EQ(a->role(), c.role) << c.w->objectName().toStdString();
    EXPECT_EQ(a->text(QAccessible::Name), c.name);
  }
  // The items read as their names; disabled buttons say so.
  QAccessibleInterface* chosen = QAccessible::queryAccessibleInterface(F().lbRNucl());
  ASSERT_EQ(chosen->childCount(), kPeriodic.size());
  EXPECT_EQ(chosen->child(4)->text(QAccessible::Name), "Co-60");
  Key(F().lbRNucl(), Qt::Key_A, Qt::ControlModifier);
  Click(F().bbDel());
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(F().bbOK())->state().disabled);
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(F().sbUp())->state().disabled);

  // Every control on the focus chain has a name.
  F().pcRNuclides()->setCurrentWidget(F().tsElements());
  // Disabled widgets take no Tab focus, so Remove is enabled by hand to be part of the walk.
  F().bbDel()->setEnabled(true);
  QWidget* start = F().lbRNucl();
  start->setFocus(Qt::TabFocusReason);
  QSet<QWidget*> visited;
  // Tab moves at most 20 times and stops once focus is back at the start.
  for (int i = 0; i < 20 && !(i > 0 && QApplication::focusWidget() == start); ++i) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_TRUE(w);
    visited << w;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->metaObject()->className() << " "
                                                       << w->objectName().toStdString();
    QTest::keyClick(w, Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), start);  // round the whole chain
  // The chosen list, remove, add, the page tabs, the tree and Cancel at least.
  EXPECT_GE(visited.size(), 6);
  EXPECT_TRUE(visited.contains(F().tvElements()));
  EXPECT_TRUE(visited.contains(F().bAdd()));
}

// A filter on all elements from H to Fm except He, Li and B. The dialog's list and tree follow its
// full list and element set, and adding the cobalt node adds every cobalt nuclide the filter
// passes.
TEST(AddDialogBuiltIn, OffersThePanelFilterAndAddsAWholeElement) {
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  NuclideIndex::StartUp();
  {
    NuclideFilter f;
    ElementMask els;
    for (int e = _H; e <= _Fm; ++e)
      if (e != _He && e != _Li && e != _B) els.Include(e);
    f.SetElementSet(els);
    f.SetUseElementFilter(true);
    AddNuclidesDialog form(AddNuclidesSource::FromFilter(f));
    EXPECT_EQ(form.lbAllRNuclides()->count(), f.FullRNXList().Count());
    EXPECT_EQ(form.tvElements()->topLevelItemCount(), f.FullElementSet().Count());
    int cobalt = 0;
    for (int i = 0; i < f.FullRNXList().Count(); ++i) cobalt += f.FullRNXList().Objects(i)->Element == _Co;
    form.pcRNuclides()->setCurrentWidget(form.tsElements());
    for (int i = 0; i < form.tvElements()->topLevelItemCount(); ++i)
      if (form.tvElements()->topLevelItem(i)->text(0).startsWith("Co ")) form.tvElements()->setCurrentItem(form.tvElements()->topLevelItem(i));
    form.bAddClick();
    EXPECT_GT(cobalt, 5);
    EXPECT_EQ(form.lbRNucl()->count(), cobalt);
    for (const Nuclide* r : form.ChosenRecords()) EXPECT_EQ(r->Element, _Co);
  }
  NuclideIndex::ShutDown();
}

// The search field: typed spellings select the nuclide (on the list page),
// Return adds it without closing the dialog; a name it cannot find says why.
TEST_F(AddDialog, FindSelectsTypedNamesAndReturnAddsThem) {
  F().pcRNuclides()->setCurrentWidget(F().tsElements());
  const struct {
    const char* typed;
    const char* selected;
  } cases[] = {{"cs137", "Cs-137"}, {"99mTc", "Tc-99m"}, {"Co58m", "Co-58m"}, {"137-Cs", "Cs-137"}, {"h3", "H-3"}};
  for (const auto& c : cases) {
    F().edFind()->setFocus(Qt::ShortcutFocusReason);
    F().edFind()->selectAll();
    QTest::keyClicks(F().edFind(), QString::fromLatin1(c.typed));
    EXPECT_EQ(F().pcRNuclides()->currentWidget(), F().tsRNuclides()) << c.typed;
    EXPECT_EQ(Selected(F().lbAllRNuclides()), QStringList{c.selected}) << c.typed;
    EXPECT_EQ(F().lbAllRNuclides()->currentItem()->text(), c.selected) << c.typed;
    EXPECT_FALSE(F().lFind()->isVisible()) << c.typed;
  }
  QTest::keyClick(F().edFind(), Qt::Key_Return);
  EXPECT_EQ(Texts(F().lbRNucl()), QStringList{"H-3"});
  EXPECT_TRUE(F().isVisible());
  EXPECT_EQ(F().result(), 0);

  F().edFind()->selectAll();
  // A partial name raises nothing while typing. Return shows the message with a suggestion and
  // adds nothing. Typing on hides it, and keypad Enter then adds Cs-137.
  QTest::keyClicks(F().edFind(), "Cs-13");
  EXPECT_FALSE(F().lFind()->isVisible());  // no complaint while typing
  QTest::keyClick(F().edFind(), Qt::Key_Return);
  EXPECT_TRUE(F().lFind()->isVisible());
  EXPECT_EQ(F().lFind()->text(), "unknown radionuclide Cs-13\ndid you mean: Cs-137");
  EXPECT_EQ(Texts(F().lbRNucl()), QStringList{"H-3"});
  EXPECT_TRUE(F().isVisible());
  QTest::keyClick(F().edFind(), Qt::Key_7);
  EXPECT_FALSE(F().lFind()->isVisible());
  QTest::keyClick(F().edFind(), Qt::Key_Enter);
  EXPECT_EQ(Texts(F().lbRNucl()), (QStringList{"H-3", "Cs-137"}));
}

}  // namespace

}  // namespace kdv
