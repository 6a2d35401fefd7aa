#include "grid/widgets/GridEditors.h"
#include "grid/widgets/GridView.h"
#include "grid/widgets/GridTest.h"
#include "text/MarkupText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace kdv {

namespace {

TEST_F(GridTest, TextEditorRoundTrip) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoEditing));
  std::vector<QString> set;
  FGrid->Events().OnSetEditText = [&](int c, int r, const QString& v) {
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 3);
    set.push_back(v);
  };
  FGrid->FocusCell(2, 3, true);
  QTest::keyClicks(FGrid.get(), "ab");  // typing opens the editor
  ASSERT_NE(FGrid->Editor(), nullptr);
  EXPECT_TRUE(FGrid->EditorMode());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // closes, keeps the text
  EXPECT_FALSE(FGrid->EditorMode());
  EXPECT_EQ(D().Cell(2, 3), "ab");
  EXPECT_EQ(set, (std::vector<QString>{"ab"}));
  // A typed column writes every change at once.
  D().SetColValueType(4, vtInteger);
  std::vector<int> ints;
  FGrid->Events().OnSetInteger = [&](int, int, int v) { ints.push_back(v); };
  FGrid->FocusCell(4, 2, true);
  QTest::keyClicks(FGrid.get(), "4");
  QTest::keyClicks(QApplication::focusWidget(), "2");
  EXPECT_EQ(ints, (std::vector<int>{4, 42}));
  EXPECT_EQ(D().Cell(4, 2), "42");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // the number editor steps its value
  EXPECT_EQ(ints, (std::vector<int>{4, 42, 41}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // closes
  QTest::keyClick(FGrid.get(), Qt::Key_Down);
  EXPECT_EQ(FGrid->Row(), 3);
}

TEST_F(GridTest, ListEditorChoosesAndCommits) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoEditing));
  D().SetColValueType(2, vtStringList);
  D().SetStringList(2, {"Type F", "Type M", "Type S"});
  D().SetColValueType(3, vtExtStringList);
  D().SetExtStringList(3, {{"Plain", ""}, {"Rich", "R^lich"}});
  D().SetCell(2, 1, "Type M");
  D().SetCell(2, 2, "not a choice");
  std::vector<QString> set;
  FGrid->Events().OnSetEditText = [&](int, int, const QString& v) { set.push_back(v); };
  FGrid->Events().OnGetStringList = [](int, int row, QStringList& l) {
    if (row == 2) l << "Extra";
  };
  FGrid->Events().OnGetComboBoxFormat = [](int, int, GridViewEvents::ComboBoxFormat& f) {
    EXPECT_EQ(f.DropDownSelColor, XJSelectionColor());
    f.DropDownColor = XJRGB(255, 255, 0);
  };
  FGrid->FocusCell(2, 1, true);
  QTest::keyClick(FGrid.get(), Qt::Key_F2);
  auto* cb = qobject_cast<QComboBox*>(FGrid->Editor());
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->view()->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(cb->currentText(), "Type M");
  EXPECT_EQ(cb->count(), 3);
  cb->hidePopup();
  FGrid->SetEditorMode(false);  // closed without choosing: the text stays, the event comes
  EXPECT_EQ(set, (std::vector<QString>{"Type M"}));
  FGrid->FocusCell(2, 2, true);
  FGrid->SetEditorMode(true);
  EXPECT_EQ(cb->count(), 4);
  EXPECT_EQ(cb->currentIndex(), -1);
  cb->hidePopup();
  FGrid->SetEditorMode(false);  // not among the choices: emptied
  EXPECT_EQ(D().Cell(2, 2), "");
  // An extended item with a caption gives the cell that caption.
  FGrid->FocusCell(3, 1, true);
  FGrid->SetEditorMode(true);
  cb = qobject_cast<QComboBox*>(FGrid->Editor());
  cb->hidePopup();
  cb->setCurrentIndex(1);
  FGrid->SetEditorMode(false);
  EXPECT_EQ(D().Cell(3, 1), "Rich");
  ASSERT_NE(FGrid->GetCellCaption(3, 1), nullptr);
  EXPECT_EQ(FGrid->GetCellCaption(3, 1)->Text(), "R^lich");
  D().SetCell(3, 1, "Plain");  // a new text drops it
  EXPECT_EQ(FGrid->GetCellCaption(3, 1), nullptr);
}

// Float and time editors write each change that reads as a value.
TEST_F(GridTest, TypedEditorsWriteValuesAsTyped) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoEditing));
  D().SetColValueType(3, vtFloat);
  D().SetColValueType(4, vtTime);
  std::vector<double> floats;
  std::vector<QTime> times;
  FGrid->Events().OnSetFloat = [&](int, int, double v) { floats.push_back(v); };
  FGrid->Events().OnSetTime = [&](int, int, const QTime& v) { times.push_back(v); };
  FGrid->FocusCell(3, 2, true);
  QTest::keyClicks(FGrid.get(), "2");
  QTest::keyClicks(QApplication::focusWidget(), "5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(floats, (std::vector<double>{2, 25}));
  EXPECT_EQ(D().Cell(3, 2), "25");
  FGrid->FocusCell(4, 2, true);
  QTest::keyClicks(FGrid.get(), "1");
  QTest::keyClicks(QApplication::focusWidget(), "2:30");  // "1", "12" and "12:3" are no times yet
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(times, (std::vector<QTime>{QTime(12, 30)}));
  EXPECT_EQ(D().Cell(4, 2), "12:30");
}

// A key that starts an edit reaches the editor it opens, once: a key the
// editor leaves unhandled (Backspace in an empty text) does not come back to
// start the edit again. Delete empties a cell at once where empty is a value.
TEST_F(GridTest, KeysThatStartAnEditAreHandledOnce) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoEditing));
  D().SetColValueType(2, vtInteger);
  D().SetColValueType(3, vtFloat);
  D().SetColValueType(4, vtStringList);
  D().SetStringList(4, {"x", "y"});
  D().SetColValueType(5, vtBoolean);
  struct Case {
    int col;
    const char* before;
    Qt::Key key;
    const char* after;  // once an open editor is closed with Esc
  } cases[] = {
      {1, "ab", Qt::Key_Backspace, ""}, {1, "ab", Qt::Key_Delete, ""},   {1, "ab", Qt::Key_7, "7"},
      {1, "ab", Qt::Key_F2, "ab"},      {2, "12", Qt::Key_Backspace, "12"}, {2, "12", Qt::Key_Delete, "12"},
      {2, "12", Qt::Key_7, "7"},        {2, "12", Qt::Key_A, "12"},      {3, "1.5", Qt::Key_Backspace, "1.5"},
      {3, "1.5", Qt::Key_7, "7"},       {3, "1.5", Qt::Key_A, "1.5"},    {4, "y", Qt::Key_Backspace, "y"},
      {4, "y", Qt::Key_Delete, "y"},    {5, "", Qt::Key_Backspace, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "col " << c.col << " " << c.before << " " << QKeySequence(c.key).toString().toStdString());
    D().SetCell(c.col, 2, QString::fromLatin1(c.before));
    FGrid->FocusCell(c.col, 2, true);
    FGrid->setFocus();
    struct Counter : QObject {
      int n = 0;
      bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::KeyPress && ++n > 8; }
    } counter;
    FGrid->installEventFilter(&counter);
    QTest::keyClick(FGrid.get(), c.key);
    FGrid->removeEventFilter(&counter);
    EXPECT_LE(counter.n, 2);
    if (auto* cb = qobject_cast<QComboBox*>(FGrid->Editor())) cb->hidePopup();
    if (FGrid->EditorMode() && FGrid->Editor() && FGrid->Editor()->isVisible())
      QTest::keyClick(FGrid->Editor(), Qt::Key_Escape);
    FGrid->SetEditorMode(false);
    EXPECT_EQ(D().Cell(c.col, 2), c.after);
  }
}

}  // namespace

}  // namespace kdv
