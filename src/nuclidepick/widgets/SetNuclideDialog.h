// "Set radionuclide": a small modal dialog with a panel of its own that starts
// from the calling panel's choice and settings; OK hands the choice back.
#pragma once

#include <QDialog>

class TXJRNXPanel;
class QPushButton;

class TXJRNXSetNuclideDialog : public QDialog {
  Q_OBJECT
 public:
  TXJRNXSetNuclideDialog(TXJRNXPanel& caller, QWidget* parent = nullptr);
  TXJRNXPanel* Panel() const { return FPanel; }
  QPushButton* OkButton() const { return FOk; }
  QPushButton* CancelButton() const { return FCancel; }
  // The dialog's choice into the calling panel.
  void Apply();

 private:
  TXJRNXPanel& FCaller;
  TXJRNXPanel* FPanel;
  QPushButton *FOk, *FCancel;
};
