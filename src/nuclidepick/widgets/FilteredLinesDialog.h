// The popup of the advanced filter that picks the radiation types of the
// spectrum lines: electron-class on the left, photon-class on the right.
#pragma once

#include "nuclidepick/FilterDialogModel.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class QPushButton;

namespace kdv {

class CheckListBox;

class FilteredLinesDialog : public QDialog {
  Q_OBJECT
 public:
  FilteredLinesDialog(LanguageId lang, uint16_t betaSet, uint16_t gammaSet, QWidget* parent = nullptr);
  uint16_t BetaSet() const;
  uint16_t GammaSet() const;
  CheckListBox* clbBeta = nullptr;
  CheckListBox* clbGamma = nullptr;
  QPushButton *bbOK = nullptr, *bbCancel = nullptr;

 private:
  void TryAccept();
  std::vector<bool> Checks(CheckListBox* l) const;
};

}  // namespace kdv
