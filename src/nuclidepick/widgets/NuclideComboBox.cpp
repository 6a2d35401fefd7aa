/*
 * Combo box for one part of the nuclide selector. A shared proxy style makes its list drop below
 * the box, and a wider list set through DropDownWidth is pinned to the box's left edge. The box
 * tells when the list closed, whether through hidePopup or the popup window hiding, and emits
 * closedUp once per opening. It paints its own text so it can fill the focused field with the
 * selection colour and draw element symbols bold. Colours are read through a pointer to a
 * NuclideComboColors that the owner keeps alive.
 */
#include "nuclidepick/widgets/NuclideComboBox.h"

#include "controls/Accessibility.h"
#include "nuclidepick/widgets/NuclideItemDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStylePainter>

namespace kdv {

namespace {
// Lists drop below their box and show at most maxVisibleItems lines, whatever
// the platform style would do with a combo box's popup.
class DropDownProxyStyle : public QProxyStyle {
 public:
  // Wraps a fresh style of the same name as the application style, so everything except the popup
  // hint looks as before.
  DropDownProxyStyle() : QProxyStyle(QApplication::style()->name()) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    // Returning 0 for SH_ComboBox_Popup asks for a plain list below the box instead of a menu laid
    // over it.
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};

QStyle* DropDownListStyle() {
  // One style shared by all boxes. The QPointer lets it be made again if it was deleted.
  static QPointer<QStyle> style;
  if (!style) style = new DropDownProxyStyle;
  return style;
}

}  // namespace

NuclideComboBox::NuclideComboBox(SelectorBoxKind kind, const NuclideComboColors* colors, QWidget* parent)
    : QComboBox(parent), FKind(kind), FColors(colors) {
  InstallAccessibility();
  setStyle(DropDownListStyle());
  setItemDelegate(new NuclideItemDelegate(kind, colors, this));
  setMaxVisibleItems(12);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  ApplyColors();
}

void NuclideComboBox::ApplyColors() {
  QPalette pal = palette();
  pal.setColor(QPalette::Button, FColors->Color);
  pal.setColor(QPalette::Base, FColors->DropDownColor);
  setPalette(pal);
  QPalette vp = view()->palette();
  vp.setColor(QPalette::Base, FColors->DropDownColor);
  vp.setColor(QPalette::Window, FColors->DropDownColor);
  view()->setPalette(vp);
  update();
}

void NuclideComboBox::showPopup() {
  // Set before the base call, so paints during opening already see the list as open.
  FPopupVisible = true;
  QComboBox::showPopup();
  // A list wider than the box hangs from the box's left edge.
  QWidget* popup = view()->window();
  // The list also closes by itself (a click elsewhere): hear that too.
  if (popup && popup != window() && !popup->property("kdvWatched").toBool()) {
    // The popup window is kept between openings. The property stops this box from installing its
    // filter on it a second time.
    popup->setProperty("kdvWatched", true);
    popup->installEventFilter(this);
  }
  if (DropDownWidth > width() && popup && popup != window()) {
    QRect g = popup->geometry();
    // Example: with DropDownWidth 300 and a box 120 wide, the popup's left edge moves to the box's
    // global x and the popup becomes 300 wide.
    g.setLeft(mapToGlobal(QPoint(0, 0)).x());
    g.setWidth(DropDownWidth);
    popup->setGeometry(g);
  }
}

void NuclideComboBox::hidePopup() {
  QComboBox::hidePopup();
  PopupClosed();
}

void NuclideComboBox::PopupClosed() {
  // Both hidePopup and the popup's Hide event lead here. The flag makes closedUp fire once per
  // opening.
  if (!FPopupVisible) return;
  FPopupVisible = false;
  update();
  emit closedUp();
}

bool NuclideComboBox::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Hide && o == view()->window()) PopupClosed();
  return QComboBox::eventFilter(o, e);
}

void NuclideComboBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  const QString text = opt.currentText;
  // Text and icon are cleared so the style draws only the frame and button. The text is drawn
  // below in the panel's colours.
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  // Focused with the list closed: the edit field is filled with the selection colour, the way a
  // focused item would look.
  if (hasFocus() && !FPopupVisible) {
    p.fillRect(field.adjusted(1, 1, -1, -1), FColors->DropDownSelColor);
    p.setPen(FColors->SelFontColor);
  } else {
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  }
  if (FKind == bkElement) {
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
  }
  p.drawText(field.adjusted(3, 0, -1, 0), (Centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, text);
}

}  // namespace kdv
