/*
 * A QLineEdit whose typing, pasting, stepping and committing go through a number logic reached by
 * core hooks. PullState copies the widget's text and selection into the logic's EditText, and
 * PushState writes them back and then Deliver sends the pending change and any queued messages.
 * With LimitsOnCommit on, refused characters beep, show a tooltip and hold the logic until the
 * next text change or commit. Return and focus loss commit; a failed commit is reported once per
 * unchanged text and keeps the focus here.
 */
#include "controls/NumberEditBase.h"

#include "text/widgets/ReportError.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolTip>
#include <memory>

namespace kdv {

NumberEditBase::NumberEditBase(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignCenter);
  setFocusPolicy(Qt::StrongFocus);
  resize(121, RequiredHeight());
  connect(this, &QLineEdit::textChanged, this, [this] { PlatformTextChanged(); });
}

NumberEditBase::~NumberEditBase() = default;

// With font height t and border b 1, e.g. t 13: single border gives 21, flat 19; absolute minimum
// gives 17, flat 15; no border gives 15, or 13 at absolute minimum.
int NumberEditBase::RequiredHeight() const {
  const int t = fontMetrics().height();
  const int b = 1;  // the system border
  if (FUseAbsMinHeight) {
    if (FBorderStyle == bsNone) return t;
    return FFlat ? t + 2 : t + 2 * b + 2;
  }
  if (FBorderStyle == bsNone) return t + 2;
  return FFlat ? t + 6 * b : t + 8 * b;
}

QSize NumberEditBase::sizeHint() const { return QSize(121, RequiredHeight()); }

void NumberEditBase::SetAutoSize(bool v) {
  if (FAutoSize == v) return;
  FAutoSize = v;
  if (v) setFixedHeight(RequiredHeight());
  else {
    // Turning auto size off releases the fixed height.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

void NumberEditBase::SetBorderStyle(BorderStyleKind v) {
  if (FBorderStyle == v) return;
  FBorderStyle = v;
  // Only bsSingle gets a frame; the frame width moves the buttons, so they are laid out again.
  setFrame(v == bsSingle);
  if (FAutoSize) setFixedHeight(RequiredHeight());
  LayoutButtons();
}

void NumberEditBase::SetFlat(bool v) {
  if (FFlat == v) return;
  FFlat = v;
  if (FAutoSize) setFixedHeight(RequiredHeight());
  update();
}

void NumberEditBase::SetUseAbsMinHeight(bool v) {
  if (FUseAbsMinHeight == v) return;
  FUseAbsMinHeight = v;
  if (FAutoSize) setFixedHeight(RequiredHeight());
}

void NumberEditBase::SetUpDownButtons(bool v) {
  // Nothing happens when the buttons already match the request; the widget owns them and deletes
  // them when they are turned off.
  if (v == (FSpin != nullptr)) return;
  if (v) {
    FSpin = new SpinButtons(this);
    FSpin->OnUpClick = [this] { UpClick(); };
    FSpin->OnDownClick = [this] { DownClick(); };
    FSpin->setCursor(Qt::ArrowCursor);
    FSpin->show();
  } else {
    delete FSpin;
    FSpin = nullptr;
  }
  LayoutButtons();
}

void NumberEditBase::SetReadOnly(bool v) {
  setReadOnly(v);
  // Both the widget and the logic are told; changeEvent also forwards ReadOnlyChange, so a direct
  // setReadOnly still reaches the logic.
  CoreSetReadOnly(v);
}

void NumberEditBase::LayoutButtons() {
  // Buttons are placed right to left from inside the frame, and right ends at the leftmost button;
  // e.g. width 121, frame 2 and spin width W give right 119 - W, used W, and a right margin of W +
  // 1.
  const int fw = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
  int right = width() - fw;
  if (FSpin) {
    right -= SpinButtons::Width;
    FSpin->setGeometry(right, fw, SpinButtons::Width, height() - 2 * fw);
  }
  LayoutExtraButtons(right);
  // The text area leaves room for the buttons and one pixel.
  const int used = width() - fw - right;
  setTextMargins(0, 0, used > 0 ? used + 1 : 0, 0);
}

void NumberEditBase::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  LayoutButtons();
}

void NumberEditBase::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange && FAutoSize) setFixedHeight(RequiredHeight());
  if (e->type() == QEvent::ReadOnlyChange) CoreSetReadOnly(isReadOnly());
  QLineEdit::changeEvent(e);
}

// With no selection the caret is the start and the length is zero.
int NumberEditBase::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int NumberEditBase::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }

void NumberEditBase::PullState() {
  EditText& s = State();
  s.Text = text();
  s.SelStart = SelStart();
  s.SelLength = SelLength();
}

void NumberEditBase::PushState() {
  const EditText& s = State();
  if (s.Text != text()) {
    // FSyncing marks this as the widget's own write, so PlatformTextChanged does not feed it back
    // into the logic.
    FSyncing = true;
    if (isReadOnly()) setText(s.Text);
    else {
      // Through insert, so that Undo can take the change back.
      selectAll();
      insert(s.Text);
    }
    FSyncing = false;
  }
  // The caret or selection is set after the text, since replacing the text moves it.
  if (s.SelLength > 0) setSelection(s.SelStart, s.SelLength);
  else setCursorPosition(s.SelStart);
  Deliver();
}

void NumberEditBase::Deliver() {
  // Both are taken and cleared before calling out, so a handler or message box that causes another
  // delivery does not repeat them.
  const bool changed = FChangePending;
  FChangePending = false;
  const QStringList messages = FMessages;
  FMessages.clear();
  if (changed && OnChange) OnChange();
  for (const QString& m : messages) ReportError(window(), m, ErrorBox{InputErrorCaption(Language())});
}

void NumberEditBase::PlatformTextChanged() {
  // Told of a refusal, the user's next change of the text settles it.
  if (FRefusalTold) SettleRefusal();
  if (FSyncing) return;
  Run([this] { CoreTextChanged(); });
}

void NumberEditBase::Refuse(const QString& chars) {
  // Refused characters accumulate until settled; the tooltip shows below the edit only while it is
  // visible.
  FRefused += chars;
  FRefusalTold = false;
  CoreHold(true);
  FLastRefusal = CoreRefusalText(chars);
  QApplication::beep();
  if (isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), FLastRefusal, this);
}

void NumberEditBase::SettleRefusal() {
  FRefused.clear();
  FRefusalTold = false;
  CoreHold(false);
}

void NumberEditBase::ResetTyping() {
  SettleRefusal();
  FHasToldText = false;
  FLastRefusal.clear();
}

bool NumberEditBase::InputAcceptable() {
  // Without commit limits any input is acceptable; otherwise nothing may be held as refused and
  // the verdict must be a number or empty.
  if (!LimitsOnCommit()) return true;
  PullState();
  const InputVerdict v = CoreJudge();
  return FRefused.isEmpty() && (v == ivNumber || v == ivEmpty);
}

void NumberEditBase::Tell(const QString& message) {
  // The same message is not repeated while the text is unchanged since it was last told.
  if (FHasToldText && FToldText == text()) return;
  FHasToldText = true;
  FToldText = text();
  ReportError(window(), message, ErrorBox{InputErrorCaption(Language())});
}

bool NumberEditBase::CommitInput(bool asked) {
  // Read-only or without commit limits, a commit always succeeds; asked is true for Return and
  // false for focus loss.
  if (!LimitsOnCommit() || isReadOnly()) return true;
  if (asked) FHasToldText = false;
  if (!FRefused.isEmpty()) {
    // Asked again after being told: what is there now is meant.
    if (asked && FRefusalTold) {
      SettleRefusal();
    } else {
      const QString chars = FRefused;
      FRefusalTold = true;
      Tell(RefusedBeforeCommitText(chars, text()));
      return false;
    }
  }
  InputVerdict v = ivNumber;
  Run([&] { v = CoreCommit(); });
  // Empty counts as committed; whether empty is allowed is decided by the logic's verdict.
  if (v == ivNumber || v == ivEmpty) {
    FHasToldText = false;
    emit InputCommitted();
    return true;
  }
  PullState();
  Tell(CoreVerdictText(v));
  return false;
}

void NumberEditBase::InsertText(const QString& s) {
  Run([&] { CoreInsert(s); });
}

bool NumberEditBase::CheckValue() {
  bool r = true;
  Run([&] { r = CoreCheckValue(); });
  return r;
}

bool NumberEditBase::IsValidChar(QChar ch) {
  PullState();
  return CoreCharAction(ch) != caDrop;
}

void NumberEditBase::MulByClipboard() {
  const QString clip = QApplication::clipboard()->text();
  Run([&] { CoreMulByText(clip); });
}

void NumberEditBase::DivByClipboard() {
  const QString clip = QApplication::clipboard()->text();
  Run([&] { CoreDivByText(clip); });
}

void NumberEditBase::PasteNumber() {
  const QString clip = QApplication::clipboard()->text();
  bool taken = true;
  Run([&] { taken = CorePaste(clip); });
  // A paste the logic will not take is treated as refused typing, but only with commit limits on.
  if (!taken && LimitsOnCommit()) Refuse(clip.trimmed());
}

void NumberEditBase::keyPressEvent(QKeyEvent* e) {
  // A key after a message: the same text may be told about again.
  FHasToldText = false;
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && LimitsOnCommit()) {
    // Kept for correction: the key does not go on to a dialog's default button.
    if (!CommitInput(true)) {
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (e->matches(QKeySequence::Paste)) {
    PasteNumber();
    return;
  }
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  // The keypad flag is removed so that Shift with a keypad key compares equal to Shift alone.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  const bool shift = mods == Qt::ShiftModifier;
  if (UsePlusMinusKeys) {
    if (e->key() == Qt::Key_Up && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
      UpClick();
      return;
    }
    if (e->key() == Qt::Key_Down && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
      DownClick();
      return;
    }
    if (keypad && shift && e->key() == Qt::Key_Plus) {
      UpClick();
      return;
    }
    if (keypad && shift && e->key() == Qt::Key_Minus) {
      DownClick();
      return;
    }
  }
  if (UseMulDivKeys && keypad && (e->key() == Qt::Key_Asterisk || e->key() == Qt::Key_Slash)) {
    // Keypad * multiplies by MulDivValue and Shift+* by the clipboard's number; / divides the same
    // way.
    if (e->key() == Qt::Key_Asterisk) shift ? MulByClipboard() : MulValue(MulDivValue());
    else shift ? DivByClipboard() : DivValue(MulDivValue());
    return;
  }
  // The subclass hook sees keys after these bindings and before character handling.
  if (SpecialKey(e)) return;
  const QString t = e->text();
  // Only a single printable character without Ctrl or Alt is judged by the logic; a dropped one is
  // swallowed, refused only when editable with commit limits on.
  if (t.size() == 1 && t[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    PullState();
    switch (CoreCharAction(t[0])) {
      case caDrop:
        if (!isReadOnly() && LimitsOnCommit()) Refuse(t);
        e->accept();
        return;
      case caInsert:
        InsertText(t);
        return;
      case caPlatform:
        break;
    }
  }
  // Cutting does nothing while read-only; everything else is the edit's own.
  if (e->matches(QKeySequence::Cut) && isReadOnly()) return;
  QLineEdit::keyPressEvent(e);
}

void NumberEditBase::contextMenuEvent(QContextMenuEvent* e) {
  // The menu's paste inserts a number as typing would.
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  // The paste action is found by object name or its translated text; its own connection is removed
  // before PasteNumber is connected.
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(QLineEdit::tr("&Paste"))) {
      disconnect(a, &QAction::triggered, nullptr, nullptr);
      connect(a, &QAction::triggered, this, [this] { PasteNumber(); });
    }
  menu->exec(e->globalPos());
}

void NumberEditBase::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Window deactivation and popups do not commit, so switching windows or opening a menu keeps the
  // typing as it is.
  if (!LimitsOnCommit() || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  // What cannot be taken keeps the focus here, its text kept for correction.
  if (!CommitInput(false) && isVisible())
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Marks the focus return as the widget's own, so focusInEvent leaves the selection
          // alone.
          FRefocusing = true;
          setFocus(Qt::OtherFocusReason);
          FRefocusing = false;
        },
        Qt::QueuedConnection);
}

void NumberEditBase::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (FRefocusing) return;
  // Tab, backtab, shortcut and other reasons select all under AutoSelect and deselect otherwise;
  // mouse focus keeps the clicked caret.
  const bool byKey = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                     e->reason() == Qt::ShortcutFocusReason || e->reason() == Qt::OtherFocusReason;
  if (byKey && AutoSelect) selectAll();
  else if (byKey && !AutoSelect) deselect();
}

}  // namespace kdv
