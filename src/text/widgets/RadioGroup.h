// A group box with one radio button per item, in columns.
#pragma once

#include "text/widgets/GroupBoxBase.h"
#include "text/widgets/RadioGroupLogic.h"

#include <vector>

namespace kdv {

class RadioGroup : public GroupBoxBase, public RadioGroupLogic {
  Q_OBJECT
 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  bool ColWidthsAuto() const { return FColWidthsAuto; }
  void SetColWidthsAuto(bool v);
  // A column whose width was never set (-1) takes an equal share.
  int ColWidths(int column) const;
  // Throws std::out_of_range ("Grid index out of range") for a column not below Columns.
  void SetColWidths(int column, int width);
  bool LastColEqualBtnHeight() const { return FLastColEqualBtnHeight; }
  void SetLastColEqualBtnHeight(bool v);
  bool LastColSpecArrange() const { return FLastColSpecArrange; }
  void SetLastColSpecArrange(bool v);
  // ButtonVisible: a hidden button keeps its place in the arrangement.
  bool ButtonVisible(int index) const;
  void SetButtonVisible(int index, bool v);

  void ArrangeButtons() override;

 protected:
  ColorRadioButton* NewButton() override;
  void Relayout() override;

 private:
  std::vector<int> FColWidths;
  bool FColWidthsAuto = true, FLastColEqualBtnHeight = true, FLastColSpecArrange = false;
};

}  // namespace kdv
