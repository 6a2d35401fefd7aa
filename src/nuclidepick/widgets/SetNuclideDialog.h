// "Set radionuclide": a small modal dialog with a panel of its own that starts
// from the calling panel's choice and settings; OK hands the choice back. The
// name field above the panel takes a name as people type it (cs137, 99mTc).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kdv {

class NuclidePanel;

class SetNuclideDialog : public QDialog {
  Q_OBJECT
 public:
  SetNuclideDialog(NuclidePanel& caller, QWidget* parent = nullptr);
  NuclidePanel* Panel() const { return FPanel; }
  QLineEdit* NameEdit() const { return FName; }
  QLabel* MessageLabel() const { return FMessage; }
  QPushButton* OkButton() const { return FOk; }
  QPushButton* CancelButton() const { return FCancel; }
  // The dialog's choice into the calling panel.
  void Apply();
  // Stays open with a message while the name field holds no name the panel offers.
  void accept() override;

 private:
  // The panel's choice for the typed name; the message when there is none.
  QString ChooseTyped(const QString& typed);
  void ShowMessage(const QString& m);

  NuclidePanel& FCaller;
  NuclidePanel* FPanel;
  QLineEdit* FName;
  QLabel* FMessage;
  QPushButton *FOk, *FCancel;
  bool FTyping = false;
};

}  // namespace kdv
