// One box of the nuclide selector: its list drops below it (wider than the
// box when asked) and it tells when the list closed, however that came.
#pragma once

#include "nuclidepick/widgets/NuclideComboColors.h"
#include "nuclidepick/widgets/SelectorBoxModel.h"

#include <QComboBox>

namespace kdv {

class NuclideComboBox : public QComboBox {
  Q_OBJECT
 public:
  NuclideComboBox(SelectorBoxKind kind, const NuclideComboColors* colors, QWidget* parent);
  SelectorBoxKind Kind() const { return FKind; }
  // Width of the drop-down list (0: the box's width); it hangs from the box's left edge.
  int DropDownWidth = 0;
  bool Centered = false;
  bool PopupVisible() const { return FPopupVisible; }
  void showPopup() override;
  void hidePopup() override;
  void ApplyColors();

 signals:
  void closedUp();

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void PopupClosed();
  SelectorBoxKind FKind;
  const NuclideComboColors* FColors;
  bool FPopupVisible = false;
};

}  // namespace kdv
