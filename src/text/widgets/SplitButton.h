// The split button: a main part that runs OnClick and, at its right, an
// arrow part that drops its menu down under the button.
#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QToolButton>
#include <functional>

#include <QMenu>

namespace kdv {

enum ButtonPressState : uint8_t { bseDownBoth, bseDownAdd, bseUpBoth, bseNoneBoth };
enum ShadowPosition : uint8_t { spLeftTop, spLeftBottom, spRightBottom, spRightTop };
enum ButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class SplitButton : public QToolButton {
  Q_OBJECT
 public:
  explicit SplitButton(QWidget* parent = nullptr);

  // The caption; empty for an image-only button, which screen readers then
  // know by the first line of its hint (toolTip).
  QString Caption() const { return text(); }
  void SetCaption(const QString& c);
  void SetHint(const QString& hint);

  ButtonPressState ButtonStateEx() const { return FState; }
  int BtnAddSize() const { return FBtnAddSize; }
  void SetBtnAddSize(int v);
  ButtonLayout Layout = blGlyphLeft;
  int Spacing = 4;
  int Margin = -1;  // -1: image and caption centred together
  QColor ShadowColor;
  int ShadowSize = 1;
  ShadowPosition ShadowPos = spLeftTop;
  bool SimpleView() const { return FSimpleView; }
  void SetSimpleView(bool v);
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  QColor Color() const;
  void SetColor(const QColor& c);

  // The image list and the image shown (-1: none).
  void SetImages(const QList<QIcon>& images);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i);

  // Runs when the main part is pressed (mouse down, or Space/Enter).
  std::function<void()> OnClick;

  // The drop-down menu; Alt+Down, F4 and the menu key open it too.
  QMenu* DownMenuWidget() const { return FMenu; }
  QMenu* DownMenu() const { return DownMenuWidget(); }
  void SetDownMenu(QMenu* m) { SetMenu(m); }
  bool MenuOpen() const;
  void OpenMenu();
  void CloseMenu();

  QRect MainPartRect() const;
  QRect ArrowPartRect() const;
  // Runs OnClick (what the main part does).
  void Press();

  QSize sizeHint() const override;

 protected:
  void SetMenu(QMenu* m);
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;

 private:
  void SetState(ButtonPressState s);
  QPixmap Image() const;

  ButtonPressState FState = bseNoneBoth;
  int FBtnAddSize = 16;
  bool FSimpleView = false, FFlat = false, FTransparent = false;
  QList<QIcon> FImages;
  int FImageIndex = -1;
  QPointer<QMenu> FMenu;
  bool FMenuJustClosed = false;
  bool FKeyDown = false;
};

void InstallPopupButtonAccessibility();

}  // namespace kdv
