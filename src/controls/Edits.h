// The single-line editors of the XJ set: integer and float editors with a
// spin button, the sectioned integer editor and the time editor built on it,
// the path editor with its browse button, and two plain text editors. The
// number logic lives in settings/NumberInput; these widgets place the parts,
// map keys and forward.
#pragma once

#include "controls/BrowseDialog.h"
#include "settings/NumberInput.h"
#include "text/widgets/GroupBoxBase.h"
#include "text/widgets/HintManager.h"

#include <QFrame>
#include <QLineEdit>
#include <QTime>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace kdv {

// How an input error reaches the user: by default a message box with the
// error icon. Tests and embedding code may replace it.
using InputErrorHook = std::function<void(QWidget* edit, const QString& caption, const QString& text)>;
InputErrorHook& InputErrorHandler();

// A small child button with a formatted hint; screen readers name it by the
// hint's first line.
class HintButton : public QToolButton {
  Q_OBJECT
 public:
  explicit HintButton(QWidget* parent = nullptr);
  ~HintButton() override;
  HintText& Hint() { return FHint; }
  void SetHintText(const QString& text);

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  HintText FHint;
};

// The spin button: an up and a down half, each a real button that repeats
// while held.
class SpinButtons : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButtons(QWidget* parent = nullptr);
  HintButton* UpButton() const { return FUp; }
  HintButton* DownButton() const { return FDown; }
  std::function<void()> OnUpClick, OnDownClick;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  HintButton *FUp, *FDown;
};

// ---------------------------------------------------------------- number editors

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

  QSize sizeHint() const override;

 protected:
  // The core's state of text and selection, and its operations.
  virtual EditText& State() = 0;
  virtual CharActionKind CoreCharAction(QChar ch) = 0;
  virtual void CoreInsert(const QString& s) = 0;
  virtual void CoreTextChanged() = 0;
  virtual bool CoreCheckValue() = 0;
  virtual void CoreMulByText(const QString& s) = 0;
  virtual void CoreDivByText(const QString& s) = 0;
  virtual void CorePaste(const QString& s) = 0;
  virtual void CoreSetReadOnly(bool v) = 0;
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
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void LayoutButtons();
  virtual void LayoutExtraButtons(int& right) { (void)right; }

 private:
  void PlatformTextChanged();
  void Deliver();

  bool FAutoSize = true, FFlat = false, FUseAbsMinHeight = false;
  BorderStyleKind FBorderStyle = bsSingle;
  SpinButtons* FSpin = nullptr;
  bool FSyncing = false, FChangePending = false;
  QStringList FMessages;
};

class IntegerEditBase : public NumberEditBase {
  Q_OBJECT
 public:
  explicit IntegerEditBase(QWidget* parent = nullptr);

  int32_t Value() const { return FInput.Value(); }
  void SetValue(int32_t v);
  int32_t MinValue() const { return FInput.MinValue(); }
  void SetMinValue(int32_t v);
  int32_t MaxValue() const { return FInput.MaxValue(); }
  void SetMaxValue(int32_t v);
  bool MinValueEnabled() const { return FInput.MinValueEnabled(); }
  void SetMinValueEnabled(bool v);
  bool MaxValueEnabled() const { return FInput.MaxValueEnabled(); }
  void SetMaxValueEnabled(bool v);
  int32_t Increment() const { return FInput.Increment; }
  void SetIncrement(int32_t v) { FInput.Increment = v; }
  bool Cycling() const { return FInput.Cycling; }
  void SetCycling(bool v) { FInput.Cycling = v; }
  bool ReachLimit() const { return FInput.ReachLimit; }
  void SetReachLimit(bool v) { FInput.ReachLimit = v; }
  bool ShowMessages() const { return FInput.ShowMessages; }
  void SetShowMessages(bool v) { FInput.ShowMessages = v; }
  void SetZeroFilling(bool on, int digits);
  LanguageId Language() const override { return FInput.Language; }
  void SetLanguage(LanguageId l) override { FInput.Language = l; }
  uint8_t MulDivValue() const override { return FInput.MulDivValue(); }
  void SetMulDivValue(int v) override { FInput.SetMulDivValue(v); }

  void UpClick() override;
  void DownClick() override;
  void MulValue(double factor) override;
  void DivValue(double factor) override;

  std::function<void()> OnMinCycleEvent, OnMaxCycleEvent;
  // (step or factor, handled)
  std::function<void(int64_t, bool&)> OnDecReachMinValue, OnIncReachMaxValue, OnDivReachMinValue,
      OnDivReachMaxValue, OnMulReachMaxValue, OnMulReachMinValue;

  IntegerInput& Input() { return FInput; }

 protected:
  EditText& State() override { return FInput.Edit; }
  CharActionKind CoreCharAction(QChar ch) override { return FInput.CharAction(ch); }
  void CoreInsert(const QString& s) override { FInput.InsertText(s); }
  void CoreTextChanged() override { FInput.TextChanged(); }
  bool CoreCheckValue() override { return FInput.CheckValue(); }
  void CoreMulByText(const QString& s) override { FInput.MulByText(s); }
  void CoreDivByText(const QString& s) override { FInput.DivByText(s); }
  void CorePaste(const QString& s) override { FInput.PasteNumber(s); }
  void CoreSetReadOnly(bool v) override { FInput.ReadOnly = v; }
  bool SpecialKey(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

  IntegerInput FInput;
};

class IntegerEdit : public IntegerEditBase {
  Q_OBJECT
 public:
  explicit IntegerEdit(QWidget* parent = nullptr) : IntegerEditBase(parent) {}
};

class FloatEditBase : public NumberEditBase {
  Q_OBJECT
 public:
  explicit FloatEditBase(QWidget* parent = nullptr);

  double Value() const { return FInput.Value(); }
  void SetValue(double v);
  double MinValue() const { return FInput.MinValue(); }
  void SetMinValue(double v);
  double MaxValue() const { return FInput.MaxValue(); }
  void SetMaxValue(double v);
  bool MinValueEnabled() const { return FInput.MinValueEnabled(); }
  void SetMinValueEnabled(bool v);
  bool MaxValueEnabled() const { return FInput.MaxValueEnabled(); }
  void SetMaxValueEnabled(bool v);
  double Increment() const { return FInput.Increment; }
  void SetIncrement(double v) { FInput.Increment = v; }
  IncrementKind IncrementType() const { return FInput.IncrementType; }
  void SetIncrementType(IncrementKind v) { FInput.IncrementType = v; }
  bool ReachLimit() const { return FInput.ReachLimit; }
  void SetReachLimit(bool v) { FInput.ReachLimit = v; }
  bool ShowMessages() const { return FInput.ShowMessages; }
  void SetShowMessages(bool v) { FInput.ShowMessages = v; }
  LanguageId Language() const override { return FInput.Language; }
  void SetLanguage(LanguageId l) override { FInput.Language = l; }
  uint8_t MulDivValue() const override { return FInput.MulDivValue(); }
  void SetMulDivValue(int v) override;
  // The display formats; the editor shows its value again when they change.
  FloatFormats& FloatFormatList() { return FInput.FloatFormatList; }
  bool MulDivButtons() const { return FMul != nullptr; }
  void SetMulDivButtons(bool v);
  int MulDivButtonsWidth() const { return FMulDivButtonsWidth; }
  void SetMulDivButtonsWidth(int v);
  QToolButton* MulButton() const { return FMul; }
  QToolButton* DivButton() const { return FDiv; }

  void UpClick() override;
  void DownClick() override;
  void MulValue(double factor) override;
  void DivValue(double factor) override;
  // A modal editor of the display formats; true when closed with OK.
  bool ShowFormatListEditor();

  FloatInput& Input() { return FInput; }

 protected:
  EditText& State() override { return FInput.Edit; }
  CharActionKind CoreCharAction(QChar ch) override { return FInput.CharAction(ch); }
  void CoreInsert(const QString& s) override { FInput.InsertText(s); }
  void CoreTextChanged() override { FInput.TextChanged(); }
  bool CoreCheckValue() override { return FInput.CheckValue(); }
  void CoreMulByText(const QString& s) override { FInput.MulByText(s); }
  void CoreDivByText(const QString& s) override { FInput.DivByText(s); }
  void CorePaste(const QString& s) override { FInput.PasteNumber(s); }
  void CoreSetReadOnly(bool v) override { FInput.ReadOnly = v; }
  void focusOutEvent(QFocusEvent* e) override;
  void LayoutExtraButtons(int& right) override;

  FloatInput FInput;

 private:
  void RecaptionMulDiv();
  QToolButton *FMul = nullptr, *FDiv = nullptr;
  int FMulDivButtonsWidth = 25;
};

class FloatEdit : public FloatEditBase {
  Q_OBJECT
 public:
  explicit FloatEdit(QWidget* parent = nullptr) : FloatEditBase(parent) {}
};

// ---------------------------------------------------------------- series and time editors

enum SectionEditWidthType : uint8_t { wtFixed, wtByValue, wtByMinMaxValue };

class IntSeriesEditBase;

// One field of a series editor: its own integer editor followed by the
// separator text.
class IntSection {
 public:
  IntSection(IntSeriesEditBase* owner, int index);
  ~IntSection();
  IntegerEdit* Edit() const { return FEdit; }
  QLabel* SeparatorLabel() const { return FSepLabel; }

  int32_t MinValue() const { return FEdit->MinValue(); }
  void SetMinValue(int32_t v) { FEdit->SetMinValue(v); }
  int32_t MaxValue() const { return FEdit->MaxValue(); }
  void SetMaxValue(int32_t v) { FEdit->SetMaxValue(v); }
  int32_t Value() const { return FEdit->Value(); }
  void SetValue(int32_t v) { FEdit->SetValue(v); }
  int32_t Increment() const { return FEdit->Increment(); }
  void SetIncrement(int32_t v) { FEdit->SetIncrement(v); }
  uint8_t MulDivValue() const { return FEdit->MulDivValue(); }
  void SetMulDivValue(int v) { FEdit->SetMulDivValue(v); }
  bool ReachLimit() const { return FEdit->ReachLimit(); }
  void SetReachLimit(bool v) { FEdit->SetReachLimit(v); }
  bool Cycling() const { return FEdit->Cycling(); }
  void SetCycling(bool v) { FEdit->SetCycling(v); }
  int EditWidth = 36;
  SectionEditWidthType EditWidthType = wtByValue;
  QString Separator() const;
  void SetSeparator(const QString& s);
  int SeparatorWidth = 36;
  SectionEditWidthType SeparatorWidthType = wtByValue;
  int Tag = 0;

 private:
  IntSeriesEditBase* FOwner;
  IntegerEdit* FEdit;
  QLabel* FSepLabel;
};

class IntSeriesEditBase : public QFrame {
  Q_OBJECT
 public:
  static constexpr int MaxSections = 10;
  explicit IntSeriesEditBase(QWidget* parent = nullptr);
  ~IntSeriesEditBase() override;

  int SectionCount() const { return static_cast<int>(FSections.size()); }
  IntSection* Section(int i) const { return FSections.at(i).get(); }
  // Appends a section (none beyond the tenth).
  IntSection* AddSection();
  void ClearSections();
  // The section the spin button and the arrow keys step.
  int FocusedSection() const { return FFocused; }
  void SetFocusedSection(int i);

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);
  bool UpDownButtons() const { return FSpin != nullptr; }
  void SetUpDownButtons(bool v);
  bool ShowMessages = true;
  LanguageId Language = l_English;
  SpinButtons* SpinButton() const { return FSpin; }

  // Steps a section by its increment (dir +1 or -1).
  virtual void StepSection(int i, int dir);
  void UpdateLayout();

  std::function<void(int)> OnSectionChange;

  QSize sizeHint() const override;

 protected:
  // A section's value changed by typing or stepping.
  virtual void SectionChanged(int i);
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent*) override;
  friend class IntSection;

  std::vector<std::unique_ptr<IntSection>> FSections;
  int FFocused = 0;
  bool FReadOnly = false;
  SpinButtons* FSpin = nullptr;
  bool FInternal = false;
};

class IntSeriesEdit : public IntSeriesEditBase {
  Q_OBJECT
 public:
  using IntSeriesEditBase::IntSeriesEditBase;
};

// Hours, minutes, seconds and milliseconds, from MaxTimeDataUnit down to
// MinTimeDataUnit (tuHour .. tuMSec). Stepping carries into the next larger
// unit; the time stays within MinTime .. MaxTime.
class TimeEdit : public IntSeriesEditBase {
  Q_OBJECT
 public:
  explicit TimeEdit(QWidget* parent = nullptr);

  DurationUnit MaxTimeDataUnit() const { return FMaxUnit; }
  DurationUnit MinTimeDataUnit() const { return FMinUnit; }
  // Units outside tuHour .. tuMSec are brought into it; the larger comes first.
  void SetTimeDataUnits(DurationUnit maxUnit, DurationUnit minUnit);
  QString HoursSeparator() const { return FSeps[0]; }
  QString MinutesSeparator() const { return FSeps[1]; }
  QString SecondsSeparator() const { return FSeps[2]; }
  void SetSeparators(const QString& hours, const QString& minutes, const QString& seconds);

  QTime Time() const;
  void SetTime(const QTime& t);
  QTime MinTime() const { return QTime::fromMSecsSinceStartOfDay(FMinMs); }
  void SetMinTime(const QTime& t);
  QTime MaxTime() const { return QTime::fromMSecsSinceStartOfDay(FMaxMs); }
  void SetMaxTime(const QTime& t);
  // The limits by parts.
  int MinHours() const { return MinTime().hour(); }
  int MinMinutes() const { return MinTime().minute(); }
  int MinSeconds() const { return MinTime().second(); }
  int MinMSeconds() const { return MinTime().msec(); }
  int MaxHours() const { return MaxTime().hour(); }
  int MaxMinutes() const { return MaxTime().minute(); }
  int MaxSeconds() const { return MaxTime().second(); }
  int MaxMSeconds() const { return MaxTime().msec(); }
  void SetMinHours(int v) { SetMinTime(WithPart(MinTime(), 0, v)); }
  void SetMinMinutes(int v) { SetMinTime(WithPart(MinTime(), 1, v)); }
  void SetMinSeconds(int v) { SetMinTime(WithPart(MinTime(), 2, v)); }
  void SetMinMSeconds(int v) { SetMinTime(WithPart(MinTime(), 3, v)); }
  void SetMaxHours(int v) { SetMaxTime(WithPart(MaxTime(), 0, v)); }
  void SetMaxMinutes(int v) { SetMaxTime(WithPart(MaxTime(), 1, v)); }
  void SetMaxSeconds(int v) { SetMaxTime(WithPart(MaxTime(), 2, v)); }
  void SetMaxMSeconds(int v) { SetMaxTime(WithPart(MaxTime(), 3, v)); }
  // A time with one part (0 hours .. 3 milliseconds) replaced, kept in range.
  static QTime WithPart(const QTime& t, int part, int v);
  int Hours() const { return Time().hour(); }
  int Minutes() const { return Time().minute(); }
  int Seconds() const { return Time().second(); }
  int MSeconds() const { return Time().msec(); }
  void SetHours(int v) { SetPart(0, v); }
  void SetMinutes(int v) { SetPart(1, v); }
  void SetSeconds(int v) { SetPart(2, v); }
  void SetMSeconds(int v) { SetPart(3, v); }
  bool ReachTimeLimit = true;
  bool TimeCycling = true;
  // The section showing a unit, or none.
  IntSection* UnitSection(DurationUnit u) const;

  void StepSection(int i, int dir) override;
  std::function<void()> OnChange;

 protected:
  void SectionChanged(int i) override;

 private:
  void Rebuild();
  void SetPart(int part, int v);
  void Show(int ms);
  int FromSections() const;
  // The index of the unit a section shows: 0 hours .. 3 milliseconds.
  int PartOf(int section) const { return FMaxUnit - tuHour + section; }

  DurationUnit FMaxUnit = tuHour, FMinUnit = tuMin;
  QString FSeps[3] = {QStringLiteral(":"), QStringLiteral(":"), QStringLiteral(".")};
  int FMs = 0;
  int FMinMs = 0, FMaxMs = 24 * 3600 * 1000 - 1;
};

// ---------------------------------------------------------------- path editor

class PathEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit PathEdit(QWidget* parent = nullptr);

  QString Path() const { return FPath; }
  // Also the browse dialog's start folder.
  void SetPath(const QString& p);
  BrowseOptions& BrowseDlgOptions() { return FOptions; }
  HintButton* BrowseButton() const { return FBrowse; }
  // Opens the browse dialog as the button does.
  void ExecuteBrowse();
  std::function<void()> OnExecuteBrowse;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void UpdateGlyph();
  BrowseOptions FOptions;
  QString FPath;
  HintButton* FBrowse;
  bool FSmallGlyph = false;
};

// ---------------------------------------------------------------- plain editors

class LineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit LineEdit(QWidget* parent = nullptr);
};

// Reports every change before the edit applies it. Positions count from 0;
// end positions are included.
class SmartEdit : public LineEdit {
  Q_OBJECT
 public:
  explicit SmartEdit(QWidget* parent = nullptr);
  std::function<void(const QString& s, int pos)> OnInsert;
  std::function<void(const QString& s, int startPos, int endPos)> OnReplace;
  std::function<void(int startPos, int endPos)> OnDelete;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ReportText(const QString& s);
};

}  // namespace kdv
