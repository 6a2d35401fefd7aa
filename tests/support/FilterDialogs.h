// Drives the filter dialogs by keys and clicks, offscreen, on a small index;
// the input errors the edits raise are collected instead of shown.
#pragma once

#include "controls/CheckListBox.h"
#include "controls/FloatEdit.h"
#include "controls/IntegerEdit.h"
#include "text/widgets/ReportError.h"
#include "decaydata/RNXData.h"
#include "grid/widgets/GridView.h"
#include "nuclidepick/widgets/AdvancedFilterDialog.h"
#include "nuclidepick/widgets/FilterDialog.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "support/GlobalsGuard.h"
#include "support/TestIndex.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace kdv {

inline const QStringList FilterIndex = {"H-3", "C-14", "Co-57", "Co-60", "I-131", "Cs-137", "U-238"};

// Runs fn on the modal dialog once it is up (the dialog's own event loop).
template <class Form>
inline void OnModal(std::function<void(Form&)> fn) {
  QTimer::singleShot(0, [fn] {
    auto* f = qobject_cast<Form*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    fn(*f);
  });
}

// Check boxes and radio buttons take clicks on their box and caption only.
inline void Click(QAbstractButton* b) {
  const bool boxed = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
  QTest::mouseClick(b, Qt::LeftButton, {}, boxed ? QPoint(6, b->height() / 2) : b->rect().center());
}

// A Ctrl+click on a list item, as a user adds it to the highlighted ones.
inline void CtrlClickItem(QListWidget* l, const QString& text, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
  QListWidgetItem* it = l->findItems(text, Qt::MatchExactly).value(0);
  ASSERT_NE(it, nullptr) << text.toStdString();
  l->scrollToItem(it);
  QTest::mouseClick(l->viewport(), Qt::LeftButton, mods, l->visualItemRect(it).center());
}

inline void TypeInto(QWidget* w, const QString& text) {
  w->setFocus();
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(w, text);
}

// The caret to the end, then one key (the edits refuse text outside their range).
inline void TypeAtEnd(QWidget* w, Qt::Key key) {
  w->setFocus();
  QTest::keyClick(w, Qt::Key_End);
  QTest::keyClick(w, key);
}

inline QStringList Texts(QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}

class FilterDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadTestIndex(FilterIndex);
    ErrorReporterHook() = [this](QWidget*, const QString& text, const ErrorBox&) { InputErrors << text; };
  }
  GlobalsGuard FGlobals;
  QStringList InputErrors;
};

}  // namespace kdv
