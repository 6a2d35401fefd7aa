/*
 * Extends the numeric editor for floating values. It shows the value again whenever the format
 * list changes, and it adds optional multiply and divide buttons left of the spin button,
 * captioned from the multiply-divide factor. When limits are not applied on commit, it keeps focus
 * on unreadable text. It also offers a modal dialog that edits the formats by value.
 */
#include "controls/FloatEdit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kdv {

FloatEdit::FloatEdit(QWidget* parent) : NumberEdit(parent) {
  FInput.MaxMulDivValue = 100;
  // The value is read before the text is cleared, then set back so that it is written in the new
  // format.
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


void FloatEdit::SetMulDivValue(int v) {
  NumberEdit::SetMulDivValue(v);
  RecaptionMulDiv();
}


void FloatEdit::SetMulDivButtons(bool v) {
  // FMul stands for both buttons, so a request that matches the current state does nothing.
  if (v == (FMul != nullptr)) return;
  if (v) {
    FMul = new QToolButton(this);
    FDiv = new QToolButton(this);
    for (QToolButton* b : {FMul, FDiv}) {
      // A smaller font, so that "• 100" fits the default width.
      QFont f = font();
      // The caption font is three pixels below the editor's, but never under 8: a 12 px font gives
      // 9 px captions.
      f.setPixelSize(std::max(8, QFontInfo(font()).pixelSize() - 3));
      b->setFont(f);
      b->setFocusPolicy(Qt::NoFocus);
      b->setCursor(Qt::ArrowCursor);
      b->show();
    }
    connect(FMul, &QToolButton::clicked, this, [this] { MulValue(MulDivValue()); });
    connect(FDiv, &QToolButton::clicked, this, [this] { DivValue(MulDivValue()); });
    // Captions are set only after creation, because RecaptionMulDiv returns early while FMul is
    // null.
    RecaptionMulDiv();
  } else {
    delete FMul;
    delete FDiv;
    FMul = FDiv = nullptr;
  }
  // Buttons are laid out again in both branches, so the edit area follows the buttons coming or
  // going.
  LayoutButtons();
}

void FloatEdit::SetMulDivButtonsWidth(int v) {
  // The width is clamped to 0..255.
  FMulDivButtonsWidth = std::clamp(v, 0, 255);
  LayoutButtons();
}

void FloatEdit::RecaptionMulDiv() {
  if (!FMul) return;
  const QString n = QString::number(MulDivValue());
  FMul->setText(QString::fromUtf8("\u2022 ") + n);
  FDiv->setText(QStringLiteral("/ ") + n);
  FMul->setAccessibleDescription(QStringLiteral("Multiply by ") + n);
  FDiv->setAccessibleDescription(QStringLiteral("Divide by ") + n);
  FMul->setToolTip(FMul->accessibleDescription());
  FDiv->setToolTip(FDiv->accessibleDescription());
}

// Each button moves `right` one width to the left, with divide nearer the spin button. Width 25
// and right 100 put divide at 75–100 and multiply at 50–75; a height of 21 gives buttons 17 high
// at y 2.
void FloatEdit::LayoutExtraButtons(int& right) {
  if (!FMul) return;
  // Left of the spin button, both on one line.
  const int h = std::min(17, height());
  const int y = (height() - h) / 2;
  right -= FMulDivButtonsWidth;
  FDiv->setGeometry(right, y, FMulDivButtonsWidth, h);
  right -= FMulDivButtonsWidth;
  FMul->setGeometry(right, y, FMulDivButtonsWidth, h);
}

void FloatEdit::focusOutEvent(QFocusEvent* e) {
  // With limits applied on commit, only the base handling runs.
  if (FInput.LimitsOnCommit) {
    NumberEdit::focusOutEvent(e);
    return;
  }
  bool left = true;
  Run([&] { left = FInput.Leave(); });
  // The base handler runs first. Refocusing is then queued so it happens after the focus change
  // has finished, and window switches and popups are left alone.
  NumberEdit::focusOutEvent(e);
  // An unreadable text keeps the focus here.
  if (!left && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
    QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

bool FloatEdit::ShowFormatListEditor() {
  QDialog dlg(this);
  dlg.setWindowTitle(QStringLiteral("Setting float formats"));
  // The table has one row for each possible format, so empty rows leave room for new entries.
  auto* table = new QTableWidget(FloatFormats::MaxFormats, 2, &dlg);
  table->setHorizontalHeaderLabels({QStringLiteral("Value"), QStringLiteral("Format")});
  table->horizontalHeader()->setStretchLastSection(true);
  table->setAccessibleName(QStringLiteral("Formats by value"));
  FloatFormats& list = FInput.FloatFormatList;
  for (int i = 0; i < list.FormatCount(); ++i) {
    // Seventeen significant digits let the shown number read back as the same double.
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
  // Cancel leaves the format list untouched.
  if (dlg.exec() != QDialog::Accepted) return false;
  FloatFormats edited;
  edited.SetDefaultFormat(def->text());
  // A fresh list is built, and a row missing either cell or whose value does not parse is dropped.
  // Assign then replaces the list in one step.
  for (int r = 0; r < table->rowCount(); ++r) {
    double v = 0;
    if (table->item(r, 0) && table->item(r, 1) && ReadFloat(table->item(r, 0)->text(), LocaleDecimalSeparator(), v))
      edited.AddValue(table->item(r, 1)->text(), v);
  }
  list.Assign(edited);
  return true;
}

}  // namespace kdv
