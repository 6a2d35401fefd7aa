// The logic both radio groups share, apart from where they put the buttons.
#pragma once

#include "text/widgets/CaptionAttributes.h"

#include <QColor>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace kdv {

class ColorRadioButton;

// What both radio groups share: one owned button per item, the chosen button,
// colours passed to every button, and keyboard moves between the buttons.
class RadioGroupLogic {
 public:
  virtual ~RadioGroupLogic();

  const QStringList& Items() const { return FItems; }
  void SetItems(const QStringList& items);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);
  int Columns() const { return FColumns; }
  void SetColumns(int columns);
  const CaptionMargins& Margins() const { return FMargins; }
  void SetMargins(const CaptionMargins& m);

  bool AllowAllUncheck() const { return FAllowAllUncheck; }
  void SetAllowAllUncheck(bool v);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool v);
  QColor HotTrackColor() const { return FHotTrackColor; }
  void SetHotTrackColor(const QColor& c);
  QColor NormalColor() const { return FNormalColor; }
  void SetNormalColor(const QColor& c);
  QColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(const QColor& c);
  bool PushLike() const { return FPushLike; }
  void SetPushLike(bool v);
  bool SelectedAsNormal() const { return FSelectedAsNormal; }
  void SetSelectedAsNormal(bool v);
  bool SelectByMoving = false;

  // Per button; an index out of range is ignored (setters) or answered with
  // the group's font colour and defaults (getters).
  QColor ButtonColor(int index) const;
  void SetButtonColor(int index, const QColor& c);
  bool ButtonEnabled(int index) const;
  void SetButtonEnabled(int index, bool v);
  bool IsAllUnchecked() const;
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  ColorRadioButton* Button(int index) const;

  // While loading, ItemIndex is only stored and the buttons are arranged when
  // loading ends.
  void BeginLoading() { FReading = true; }
  void EndLoading();
  // Whether the user may change the choice.
  virtual bool CanModify() const { return true; }

  std::function<void()> OnClick, OnChange;
  std::function<void(int)> OnButtonMouseEnter, OnButtonMouseLeave;

  virtual void ArrangeButtons() = 0;

 protected:
  explicit RadioGroupLogic(QWidget* owner) : FOwner(owner) {}
  virtual ColorRadioButton* NewButton() = 0;
  QColor GroupFontColor() const;
  void UpdateButtons();
  void UpdateTabStops();
  QWidget* FOwner;
  std::vector<ColorRadioButton*> FButtons;  // children of the owner
  bool FReading = false;

 private:
  friend class ColorRadioButton;
  void ButtonStateChanged(ColorRadioButton* b);
  // Arrow keys: the next or previous enabled, visible button, round the group.
  bool MoveFromButton(ColorRadioButton* b, int key);
  void ButtonEntered(ColorRadioButton* b);
  void ButtonLeft(ColorRadioButton* b);
  void ApplyColours(ColorRadioButton* b) const;

  QStringList FItems;
  int FItemIndex = -1;
  int FColumns = 1;
  bool FUpdating = false, FInClick = false, FAllowAllUncheck = false, FHotTrack = false, FPushLike = false, FSelectedAsNormal = true;
  QColor FHotTrackColor = QColor(0, 0, 255), FNormalColor = Qt::black, FSelectedColor = QColor(0, 0, 128);
  CaptionMargins FMargins;
};

}  // namespace kdv
