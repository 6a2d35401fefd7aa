// Samples of the framing and choice controls: a cut-off label with its caption
// hint, group boxes with formatted and effect-drawn captions, radio groups in
// columns, and the split popup button with its menu open.
#include "tools/gallery/Gallery.h"

#include "text/widgets/EffectGroupBox.h"
#include "text/widgets/EffectRadioGroup.h"
#include "text/widgets/GroupBox.h"
#include "text/widgets/RadioGroup.h"
#include "text/widgets/CaptionLabel.h"
#include "text/widgets/SplitButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace kdv {

using namespace gallery;

namespace {

// Returns a top-level widget with the gallery font, sized but not shown; the caller deletes it.
QWidget* Window(int w, int h) {
  auto* win = new QWidget;
  win->setFont(Arial13());
  win->resize(w, h);
  return win;
}

}  // namespace

KDV_GALLERY(groups) {
  // A label too narrow for its caption, and the caption hint over it.
  {
    QWidget* win = Window(260, 70);
    auto* label = new CaptionLabel(QStringLiteral("Integrated air concentration"), win);
    // Auto size and word wrap are off and the width is 110 px, so the caption cannot fit and is
    // cut off.
    label->SetAutoSize(false);
    label->Caption().Alignment = haLeft;
    label->Caption().WordWrap = false;
    label->setGeometry(20, 25, 110, 18);
    label->Hint().SetText(QStringLiteral("Integrated air concentration of the radionuclide"));
    win->show();
    QApplication::processEvents();
    // The enter event at (5, 5) inside the label carries the matching window and screen points and
    // goes straight to the label. Its caption hint window is then drawn into the first picture.
    QEnterEvent enter(QPointF(5, 5), label->mapTo(win, QPointF(5, 5)), label->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(label, &enter);
    Save(Composite(win, {label->CaptionHintWindow()}), "label-cut-off-caption-hint");
    // The second picture passes no popups, so only the window with its cut-off caption shows.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    Save(Composite(win, {}), "label-cut-off-caption");
    delete win;
  }

  // A group box with a formatted caption, bevels and its caption icons.
  {
    QWidget* win = Window(320, 150);
    auto* box = new GroupBox(win);
    box->setGeometry(10, 10, 300, 130);
    box->Caption().Alignment = haLeft;
    const QString caption = QString::fromUtf8("Half-life T1/2, decay constant \u03BBr, d-1");
    box->SetCaptionText(caption);
    // T is at index 10 and λ at 31, so t is 11 and l is 32. Read as 1-based inclusive positions,
    // 12 to 14 is "1/2", 1 to 9 is "Half-life", 32 to 33 is "λr", 33 alone is "r", and 37 to 38 of
    // the 38 characters is "-1".
    const int t = caption.indexOf('T') + 1, l = caption.indexOf(QChar(0x3BB)) + 1;
    box->Caption().SetVertPlace(vpSubscript, t + 1, t + 3);
    box->Caption().SetFont_Style(FontStyleBit(fs_Bold), 1, 9);
    box->Caption().SetFontColor(XJRGB(0, 0, 128), l, l + 1);
    box->Caption().SetVertPlace(vpSubscript, l + 1, l + 1);
    box->Caption().SetVertPlace(vpSuperscript, caption.size() - 1, caption.size());
    box->SetBevelOuter(bvRaised);
    box->SetBevelInner(bvLowered);
    box->SetBorderWidth(2);
    // The three icon bits are joined with OR into one set.
    box->SetGroupIcons(GroupIconBit(giMinimize) | GroupIconBit(giMaximize) | GroupIconBit(giClose));
    auto* inside = new CaptionLabel(QStringLiteral("Min 1 d  Max 30 y"), box);
    // The inner label sits 8 px right of and below the top left of the box's adjusted client rect.
    inside->move(box->AdjustedClientRect().topLeft() + QPoint(8, 8));
    SaveWidget(win, "groupbox-formatted-caption-icons");
    delete win;
  }

  // Radio groups in columns: framed with a caption, and frameless.
  {
    QWidget* win = Window(470, 170);
    auto* framed = new RadioGroup(win);
    framed->setGeometry(10, 10, 210, 70);
    framed->Caption().Alignment = haLeft;
    framed->SetCaptionText(QStringLiteral("Spectrum lines"));
    framed->SetItems({QString::fromUtf8("\u03B1"), QString::fromUtf8("\u03B2"), QString::fromUtf8("\u03B3")});
    // Three items in three columns make a single row.
    framed->SetColumns(3);
    framed->SetItemIndex(0);
    auto* five = new RadioGroup(win);
    five->setGeometry(240, 10, 220, 100);
    five->Caption().Alignment = haLeft;
    five->SetCaptionText(QStringLiteral("Daughters"));
    five->SetItems({"0", "1", "2", "3", "4"});
    // Five items in two columns take three rows; with SetSelectedAsNormal(false), the chosen "3"
    // is drawn in its selected look.
    five->SetColumns(2);
    five->SetSelectedAsNormal(false);
    five->SetItemIndex(3);
    auto* mixture = new RadioGroup(win);
    mixture->setGeometry(10, 100, 273, 24);
    mixture->SetShowFrame(false);
    mixture->SetItems({QStringLiteral("Intake"), QStringLiteral("Integrated air concentration")});
    mixture->SetColumns(2);
    // Auto widths are off, and the fixed widths 80 and 193 add up to the group's 273 px width.
    mixture->SetColWidthsAuto(false);
    mixture->SetColWidths(0, 80);
    mixture->SetColWidths(1, 193);
    mixture->SetItemIndex(0);
    auto* plain = new RadioGroup(win);
    plain->setGeometry(10, 135, 150, 24);
    plain->SetShowFrame(false);
    plain->SetItems({QStringLiteral("Or"), QStringLiteral("And")});
    plain->SetColumns(2);
    plain->SetItemIndex(1);
    SaveWidget(win, "radiogroups-columns");
    delete win;
  }

  // The radon page's group and the effect-drawn captions of group boxes.
  {
    QWidget* win = Window(640, 260);
    auto* radon = new EffectRadioGroup(win);
    radon->setGeometry(10, 10, 360, 120);
    radon->SetCaption(QStringLiteral("Displayed Data"));
    radon->SetItems({QStringLiteral("Dose coefficients for radon gas Rn-222 (radon)"),
                     QStringLiteral("Dose coefficients for radon gas Rn-220 (thoron)"),
                     QStringLiteral("Doses per exposure to radon Rn-222 (radon) progeny "),
                     QStringLiteral("Doses per exposure to radon Rn-220 (thoron) progeny ")});
    radon->SetItemIndex(0);
    // Each entry gives one box its caption text, text style, caption side, shadow and place; the
    // loop below turns the six entries into six boxes.
    struct Look {
      const char* caption;
      CaptionTextStyle style;
      CaptionPosition pos;
      bool shadow;
      QRect geometry;
    };
    const Look looks[] = {{"Raised", tsRaised, cpTop, false, {390, 10, 120, 60}},
                          {"Sunken", tsSunken, cpTop, false, {520, 10, 110, 60}},
                          {"Framed", tsFramed, cpBottom, false, {390, 80, 120, 60}},
                          {"Shadow", tsNormal, cpTop, true, {520, 80, 110, 60}},
                          {"Left", tsNormal, cpLeft, false, {390, 150, 120, 100}},
                          {"Right", tsRaised, cpRight, false, {520, 150, 110, 100}}};
    for (const Look& l : looks) {
      auto* box = new EffectGroupBox(win);
      box->setGeometry(l.geometry);
      box->SetCaption(QString::fromLatin1(l.caption));
      box->CaptionAttr().Style = l.style;
      box->CaptionAttr().Position = l.pos;
      box->CaptionAttr().Shadow.Visible = l.shadow;
      // A shadowed caption gets depth 2 and the others get 1. Changed is called once, after every
      // caption attribute is set.
      box->CaptionAttr().Depth = l.shadow ? 2 : 1;
      box->CaptionAttr().FontStyles = FontStyleBit(fs_Bold);
      box->CaptionAttr().Changed();
    }
    auto* off = new EffectRadioGroup(win);
    off->setGeometry(10, 150, 360, 60);
    off->SetCaption(QStringLiteral("Disabled"));
    off->SetItems({QStringLiteral("Radon"), QStringLiteral("Thoron")});
    off->SetColumns(2);
    off->SetItemIndex(1);
    // The group is disabled after its items and choice are set, so a chosen item shows in the
    // disabled look.
    off->setEnabled(false);
    SaveWidget(win, "radiogroup-kt-and-caption-styles");
    delete win;
  }

  // The help button: a caption button, an image-only one, and its menu open.
  {
    QWidget* win = Window(300, 60);
    auto* text = new SplitButton(win);
    text->setGeometry(10, 15, 90, 26);
    text->SetCaption(QStringLiteral("Help"));
    auto* image = new SplitButton(win);
    image->setGeometry(120, 15, 44, 26);
    image->SetSimpleView(true);
    image->SetImages({win->style()->standardIcon(QStyle::SP_DialogHelpButton)});
    image->SetImageIndex(0);
    image->SetHint(QStringLiteral("Help"));
    auto* flat = new SplitButton(win);
    flat->setGeometry(180, 15, 90, 26);
    flat->SetCaption(QStringLiteral("Flat"));
    flat->SetFlat(true);
    auto* menu = new QMenu(win);
    menu->addAction(QStringLiteral("About"));
    menu->addAction(QStringLiteral("Key Terms"));
    menu->addAction(QStringLiteral("Dose Data Set"));
    menu->addAction(QStringLiteral("Notice"));
    // One menu serves both the caption button and the image button; the flat button has no menu.
    text->SetDownMenu(menu);
    image->SetDownMenu(menu);
    // The first picture is taken before any menu opens. The second opens the menu from the image
    // button and draws it over the window.
    SaveWidget(win, "popup-buttons");
    image->OpenMenu();
    Save(Composite(win, {menu}), "popup-button-menu-open");
    // The menu is hidden before the window is deleted; as the window's child, it is deleted along
    // with it.
    menu->hide();
    delete win;
  }
}

}  // namespace kdv
