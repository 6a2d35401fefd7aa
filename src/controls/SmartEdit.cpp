/*
 * Reports each edit through OnInsert, OnReplace or OnDelete before LineEdit applies it, so the
 * callbacks see the old text. Ranges count from 0 and include their end. Every key still goes on
 * to LineEdit, and a read-only edit reports nothing.
 */
#include "controls/SmartEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace kdv {

SmartEdit::SmartEdit(QWidget* parent) : LineEdit(parent) {}

void SmartEdit::ReportText(const QString& s) {
  if (s.isEmpty()) return;
  if (hasSelectedText()) {
    // The end is inclusive: selecting "bc" in "abc" reports 1..2.
    if (OnReplace) OnReplace(s, selectionStart(), selectionEnd() - 1);
  } else if (OnInsert) {
    OnInsert(s, cursorPosition());
  }
}

void SmartEdit::keyPressEvent(QKeyEvent* e) {
  if (!isReadOnly()) {
    // The keypad flag is dropped, so keypad keys count as unmodified.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool sel = hasSelectedText();
    const int a = sel ? selectionStart() : cursorPosition();
    const int b = sel ? selectionEnd() - 1 : cursorPosition();
    if (e->matches(QKeySequence::Paste)) {
      ReportText(QApplication::clipboard()->text());
    } else if (e->matches(QKeySequence::Cut)) {
      if (sel && OnDelete) OnDelete(a, b);
    } else if (e->key() == Qt::Key_Backspace && mods == Qt::NoModifier) {
      // Without a selection, Backspace reports the character before the cursor; at position 0 it
      // reports nothing.
      if (OnDelete && (sel || a > 0)) sel ? OnDelete(a, b) : OnDelete(a - 1, a - 1);
    } else if (e->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
      // Delete at the end of the text reports nothing.
      if (OnDelete && (sel || a < text().size())) OnDelete(a, b);
    } else if (e->text().size() == 1 && e->text()[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
      ReportText(e->text());
    }
  }
  LineEdit::keyPressEvent(e);
}

}  // namespace kdv
