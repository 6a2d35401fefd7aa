/*
 * Builds a modal dialog around a panel of its own, copies the calling panel's settings and choice
 * into it, and keeps a name field and that panel in step both ways. accept checks the typed name
 * before closing. Apply copies the dialog panel's element and mass back to the caller; nothing in
 * the dialog calls it.
 */
#include "nuclidepick/widgets/SetNuclideDialog.h"

#include "decaydata/NuclideNames.h"
#include "nuclidepick/widgets/NuclidePanel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace kdv {

SetNuclideDialog::SetNuclideDialog(NuclidePanel& caller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FCaller(caller) {
  setWindowTitle(QStringLiteral("Set radionuclide"));
  FPanel = new NuclidePanel(this, false);
  FPanel->setObjectName(QStringLiteral("DialogPanel"));
  FPanel->SetShowUndoRedoButtons(false);
  FPanel->Selector().BeginUpdate();
  FPanel->SetLanguage(caller.Language());
  FPanel->SetChoiceType(caller.ChoiceType());
  FPanel->SetRNXSortType(caller.RNXSortType());
  FPanel->SetElementsSortType(caller.ElementsSortType());
  FPanel->WidthsNShifts().Assign(caller.WidthsNShifts());
  FPanel->Filter().Assign(caller.Filter());
  // Element and mass are set after language, sorting and filter are copied, so they are picked
  // from lists built with the caller's settings.
  FPanel->SetElement(caller.Element());
  FPanel->SetAMass(caller.AMass());
  FPanel->Selector().EndUpdate();
  FPanel->SetPopupMenuOptions(caller.PopupMenuOptions());
  const WidthsAndShifts& w = caller.WidthsNShifts();
  // The width adds the caller's indent, element drop-down, toolbar shift and toolbar widths plus 8
  // px; the height of 38 matches NuclidePanel::sizeHint.
  FPanel->setFixedSize(w.IndentLeft() + w.WidthElementDropDown() + w.ShiftToolbar() + w.WidthToolbar() + 8, 38);

  FName = new QLineEdit(FPanel->RNXname(), this);
  FName->setObjectName(QStringLiteral("NameEdit"));
  FName->setAccessibleName(QStringLiteral("Name"));
  FName->setPlaceholderText(QStringLiteral("Cs-137, cs137, 137Cs"));
  auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
  nameLabel->setBuddy(FName);
  FMessage = new QLabel(this);
  FMessage->setObjectName(QStringLiteral("MessageLabel"));
  FMessage->setWordWrap(true);
  FMessage->setStyleSheet(QStringLiteral("color: #c00000;"));
  FMessage->hide();

  FOk = new QPushButton(QStringLiteral("OK"), this);
  FOk->setFixedSize(75, 25);
  FOk->setDefault(true);
  FCancel = new QPushButton(QStringLiteral("Cancel"), this);
  FCancel->setFixedSize(75, 25);
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(FName, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(FOk);
  buttons->addSpacing(21);
  buttons->addWidget(FCancel);
  buttons->addStretch(1);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(12, 12, 12, 16);
  v->addLayout(nameRow);
  v->addWidget(FPanel, 0, Qt::AlignHCenter);
  v->addWidget(FMessage);
  v->addSpacing(4);
  v->addLayout(buttons);
  // 218 is 242 minus the 12 px left and right margins. SetFixedSize fixes the dialog at its
  // layout's size hint.
  v->addSpacerItem(new QSpacerItem(242 - 24, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));  // the designed width at least
  v->setSizeConstraint(QLayout::SetFixedSize);
  // The message label gets at least 218 px so its word wrapping has room.
  FMessage->setFixedWidth(std::max(218, FPanel->width()));

  // The name follows a choice made in the boxes; a typed name moves the boxes.
  FPanel->OnRNXChanged = [this](NuclideId*) {
    // FTyping stops a typed name from being rewritten under the cursor: typing "cs137" moves the
    // panel, and without the flag the field would be replaced by the panel's own name.
    if (!FTyping) FName->setText(FPanel->RNXname());
  };
  // textEdited fires only for user edits, not for setText. A good name hides the message; a bad
  // one leaves it as it was until OK is pressed.
  connect(FName, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (ChooseTyped(t).isEmpty()) ShowMessage(QString());
  });
  FName->selectAll();
  FName->setFocus();
  adjustSize();
  // The dialog is centred on the primary screen's available area when a primary screen exists.
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

// An empty result means the name is in the panel's current list; an unknown name, or one the list
// does not offer, gives its message. The panel moves only when the choice differs.
QString SetNuclideDialog::ChooseTyped(const QString& typed) {
  const Nuclide* r = FindTypedNuclide(typed);
  if (!r) return UnknownNuclideMessage(typed.trimmed());
  if (FPanel->Selector().RNXList().IndexOf(r->RNXname()) < 0) return NotOfferedMessage(*r);
  if (FPanel->RNXname() != r->RNXname()) {
    FTyping = true;
    FPanel->SetElementAndAMass(r->Element, r->AMass);
    FTyping = false;
  }
  return QString();
}

void SetNuclideDialog::ShowMessage(const QString& m) {
  FMessage->setText(m);
  FMessage->setVisible(!m.isEmpty());
}

void SetNuclideDialog::accept() {
  const QString m = ChooseTyped(FName->text());
  ShowMessage(m);
  // On a bad name the dialog stays open with the field selected for retyping.
  if (!m.isEmpty()) {
    FName->setFocus();
    FName->selectAll();
    return;
  }
  QDialog::accept();
}

void SetNuclideDialog::Apply() { FCaller.SetElementAndAMass(FPanel->Element(), FPanel->AMass()); }

}  // namespace kdv
