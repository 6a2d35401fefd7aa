#include "nuclidepick/widgets/SetNuclideDialog.h"

#include "nuclidepick/widgets/NuclidePanel.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

TXJRNXSetNuclideDialog::TXJRNXSetNuclideDialog(TXJRNXPanel& caller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FCaller(caller) {
  setWindowTitle(QStringLiteral("Set radionuclide"));
  setFixedSize(242, 123);
  FPanel = new TXJRNXPanel(this, false);
  FPanel->setObjectName(QStringLiteral("DialogPanel"));
  FPanel->SetShowUndoRedoButtons(false);
  FPanel->Selector().BeginUpdate();
  FPanel->SetLanguage(caller.Language());
  FPanel->SetChoiceType(caller.ChoiceType());
  FPanel->SetRNXSortType(caller.RNXSortType());
  FPanel->SetElementsSortType(caller.ElementsSortType());
  FPanel->WidthsNShifts().Assign(caller.WidthsNShifts());
  FPanel->Filter().Assign(caller.Filter());
  FPanel->SetElement(caller.Element());
  FPanel->SetAMass(caller.AMass());
  FPanel->Selector().EndUpdate();
  FPanel->SetPopupMenuOptions(caller.PopupMenuOptions());
  const TXJRNXWidthsNShiftsParams& w = caller.WidthsNShifts();
  const int width = w.IndentLeft() + w.WidthElementDropDown() + w.ShiftToolbar() + w.WidthToolbar() + 8;
  FPanel->setGeometry((242 - width) / 2, 16, width, 38);

  FOk = new QPushButton(QStringLiteral("OK"), this);
  FOk->setGeometry(32, 80, 75, 25);
  FOk->setDefault(true);
  FCancel = new QPushButton(QStringLiteral("Cancel"), this);
  FCancel->setGeometry(128, 80, 75, 25);
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TXJRNXSetNuclideDialog::Apply() { FCaller.SetElementAndAMass(FPanel->Element(), FPanel->AMass()); }
