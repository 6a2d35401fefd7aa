#pragma once

#include "controls/SpinButtons.h"
#include "settings/NumberInput.h"
#include "text/DrawingTypes.h"

#include <QLineEdit>
#include <QStringList>
#include <functional>

namespace kdv {

// The Qt object part of the number editors: the line edit, its spin and
// extra buttons, keys, clipboard and the hand-over of text and selection to
// the number logic (settings/NumberInput), which NumberEdit supplies.
class NumberEditBase : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumberEditBase(QWidget* parent = nullptr);
  ~NumberEditBase() override;

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  bool AutoSelect = true;
  BorderStyleKind BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(BorderStyleKind v);
  // The flat look instead of the sunken one.
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  bool UpDownButtons() const { return FSpin != nullptr; }
  void SetUpDownButtons(bool v);
  bool UseMulDivKeys = true;
  bool UsePlusMinusKeys = true;
  // Sections of a series editor keep the smallest height the font allows.
  bool UseAbsMinHeight() const { return FUseAbsMinHeight; }
  void SetUseAbsMinHeight(bool v);
  void SetReadOnly(bool v);

  virtual LanguageId Language() const = 0;
  virtual void SetLanguage(LanguageId l) = 0;
  virtual uint8_t MulDivValue() const = 0;
  virtual void SetMulDivValue(int v) = 0;

  virtual void UpClick() = 0;
  virtual void DownClick() = 0;
  virtual void MulValue(double factor) = 0;
  virtual void DivValue(double factor) = 0;
  void MulByClipboard();
  void DivByClipboard();
  void PasteNumber();
  // The typing path: the selection replaced by s, checked against the limits.
  void InsertText(const QString& s);
  bool CheckValue();
  bool IsValidChar(QChar ch);
  void CopyToClipboard() { copy(); }
  void CutToClipboard() {
    if (!isReadOnly()) cut();
  }
  void PasteFromClipboard() { PasteNumber(); }
  void Undo() { undo(); }
  bool CanUndo() const { return isUndoAvailable(); }
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int v) { setCursorPosition(v); }
  void SetSelLength(int v) { setSelection(SelStart(), v); }

  SpinButtons* SpinButton() const { return FSpin; }
  int RequiredHeight() const;
  std::function<void()> OnChange;

  // Limits are checked when the text is committed (Enter, the focus
  // leaving, a dialog's OK through CommitInput), not while it is typed.
  virtual bool LimitsOnCommit() const = 0;
  virtual void SetLimitsOnCommit(bool v) = 0;
  // An empty text commits as "no value".
  virtual bool EmptyAllowed() const = 0;
  virtual void SetEmptyAllowed(bool v) = 0;
  // The typed text may become the value: a number within the limits (or
  // empty where allowed), with nothing refused on the way.
  bool InputAcceptable();
  // Commits the typed text: true when it is acceptable. Otherwise one
  // message says why and the text stays for correction; asked: the user
  // asked to commit (Enter, OK), so the message comes every time, else once
  // for the same text.
  bool CommitInput(bool asked);
  // Forgets characters refused while typing (new contents were loaded).
  void ResetTyping();
  // The notice of the last refused character (empty: none).
  QString LastRefusal() const { return FLastRefusal; }

  QSize sizeHint() const override;

 signals:
  // The typed text became the value by a commit.
  void InputCommitted();

 protected:
  // The core's state of text and selection, and its operations.
  virtual EditText& State() = 0;
  virtual CharActionKind CoreCharAction(QChar ch) = 0;
  virtual void CoreInsert(const QString& s) = 0;
  virtual void CoreTextChanged() = 0;
  virtual bool CoreCheckValue() = 0;
  virtual void CoreMulByText(const QString& s) = 0;
  virtual void CoreDivByText(const QString& s) = 0;
  virtual bool CorePaste(const QString& s) = 0;
  virtual InputVerdict CoreJudge() const = 0;
  virtual InputVerdict CoreCommit() = 0;
  virtual QString CoreVerdictText(InputVerdict v) const = 0;
  // A typed character refused: the notice's text.
  virtual QString CoreRefusalText(const QString& chars) const = 0;
  virtual void CoreSetReadOnly(bool v) = 0;
  // While held, the value does not follow the text (a refusal is pending).
  virtual void CoreHold(bool v) = 0;
  // A key the concrete editor handles before the common ones.
  virtual bool SpecialKey(QKeyEvent*) { return false; }

  // Runs a core action between taking the editor's state and giving it back.
  template <typename F> void Run(F action) {
    PullState();
    action();
    PushState();
  }
  void PullState();
  void PushState();
  // Core notifications collected during an action, delivered after it.
  void CoreChanged() { FChangePending = true; }
  void CoreMessage(const QString& m) { FMessages << m; }

  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void LayoutButtons();
  virtual void LayoutExtraButtons(int& right) { (void)right; }

 private:
  void PlatformTextChanged();
  void Deliver();
  void Refuse(const QString& chars);
  void SettleRefusal();
  void Tell(const QString& message);

  QString FRefused;             // characters refused since the text was last loaded or confirmed
  bool FRefusalTold = false;    // the commit has said so once
  QString FToldText;            // the text a message was last shown for (none after a key)
  bool FHasToldText = false;
  QString FLastRefusal;
  bool FRefocusing = false;

  bool FAutoSize = true, FFlat = false, FUseAbsMinHeight = false;
  BorderStyleKind FBorderStyle = bsSingle;
  SpinButtons* FSpin = nullptr;
  bool FSyncing = false, FChangePending = false;
  QStringList FMessages;
};

}  // namespace kdv
