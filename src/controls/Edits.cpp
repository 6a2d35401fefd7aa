/*
 * Editor widgets: tool buttons that carry hints, a spin-button pair, a line-edit base for numeric
 * input with integer and float forms, a multi-section integer editor and a time editor built on
 * it, a folder-path edit with a browse button, and a line edit that reports edits through
 * callbacks. The numeric editors keep text and selection in a core object: PullState copies the
 * widget's text and selection into it, core operations go through Run, and PushState writes the
 * core's text back and then Deliver fires the pending change and error messages.
 */
#include "controls/Edits.h"

#include "text/CaptionText.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QFormLayout>
#include <QDir>

namespace kdv {

// A replaceable hook returned by reference; the default shows a critical message box over the
// edit's window, or without a parent when edit is null.
InputErrorHook& InputErrorHandler() {
  static InputErrorHook h = [](QWidget* edit, const QString& caption, const QString& text) {
    QMessageBox::critical(edit ? edit->window() : nullptr, caption, text);
  };
  return h;
}

// ---------------------------------------------------------------- hint buttons

HintButton::HintButton(QWidget* parent) : QToolButton(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  // The manager keeps the address of FHint, so the destructor must clear this registration.
  HintManager::Instance().SetHint(this, &FHint);
}

HintButton::~HintButton() {
  // A hint showing for this button is cancelled before unregistering, so the manager no longer
  // refers to this button's hint.
  HintManager& m = HintManager::Instance();
  if (m.HintControl() == this) m.CancelHint();
  m.SetHint(this, nullptr);
}

void HintButton::SetHintText(const QString& text) {
  FHint.SetText(text);
  // The accessible name is the first line of the plain text; the description keeps the whole plain
  // text.
  setAccessibleName(CaptionPlainText(text, false).section('\n', 0, 0));
  setAccessibleDescription(CaptionPlainText(text, true));
}

void HintButton::mouseMoveEvent(QMouseEvent* e) {
  // Moves go to the hint manager only while the hint is usable.
  if (FHint.IsUsable()) HintManager::Instance().HintMouseMessage(this, e->globalPosition().toPoint());
  QToolButton::mouseMoveEvent(e);
}

void HintButton::leaveEvent(QEvent* e) {
  HintManager& m = HintManager::Instance();
  if (m.HintControl() == this) m.CancelHint();
  QToolButton::leaveEvent(e);
}

SpinButtons::SpinButtons(QWidget* parent) : QWidget(parent) {
  FUp = new HintButton(this);
  FDown = new HintButton(this);
  FUp->setArrowType(Qt::UpArrow);
  FDown->setArrowType(Qt::DownArrow);
  FUp->SetHintText(QStringLiteral("Increase^lUp arrow, or Shift and keypad +"));
  FDown->SetHintText(QStringLiteral("Decrease^lDown arrow, or Shift and keypad -"));
  for (QToolButton* b : {FUp, FDown}) {
    b->setAutoRepeat(true);
    // Holding a button repeats its click: first after 400 ms, then every 60 ms.
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(60);
    b->setIconSize(QSize(7, 7));
  }
  connect(FUp, &QToolButton::clicked, this, [this] {
    if (OnUpClick) OnUpClick();
  });
  connect(FDown, &QToolButton::clicked, this, [this] {
    if (OnDownClick) OnDownClick();
  });
}

void SpinButtons::resizeEvent(QResizeEvent*) {
  // Odd heights give the extra row to the down button: a height of 21 gives 10 and 11.
  const int h = height() / 2;
  FUp->setGeometry(0, 0, width(), h);
  FDown->setGeometry(0, h, width(), height() - h);
}

// ---------------------------------------------------------------- number editor base

namespace {
constexpr int kSpinWidth = 15;
}

NumberEditBase::NumberEditBase(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignCenter);
  setFocusPolicy(Qt::StrongFocus);
  resize(121, RequiredHeight());
  // Every text change, typed or programmatic, reaches the core, except those written by PushState.
  connect(this, &QLineEdit::textChanged, this, [this] { PlatformTextChanged(); });
}

NumberEditBase::~NumberEditBase() = default;

// With a 13-pixel font: framed 21, flat 19, borderless 15; with UseAbsMinHeight framed 17, flat
// 15, borderless 13.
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
  // Turning AutoSize off lifts both limits, so the height is free again.
  if (v) setFixedHeight(RequiredHeight());
  else {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

void NumberEditBase::SetBorderStyle(BorderStyleKind v) {
  if (FBorderStyle == v) return;
  FBorderStyle = v;
  // Only bsSingle shows a frame; the frame width moves the buttons, hence the relayout.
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
  // Nothing to do when the buttons already match v.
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
  // The core is told as well; changeEvent also syncs it when read-only is changed through
  // setReadOnly alone.
  CoreSetReadOnly(v);
}

void NumberEditBase::LayoutButtons() {
  // Example: frame 2, width 121, spin buttons: right becomes 121 - 2 - 15 = 104, used is 15, and
  // the text's right margin 16.
  const int fw = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
  int right = width() - fw;
  if (FSpin) {
    right -= kSpinWidth;
    FSpin->setGeometry(right, fw, kSpinWidth, height() - 2 * fw);
  }
  // Descendants move right further left for their own buttons.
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

// Without a selection the start is the cursor and the length 0, so the core always gets a
// position.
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
  // Text is written only when it differs, with FSyncing set so the textChanged handler does not
  // feed it back into the core.
  if (s.Text != text()) {
    FSyncing = true;
    // setText on a read-only edit; it also clears the undo history.
    if (isReadOnly()) setText(s.Text);
    else {
      // Through insert, so that Undo can take the change back.
      selectAll();
      insert(s.Text);
    }
    FSyncing = false;
  }
  // The selection is restored after the text, since replacing the text moves the cursor.
  if (s.SelLength > 0) setSelection(s.SelStart, s.SelLength);
  else setCursorPosition(s.SelStart);
  Deliver();
}

void NumberEditBase::Deliver() {
  // The pending flag and messages are taken and cleared before any callback runs, so a callback
  // that edits again starts a new batch rather than repeating this one.
  const bool changed = FChangePending;
  FChangePending = false;
  const QStringList messages = FMessages;
  FMessages.clear();
  if (changed && OnChange) OnChange();
  for (const QString& m : messages)
    if (InputErrorHandler()) InputErrorHandler()(this, InputErrorCaption(Language()), m);
}

void NumberEditBase::PlatformTextChanged() {
  if (FSyncing) return;
  Run([this] { CoreTextChanged(); });
}

void NumberEditBase::InsertText(const QString& s) {
  Run([&] { CoreInsert(s); });
}

bool NumberEditBase::CheckValue() {
  bool r = true;
  Run([&] { r = CoreCheckValue(); });
  return r;
}

// Only asks the core; nothing is applied and nothing is pushed back.
bool NumberEditBase::IsValidChar(QChar ch) {
  PullState();
  return CoreCharAction(ch) != caDrop;
}

void NumberEditBase::MulByClipboard() {
  // The clipboard is read before the core runs; the lambda captures the copy by reference.
  const QString clip = QApplication::clipboard()->text();
  Run([&] { CoreMulByText(clip); });
}

void NumberEditBase::DivByClipboard() {
  const QString clip = QApplication::clipboard()->text();
  Run([&] { CoreDivByText(clip); });
}

void NumberEditBase::PasteNumber() {
  const QString clip = QApplication::clipboard()->text();
  Run([&] { CorePaste(clip); });
}

void NumberEditBase::keyPressEvent(QKeyEvent* e) {
  // Paste is caught first, so clipboard text goes through the core instead of the line edit's own
  // paste.
  if (e->matches(QKeySequence::Paste)) {
    PasteNumber();
    return;
  }
  // The keypad flag is split off, so that shift means Shift alone whether or not the key came from
  // the keypad.
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  const bool shift = mods == Qt::ShiftModifier;
  if (UsePlusMinusKeys) {
    // Arrows step the value unless Ctrl or Alt is held; Shift still steps.
    if (e->key() == Qt::Key_Up && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
      UpClick();
      return;
    }
    if (e->key() == Qt::Key_Down && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
      DownClick();
      return;
    }
    // Keypad plus and minus step only with Shift; without it they fall through and are typed.
    if (keypad && shift && e->key() == Qt::Key_Plus) {
      UpClick();
      return;
    }
    if (keypad && shift && e->key() == Qt::Key_Minus) {
      DownClick();
      return;
    }
  }
  // Keypad star and slash multiply or divide by MulDivValue, or with Shift by the clipboard's
  // number.
  if (UseMulDivKeys && keypad && (e->key() == Qt::Key_Asterisk || e->key() == Qt::Key_Slash)) {
    if (e->key() == Qt::Key_Asterisk) shift ? MulByClipboard() : MulValue(MulDivValue());
    else shift ? DivByClipboard() : DivValue(MulDivValue());
    return;
  }
  // A descendant may take the key first; true ends handling here.
  if (SpecialKey(e)) return;
  const QString t = e->text();
  // A single printable character without Ctrl or Alt is judged by the core: dropped, inserted
  // through the core, or left to the line edit.
  if (t.size() == 1 && t[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    PullState();
    switch (CoreCharAction(t[0])) {
      case caDrop:
        // Accepted so that the dropped key is not passed on to the parent.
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
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(QLineEdit::tr("&Paste"))) {
      disconnect(a, &QAction::triggered, nullptr, nullptr);
      connect(a, &QAction::triggered, this, [this] { PasteNumber(); });
    }
  menu->exec(e->globalPos());
}

void NumberEditBase::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Tab, Backtab, a shortcut or OtherFocusReason count as keyboard focus; then AutoSelect selects
  // all or any selection is cleared. Mouse focus keeps the cursor where it was clicked.
  const bool byKey = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                     e->reason() == Qt::ShortcutFocusReason || e->reason() == Qt::OtherFocusReason;
  if (byKey && AutoSelect) selectAll();
  else if (byKey && !AutoSelect) deselect();
}

// ---------------------------------------------------------------- integer editor

IntegerEditBase::IntegerEditBase(QWidget* parent) : NumberEditBase(parent) {
  FInput.MaxMulDivValue = 10;
  FInput.OnChange = [this] { CoreChanged(); };
  FInput.OnMessage = [this](const QString& m) { CoreMessage(m); };
  FInput.OnMinCycle = [this] {
    if (OnMinCycleEvent) OnMinCycleEvent();
  };
  FInput.OnMaxCycle = [this] {
    if (OnMaxCycleEvent) OnMaxCycleEvent();
  };
  // Each core hook calls the matching public handler through a reference taken now, so a handler
  // assigned later is still reached; an empty handler leaves handled as it was.
  auto forward = [](std::function<void(int64_t, bool&)>& target) {
    return [&target](int64_t s, bool& handled) {
      if (target) target(s, handled);
    };
  };
  FInput.OnDecReachMinValue = forward(OnDecReachMinValue);
  FInput.OnIncReachMaxValue = forward(OnIncReachMaxValue);
  FInput.OnDivReachMinValue = forward(OnDivReachMinValue);
  FInput.OnDivReachMaxValue = forward(OnDivReachMaxValue);
  FInput.OnMulReachMaxValue = forward(OnMulReachMaxValue);
  FInput.OnMulReachMinValue = forward(OnMulReachMinValue);
  // The widget starts with the core's initial text.
  setText(FInput.Edit.Text);
  SetUpDownButtons(true);
  setFixedHeight(RequiredHeight());
}

void IntegerEditBase::SetValue(int32_t v) {
  Run([&] { FInput.SetValue(v); });
}
void IntegerEditBase::SetMinValue(int32_t v) {
  Run([&] { FInput.SetMinValue(v); });
}
void IntegerEditBase::SetMaxValue(int32_t v) {
  Run([&] { FInput.SetMaxValue(v); });
}
void IntegerEditBase::SetMinValueEnabled(bool v) {
  Run([&] { FInput.SetMinValueEnabled(v); });
}
void IntegerEditBase::SetMaxValueEnabled(bool v) {
  Run([&] { FInput.SetMaxValueEnabled(v); });
}
void IntegerEditBase::SetZeroFilling(bool on, int digits) {
  FInput.ZeroFilling = on;
  // Digit counts clamp to 0..10 (12 becomes 10), then the current value is set again through the
  // core.
  FInput.ZeroFillingCharsCount = static_cast<uint8_t>(std::clamp(digits, 0, 10));
  Run([&] { FInput.SetValue(FInput.Value(), true); });
}

void IntegerEditBase::UpClick() {
  Run([&] { FInput.UpClick(); });
}
void IntegerEditBase::DownClick() {
  Run([&] { FInput.DownClick(); });
}
void IntegerEditBase::MulValue(double factor) {
  // The factor is truncated toward zero: 2.9 multiplies by 2.
  Run([&] { FInput.MulValue(static_cast<int64_t>(factor)); });
}
void IntegerEditBase::DivValue(double factor) {
  Run([&] { FInput.DivValue(static_cast<int64_t>(factor)); });
}

bool IntegerEditBase::SpecialKey(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  // Only bare digit keys on an editable edit are candidates; PullState makes AllSelected read the
  // widget's current selection.
  if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9 && mods == Qt::NoModifier && !isReadOnly()) {
    PullState();
    if (FInput.Edit.AllSelected()) {
      // A digit over the whole text is the new value at once.
      Run([&] { FInput.TypeDigitOverAll(e->key() - Qt::Key_0); });
      return true;
    }
  }
  return false;
}

void IntegerEditBase::focusOutEvent(QFocusEvent* e) {
  // The core's Leave runs before the base focus-out handling.
  Run([&] { FInput.Leave(); });
  NumberEditBase::focusOutEvent(e);
}

// ---------------------------------------------------------------- float editor

FloatEditBase::FloatEditBase(QWidget* parent) : NumberEditBase(parent) {
  FInput.MaxMulDivValue = 100;
  FInput.OnChange = [this] { CoreChanged(); };
  FInput.OnMessage = [this](const QString& m) { CoreMessage(m); };
  FInput.FloatFormatList.OnChange = [this] {
    // Show the value again in its new format.
    Run([&] {
      const double v = FInput.Value();
      FInput.Edit.Text.clear();
      FInput.SetValue(v);
    });
    update();
  };
  setText(FInput.Edit.Text);
  setFixedHeight(RequiredHeight());
}

void FloatEditBase::SetValue(double v) {
  Run([&] { FInput.SetValue(v); });
}
void FloatEditBase::SetMinValue(double v) {
  Run([&] { FInput.SetMinValue(v); });
}
void FloatEditBase::SetMaxValue(double v) {
  Run([&] { FInput.SetMaxValue(v); });
}
void FloatEditBase::SetMinValueEnabled(bool v) {
  Run([&] { FInput.SetMinValueEnabled(v); });
}
void FloatEditBase::SetMaxValueEnabled(bool v) {
  Run([&] { FInput.SetMaxValueEnabled(v); });
}

void FloatEditBase::SetMulDivValue(int v) {
  // The button captions follow the new factor.
  FInput.SetMulDivValue(v);
  RecaptionMulDiv();
}

void FloatEditBase::UpClick() {
  Run([&] { FInput.UpClick(); });
}
void FloatEditBase::DownClick() {
  Run([&] { FInput.DownClick(); });
}
void FloatEditBase::MulValue(double factor) {
  Run([&] { FInput.MulValue(factor); });
}
void FloatEditBase::DivValue(double factor) {
  Run([&] { FInput.DivValue(factor); });
}

void FloatEditBase::SetMulDivButtons(bool v) {
  if (v == (FMul != nullptr)) return;
  if (v) {
    FMul = new QToolButton(this);
    FDiv = new QToolButton(this);
    for (QToolButton* b : {FMul, FDiv}) {
      // A smaller font, so that "• 100" fits the default width.
      QFont f = font();
      // A 12-pixel font gives 9-pixel buttons; never below 8.
      f.setPixelSize(std::max(8, QFontInfo(font()).pixelSize() - 3));
      b->setFont(f);
      b->setFocusPolicy(Qt::NoFocus);
      b->setCursor(Qt::ArrowCursor);
      b->show();
    }
    connect(FMul, &QToolButton::clicked, this, [this] { MulValue(MulDivValue()); });
    connect(FDiv, &QToolButton::clicked, this, [this] { DivValue(MulDivValue()); });
    RecaptionMulDiv();
  } else {
    delete FMul;
    delete FDiv;
    FMul = FDiv = nullptr;
  }
  LayoutButtons();
}

void FloatEditBase::SetMulDivButtonsWidth(int v) {
  // Clamped to 0..255 pixels: 300 becomes 255.
  FMulDivButtonsWidth = std::clamp(v, 0, 255);
  LayoutButtons();
}

void FloatEditBase::RecaptionMulDiv() {
  if (!FMul) return;
  const QString n = QString::number(MulDivValue());
  FMul->setText(QString::fromUtf8("\u2022 ") + n);
  FDiv->setText(QStringLiteral("/ ") + n);
  FMul->setAccessibleDescription(QStringLiteral("Multiply by ") + n);
  FDiv->setAccessibleDescription(QStringLiteral("Divide by ") + n);
  // The tooltips repeat the accessible descriptions.
  FMul->setToolTip(FMul->accessibleDescription());
  FDiv->setToolTip(FDiv->accessibleDescription());
}

void FloatEditBase::LayoutExtraButtons(int& right) {
  if (!FMul) return;
  // Left of the spin button, both on one line.
  const int h = std::min(17, height());
  const int y = (height() - h) / 2;
  right -= FMulDivButtonsWidth;
  FDiv->setGeometry(right, y, FMulDivButtonsWidth, h);
  right -= FMulDivButtonsWidth;
  FMul->setGeometry(right, y, FMulDivButtonsWidth, h);
}

void FloatEditBase::focusOutEvent(QFocusEvent* e) {
  bool left = true;
  // Leave reports whether the text could be left.
  Run([&] { left = FInput.Leave(); });
  NumberEditBase::focusOutEvent(e);
  // An unreadable text keeps the focus here.
  if (!left && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
    QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

bool FloatEditBase::ShowFormatListEditor() {
  // A modal dialog on the stack; its child widgets go with it.
  QDialog dlg(this);
  dlg.setWindowTitle(QStringLiteral("Setting float formats"));
  // One row per possible format; rows past FormatCount start empty.
  auto* table = new QTableWidget(FloatFormats::MaxFormats, 2, &dlg);
  table->setHorizontalHeaderLabels({QStringLiteral("Value"), QStringLiteral("Format")});
  table->horizontalHeader()->setStretchLastSection(true);
  table->setAccessibleName(QStringLiteral("Formats by value"));
  FloatFormats& list = FInput.FloatFormatList;
  for (int i = 0; i < list.FormatCount(); ++i) {
    // Seventeen significant digits write the double so that it reads back unchanged.
    table->setItem(i, 0, new QTableWidgetItem(QString::number(list.FloatFormatData(i).Value, 'g', 17)));
    table->setItem(i, 1, new QTableWidgetItem(list.FloatFormatData(i).Format));
  }
  auto* def = new QLineEdit(list.DefaultFormat(), &dlg);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Default format"), def);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  auto* lay = new QVBoxLayout(&dlg);
  lay->addWidget(table);
  lay->addLayout(form);
  lay->addWidget(buttons);
  // Cancel leaves the list unchanged.
  if (dlg.exec() != QDialog::Accepted) return false;
  // A new list is built and assigned in one step; rows with a missing cell or an unreadable value
  // are left out.
  FloatFormats edited;
  edited.SetDefaultFormat(def->text());
  for (int r = 0; r < table->rowCount(); ++r) {
    double v = 0;
    if (table->item(r, 0) && table->item(r, 1) && ReadFloat(table->item(r, 0)->text(), LocaleDecimalSeparator(), v))
      edited.AddValue(table->item(r, 1)->text(), v);
  }
  list.Assign(edited);
  return true;
}

// ---------------------------------------------------------------- series editor

IntSection::IntSection(IntSeriesEditBase* owner, int index) : FOwner(owner) {
  // Each section is a borderless integer edit without spin buttons, range 0..100 with both limits
  // enabled until its owner sets others.
  FEdit = new IntegerEdit(owner);
  FEdit->SetUpDownButtons(false);
  FEdit->SetBorderStyle(bsNone);
  FEdit->SetUseAbsMinHeight(true);
  FEdit->SetMaxValue(100);
  FEdit->SetMinValueEnabled(true);
  FEdit->SetMaxValueEnabled(true);
  FEdit->SetReachLimit(true);
  // The series editor filters the edit's events, so it sees focus and keys before the edit.
  FEdit->installEventFilter(owner);
  // The section index is captured, so the owner learns which section changed.
  FEdit->OnChange = [owner, index] { owner->SectionChanged(index); };
  FSepLabel = new QLabel(QStringLiteral(" "), owner);
  FSepLabel->setAlignment(Qt::AlignCenter);
  FEdit->show();
  FSepLabel->show();
}

IntSection::~IntSection() {
  // The widgets are children of the owner, not of the section, so clearing sections must delete
  // them here.
  delete FEdit;
  delete FSepLabel;
}

QString IntSection::Separator() const { return FSepLabel->text(); }
void IntSection::SetSeparator(const QString& s) {
  FSepLabel->setText(s);
  // A new separator can change widths, so the whole row is laid out again.
  FOwner->UpdateLayout();
}

IntSeriesEditBase::IntSeriesEditBase(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setFocusPolicy(Qt::NoFocus);
  SetUpDownButtons(true);
  resize(121, 21);
}

IntSeriesEditBase::~IntSeriesEditBase() {
  // Filters come off first, so events raised while the edits are destroyed do not reach
  // eventFilter.
  for (auto& s : FSections) s->Edit()->removeEventFilter(this);
  FSections.clear();
}

IntSection* IntSeriesEditBase::AddSection() {
  // At most MaxSections; further calls return nullptr.
  if (SectionCount() >= MaxSections) return nullptr;
  // The count before the push is the new section's index.
  FSections.push_back(std::make_unique<IntSection>(this, SectionCount()));
  IntSection* s = FSections.back().get();
  s->Edit()->SetReadOnly(FReadOnly);
  s->Edit()->SetShowMessages(ShowMessages);
  // Tab moves through the sections in the order they were added.
  if (SectionCount() > 1) setTabOrder(FSections[SectionCount() - 2]->Edit(), s->Edit());
  UpdateLayout();
  return s;
}

void IntSeriesEditBase::ClearSections() {
  for (auto& s : FSections) s->Edit()->removeEventFilter(this);
  FSections.clear();
  // The focused index could point past the empty list, so it returns to 0.
  FFocused = 0;
  UpdateLayout();
}

void IntSeriesEditBase::SetFocusedSection(int i) {
  if (i < 0 || i >= SectionCount()) return;
  FFocused = i;
  Section(i)->Edit()->setFocus(Qt::OtherFocusReason);
  Section(i)->Edit()->selectAll();
}

void IntSeriesEditBase::SetReadOnly(bool v) {
  FReadOnly = v;
  for (auto& s : FSections) s->Edit()->SetReadOnly(v);
}

void IntSeriesEditBase::SetUpDownButtons(bool v) {
  if (v == (FSpin != nullptr)) return;
  if (v) {
    FSpin = new SpinButtons(this);
    // The spin buttons step whichever section last had focus.
    FSpin->OnUpClick = [this] { StepSection(FFocused, +1); };
    FSpin->OnDownClick = [this] { StepSection(FFocused, -1); };
    FSpin->show();
  } else {
    delete FSpin;
    FSpin = nullptr;
  }
  UpdateLayout();
}

void IntSeriesEditBase::StepSection(int i, int dir) {
  if (i < 0 || i >= SectionCount() || FReadOnly) return;
  IntegerEdit* e = Section(i)->Edit();
  e->Input().Edit.SelLength = 0;  // the section's increment, not a digit's place
  // The qualified calls use IntegerEditBase's stepping itself, not an override in IntegerEdit.
  dir > 0 ? e->IntegerEditBase::UpClick() : e->IntegerEditBase::DownClick();
}

void IntSeriesEditBase::SectionChanged(int i) {
  UpdateLayout();  // widths by value follow the text
  // FInternal hides changes made while sections are filled by code.
  if (OnSectionChange && !FInternal) OnSectionChange(i);
}

void IntSeriesEditBase::UpdateLayout() {
  const QRect r = contentsRect();
  const QFontMetrics fm(font());
  int x = r.left() + 2;
  const int spin = FSpin ? kSpinWidth : 0;
  for (auto& s : FSections) {
    IntegerEdit* e = s->Edit();
    int w = s->EditWidth;
    // By value: text "7" at 7 pixels gives 13. By min and max: the wider of both value texts, so
    // the width stays the same while typing.
    if (s->EditWidthType == wtByValue) w = fm.horizontalAdvance(e->text()) + 6;
    else if (s->EditWidthType == wtByMinMaxValue)
      w = std::max(fm.horizontalAdvance(e->Input().ValueText(s->MinValue())),
                   fm.horizontalAdvance(e->Input().ValueText(s->MaxValue()))) + 6;
    const int h = e->height();
    e->setGeometry(x, r.top() + (r.height() - h) / 2, w, h);
    x += w;
    // A fixed width or the text's width plus 2; an empty separator takes no room either way.
    int sw = s->SeparatorWidthType == wtFixed ? s->SeparatorWidth : fm.horizontalAdvance(s->Separator()) + 2;
    if (s->Separator().isEmpty()) sw = 0;
    s->SeparatorLabel()->setGeometry(x, r.top(), sw, r.height());
    x += sw;
  }
  // r.right() is the last pixel, so +1 puts the buttons flush with the right edge.
  if (FSpin) FSpin->setGeometry(r.right() + 1 - spin, r.top(), spin, r.height());
}

QSize IntSeriesEditBase::sizeHint() const { return QSize(121, fontMetrics().height() + 8); }

void IntSeriesEditBase::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  UpdateLayout();
}

bool IntSeriesEditBase::eventFilter(QObject* o, QEvent* e) {
  int i = -1;
  // Finds which section's edit sent the event; any other object goes to the base filter.
  for (int k = 0; k < SectionCount(); ++k)
    if (Section(k)->Edit() == o) i = k;
  if (i < 0) return QFrame::eventFilter(o, e);
  IntegerEdit* edit = Section(i)->Edit();
  // The recorded section is the one the spin buttons step.
  if (e->type() == QEvent::FocusIn) FFocused = i;
  if (e->type() != QEvent::KeyPress) return QFrame::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
  if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
    // False leaves Ctrl or Alt arrows to the edit itself.
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
    StepSection(i, k->key() == Qt::Key_Up ? +1 : -1);
    return true;
  }
  // Right at the end of an unselected section moves on; Left at the start moves back.
  if (k->key() == Qt::Key_Right && mods == Qt::NoModifier && edit->cursorPosition() == edit->text().size() &&
      !edit->hasSelectedText() && i + 1 < SectionCount()) {
    SetFocusedSection(i + 1);
    return true;
  }
  if (k->key() == Qt::Key_Left && mods == Qt::NoModifier && edit->cursorPosition() == 0 && !edit->hasSelectedText() &&
      i > 0) {
    SetFocusedSection(i - 1);
    return true;
  }
  const QString t = k->text();
  // Typing the next separator's character, such as ':' after hours, jumps to the next section.
  if (t.size() == 1 && !t[0].isDigit() && t == Section(i)->Separator().trimmed() && i + 1 < SectionCount()) {
    SetFocusedSection(i + 1);
    return true;
  }
  if (t.size() == 1 && t[0].isDigit()) {
    // A section full of digits hands on to the next one.
    static_cast<QObject*>(edit)->event(e);
    if (int64_t(Section(i)->Value()) * 10 > Section(i)->MaxValue() && edit->cursorPosition() == edit->text().size() &&
        i + 1 < SectionCount())
      SetFocusedSection(i + 1);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- time editor

namespace {
// Milliseconds per unit and each unit's largest value, indexed hours, minutes, seconds,
// milliseconds.
constexpr int kUnitMs[4] = {3600000, 60000, 1000, 1};
constexpr int kUnitMax[4] = {23, 59, 59, 999};
constexpr const char* kUnitNames[4] = {"Hours", "Minutes", "Seconds", "Milliseconds"};
constexpr int kDayMs = 24 * 3600000;
}  // namespace

TimeEdit::TimeEdit(QWidget* parent) : IntSeriesEditBase(parent) { Rebuild(); }

void TimeEdit::SetTimeDataUnits(DurationUnit maxUnit, DurationUnit minUnit) {
  // Units outside hours..milliseconds are clamped to them.
  auto clampUnit = [](DurationUnit u) { return static_cast<DurationUnit>(std::clamp<int>(u, tuHour, tuMSec)); };
  maxUnit = clampUnit(maxUnit);
  minUnit = clampUnit(minUnit);
  // Swapped so FMaxUnit is the larger unit: (tuMSec, tuHour) becomes (tuHour, tuMSec).
  if (minUnit < maxUnit) std::swap(minUnit, maxUnit);
  if (maxUnit == FMaxUnit && minUnit == FMinUnit) return;
  FMaxUnit = maxUnit;
  FMinUnit = minUnit;
  Rebuild();
}

void TimeEdit::SetSeparators(const QString& hours, const QString& minutes, const QString& seconds) {
  FSeps[0] = hours;
  FSeps[1] = minutes;
  FSeps[2] = seconds;
  Rebuild();
}

void TimeEdit::Rebuild() {
  // FInternal keeps section changes during the rebuild from changing the time.
  FInternal = true;
  ClearSections();
  for (int u = FMaxUnit; u <= FMinUnit; ++u) {
    const int part = u - tuHour;
    IntSection* s = AddSection();
    s->SetMinValue(0);
    s->SetMaxValue(kUnitMax[part]);
    s->EditWidthType = wtByMinMaxValue;  // the fields keep their width while typing
    // All but hours are zero-filled: two digits, three for milliseconds.
    s->Edit()->SetZeroFilling(part > 0, part == 3 ? 3 : 2);
    s->Edit()->setAccessibleName(QString::fromLatin1(kUnitNames[part]));
    // The last section gets no separator.
    s->SetSeparator(u < FMinUnit ? FSeps[part] : QString());
  }
  FInternal = false;
  // The kept time is split into the new sections.
  Show(FMs);
}

IntSection* TimeEdit::UnitSection(DurationUnit u) const {
  if (u < FMaxUnit || u > FMinUnit) return nullptr;
  return Section(u - FMaxUnit);
}

int TimeEdit::FromSections() const {
  int ms = 0;
  // Example: sections 1, 2, 3 for hours, minutes, seconds give 3600000 + 120000 + 3000 = 3723000.
  for (int i = 0; i < SectionCount(); ++i) ms += Section(i)->Value() * kUnitMs[PartOf(i)];
  return ms;
}

void TimeEdit::Show(int ms) {
  // Units below the smallest shown one are dropped.
  const int unit = kUnitMs[FMinUnit - tuHour];
  // With seconds the smallest unit, 3723456 becomes 3723000.
  ms = ms / unit * unit;
  const bool changed = ms != FMs;
  FMs = ms;
  FInternal = true;
  for (int i = 0; i < SectionCount(); ++i) {
    const int part = PartOf(i);
    const int above = part == 0 ? kDayMs : kUnitMs[part - 1];
    // Each section is its unit modulo the next larger one (a day for hours); 3723000 shows 1, 2
    // and 3. The largest shown unit wraps, so without hours 3723000 shows 2 minutes.
    Section(i)->SetValue((ms % above) / kUnitMs[part]);
  }
  FInternal = false;
  UpdateLayout();
  // OnChange fires only when the milliseconds differ.
  if (changed && OnChange) OnChange();
}

QTime TimeEdit::Time() const { return QTime::fromMSecsSinceStartOfDay(FMs); }

void TimeEdit::SetTime(const QTime& t) {
  if (!t.isValid()) return;
  // Out-of-range times are clamped into FMinMs..FMaxMs.
  Show(std::clamp(t.msecsSinceStartOfDay(), FMinMs, FMaxMs));
}

void TimeEdit::SetMinTime(const QTime& t) {
  if (!t.isValid()) return;
  // The minimum never passes the maximum, and the current time is pulled into the new range.
  FMinMs = std::min(t.msecsSinceStartOfDay(), FMaxMs);
  Show(std::clamp(FMs, FMinMs, FMaxMs));
}

void TimeEdit::SetMaxTime(const QTime& t) {
  if (!t.isValid()) return;
  FMaxMs = std::max(t.msecsSinceStartOfDay(), FMinMs);
  Show(std::clamp(FMs, FMinMs, FMaxMs));
}

QTime TimeEdit::WithPart(const QTime& t, int part, int v) {
  int p[4] = {t.hour(), t.minute(), t.second(), t.msec()};
  part = std::clamp(part, 0, 3);
  // Values clamp to the part's range: minutes set to 75 become 59.
  p[part] = std::clamp(v, 0, kUnitMax[part]);
  return QTime(p[0], p[1], p[2], p[3]);
}

void TimeEdit::SetPart(int part, int v) { SetTime(WithPart(Time(), part, v)); }

void TimeEdit::StepSection(int i, int dir) {
  if (i < 0 || i >= SectionCount() || FReadOnly) return;
  const int part = PartOf(i);
  // An increment below 1 counts as 1; stepping minutes by 5 moves 300000 ms.
  const int step = std::max(1, Section(i)->Increment()) * kUnitMs[part];
  int ms = FMs + dir * step;
  // Carry goes through the larger units by itself; the day wraps or stops.
  if (ms > FMaxMs || ms < FMinMs) {
    // Cycling jumps to the other end: passing FMaxMs lands on FMinMs. Otherwise the value stops at
    // the limit or nothing happens.
    if (TimeCycling) ms = ms > FMaxMs ? FMinMs : FMaxMs;
    else if (ReachTimeLimit) ms = std::clamp(ms, FMinMs, FMaxMs);
    else return;
  }
  Show(ms);
  // The stepped section is selected, so the next digit replaces it.
  Section(i)->Edit()->selectAll();
}

void TimeEdit::SectionChanged(int i) {
  IntSeriesEditBase::SectionChanged(i);
  if (FInternal) return;
  const int ms = FromSections();
  const int kept = std::clamp(ms, FMinMs, FMaxMs);
  if (kept != ms) {
    // An out-of-range entry is corrected after the current change handling returns, through a
    // queued Show.
    QMetaObject::invokeMethod(this, [this, kept] { Show(kept); }, Qt::QueuedConnection);
    return;
  }
  const bool changed = ms != FMs;
  FMs = ms;
  if (changed && OnChange) OnChange();
}

// ---------------------------------------------------------------- path editor

namespace {
// The folder glyph, drawn for the button's size.
QIcon FolderGlyph(int size) {
  // A folder shape with a circle and a handle line over it, drawn on a transparent square.
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  p.setPen(QPen(QColor(128, 96, 0), 1));
  p.setBrush(QColor(240, 200, 80));
  p.drawRect(QRectF(1.5, s * 0.3, s - 3, s * 0.55));
  p.drawRect(QRectF(1.5, s * 0.2, s * 0.4, s * 0.12));
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(s * 0.45, s * 0.42, s * 0.3, s * 0.3));
  p.drawLine(QPointF(s * 0.71, s * 0.68), QPointF(s - 1.5, s - 1.5));
  return QIcon(pm);
}
}  // namespace

PathEdit::PathEdit(QWidget* parent) : QLineEdit(parent) {
  FBrowse = new HintButton(this);
  FBrowse->SetHintText(QStringLiteral("Browse for folder"));
  FBrowse->setCursor(Qt::ArrowCursor);
  // The button is reached by Tab, but a click does not give it focus.
  FBrowse->setFocusPolicy(Qt::TabFocus);
  connect(FBrowse, &QToolButton::clicked, this, [this] { ExecuteBrowse(); });
  connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Typed text keeps the path and the browse start path in step.
    FPath = t;
    FOptions.StartPath = t;
  });
  UpdateGlyph();
  resize(121, sizeHint().height());
  setMinimumHeight(sizeHint().height());
}

void PathEdit::SetPath(const QString& p) {
  FPath = p;
  FOptions.StartPath = p;
  // setText only when the text differs, so no needless textChanged follows.
  if (text() != p) setText(p);
}

void PathEdit::ExecuteBrowse() {
  BrowseDialog dlg(this);
  dlg.AssignBrowseDlgOptions(FOptions);
  if (!dlg.Execute()) return;
  // The chosen folder is shown with the platform's separators.
  SetPath(QDir::toNativeSeparators(dlg.BrowseDir));
  if (OnExecuteBrowse) OnExecuteBrowse();
}

QSize PathEdit::sizeHint() const {
  const int t = fontMetrics().height();
  // A 13-pixel font with a frame gives 13 + 2 + 2 + 4 = 21; never below 21.
  return QSize(121, std::max(hasFrame() ? t + 2 * 1 + 2 + 4 : t + 2, 21));
}

void PathEdit::UpdateGlyph() {
  // Buttons up to 18 pixels high get a 13-pixel glyph, taller ones 16; it is redrawn only when
  // that changes or no icon is set.
  const bool small = FBrowse->height() <= 18;
  if (small == FSmallGlyph && !FBrowse->icon().isNull()) return;
  FSmallGlyph = small;
  const int g = small ? 13 : 16;
  FBrowse->setIcon(FolderGlyph(g));
  FBrowse->setIconSize(QSize(g, g));
}

void PathEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  const int fw = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
  // The button is 20 wide at the right inside the frame, at most 19 high and centred; the 21-pixel
  // margin keeps the text clear of it.
  const int h = std::min(19, height() - 2 * fw);
  FBrowse->setGeometry(width() - fw - 20, (height() - h) / 2, 20, h);
  setTextMargins(0, 0, 21, 0);
  UpdateGlyph();
}

void PathEdit::changeEvent(QEvent* e) {
  // The browse button follows the edit's enabled state.
  if (e->type() == QEvent::EnabledChange) FBrowse->setEnabled(isEnabled());
  if (e->type() == QEvent::FontChange) setMinimumHeight(sizeHint().height());
  QLineEdit::changeEvent(e);
}

// ---------------------------------------------------------------- plain editors

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignCenter); }

SmartEdit::SmartEdit(QWidget* parent) : LineEdit(parent) {}

void SmartEdit::ReportText(const QString& s) {
  if (s.isEmpty()) return;
  if (hasSelectedText()) {
    // The range is inclusive: selecting "bc" in "abcd" reports 1 to 2.
    if (OnReplace) OnReplace(s, selectionStart(), selectionEnd() - 1);
  } else if (OnInsert) {
    OnInsert(s, cursorPosition());
  }
}

void SmartEdit::keyPressEvent(QKeyEvent* e) {
  if (!isReadOnly()) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool sel = hasSelectedText();
    const int a = sel ? selectionStart() : cursorPosition();
    // b is the last affected character; without a selection a and b are both the cursor.
    const int b = sel ? selectionEnd() - 1 : cursorPosition();
    if (e->matches(QKeySequence::Paste)) {
      ReportText(QApplication::clipboard()->text());
    } else if (e->matches(QKeySequence::Cut)) {
      if (sel && OnDelete) OnDelete(a, b);
    } else if (e->key() == Qt::Key_Backspace && mods == Qt::NoModifier) {
      // Backspace without a selection reports the character before the cursor, and nothing at
      // position 0.
      if (OnDelete && (sel || a > 0)) sel ? OnDelete(a, b) : OnDelete(a - 1, a - 1);
    } else if (e->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
      // Delete at the end without a selection reports nothing.
      if (OnDelete && (sel || a < text().size())) OnDelete(a, b);
    } else if (e->text().size() == 1 && e->text()[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
      ReportText(e->text());
    }
  }
  // Callbacks run before the line edit applies the key, so they see the old text and positions.
  LineEdit::keyPressEvent(e);
}

}  // namespace kdv
