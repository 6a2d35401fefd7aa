// Failures that escape an event handler reach one boundary and the program
// goes on.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "support/GlobalsGuard.h"
#include "settings/Exceptions.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kdv {

namespace {

// A widget that counts each key press and then runs whatever Throw holds. This lets a test choose
// what escapes from keyPressEvent.
class Thrower : public QWidget {
 public:
  std::function<void()> Throw;
  int Keys = 0;

 protected:
  void keyPressEvent(QKeyEvent*) override {
    ++Keys;
    // Keys is raised before the call, so a press that throws still counts. Throw must be set
    // first, because calling an empty std::function throws bad_function_call.
    Throw();
  }
};

class ApplicationBoundary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reports are recorded here instead of being shown in a dialog.
    ErrorReporterHook() = [this](QWidget*, const QString& m, const ErrorBox& box) {
      FShown << m;
      FTitles << box.Title;
    };
  }
  GlobalsGuard FGlobals;
  QStringList FShown, FTitles;
};

TEST_F(ApplicationBoundary, EachKindOfExceptionShowsItsMessageAndTheLoopGoesOn) {
  struct Case {
    std::function<void()> Throw;
    const char* Shown;
  };
  // Covers the program's own exceptions, a standard exception and a thrown int; the int has no
  // message, so "Unknown exception" is expected.
  const Case cases[] = {
      {[] { throw EWrongDataFileException("no dose coefficients for Co-60 in data"); },
       "no dose coefficients for Co-60 in data"},
      {[] { throw Exception("Cannot open file x"); }, "Cannot open file x"},
      {[] { throw std::out_of_range("Grid index out of range"); }, "Grid index out of range"},
      {[] { throw 42; }, "Unknown exception"},
  };
  Thrower w;
  w.show();
  for (const Case& c : cases) {
    // Both lists are cleared for each case, so a size of one means this key gave exactly one
    // report.
    FShown.clear();
    FTitles.clear();
    w.Throw = c.Throw;
    QTest::keyClick(&w, Qt::Key_A);
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_EQ(FShown[0].toStdString(), c.Shown);
    EXPECT_EQ(FTitles[0], QString::fromLatin1(AppTitle));
  }
  // Still answering events after every failure.
  w.Throw = [] {};
  const int before = w.Keys;
  QTest::keyClick(&w, Qt::Key_B);
  EXPECT_EQ(w.Keys, before + 1);
  // The count is still the one report from the last case, so the ordinary key reached the handler
  // without a new report.
  EXPECT_EQ(FShown.size(), 1);
}

}  // namespace

}  // namespace kdv
