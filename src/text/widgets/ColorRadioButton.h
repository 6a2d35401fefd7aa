// Radio buttons whose text colour follows their state (normal, chosen, under
// the mouse), and the buttons a radio group owns.
#pragma once

#include <QRadioButton>
#include <functional>

namespace kdv {

class RadioGroupLogic;

// The behaviour both sets' radio buttons share.
class ColorRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit ColorRadioButton(QWidget* parent = nullptr);

  bool AllowUncheck = false;  // a click on the checked button unchecks it
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool v);
  QColor HotTrackColor() const { return FHotTrackColor; }
  void SetHotTrackColor(const QColor& c);
  QColor NormalColor() const { return FNormalColor; }
  void SetNormalColor(const QColor& c);
  QColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(const QColor& c);
  bool SelectedAsNormal() const { return FSelectedAsNormal; }
  void SetSelectedAsNormal(bool v);
  bool PushLike() const { return FPushLike; }
  void SetPushLike(bool v);
  bool MouseOver() const { return FMouseOver; }

  // The text colour in use; SetFontColor paints with another until the next
  // change of state.
  QColor FontColor() const;
  void SetFontColor(const QColor& c);

  std::function<void()> OnMouseEnter, OnMouseLeave;

  QSize sizeHint() const override;

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void nextCheckState() override;
  void checkStateSet() override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

  // The colour the state asks for.
  void UpdateColor();
  RadioGroupLogic* FGroup = nullptr;
  friend class RadioGroupLogic;

 private:
  bool FHotTrack = false, FSelectedAsNormal = true, FPushLike = false, FMouseOver = false;
  bool FInNextCheckState = false;
  QColor FHotTrackColor = QColor(0, 0, 255), FNormalColor = Qt::black, FSelectedColor = QColor(0, 0, 128);
};

class RadioButton : public ColorRadioButton {
  Q_OBJECT
 public:
  using ColorRadioButton::ColorRadioButton;
};

class EffectRadioButton : public ColorRadioButton {
  Q_OBJECT
 public:
  using ColorRadioButton::ColorRadioButton;
};

// Buttons owned by a radio group.
class GroupButton : public RadioButton {
  Q_OBJECT
 public:
  GroupButton(RadioGroupLogic* group, QWidget* parent);
};

class EffectGroupButton : public EffectRadioButton {
  Q_OBJECT
 public:
  EffectGroupButton(RadioGroupLogic* group, QWidget* parent);
};

}  // namespace kdv
