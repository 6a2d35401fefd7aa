// Samples of the list and combo controls: an owner-drawn combo box with its
// list open, list boxes with a tab column and focused/selected looks, the
// colour, pattern and font-name boxes, and the three unit selectors.
#include "tools/gallery/Gallery.h"

#include "app/PageControls.h"
#include "controls/ComboBox.h"
#include "kit/ColorComboBox.h"
#include "kit/FontNameComboBox.h"
#include "kit/PatternComboBox.h"
#include "kit/ExtCheckListBox.h"
#include "kit/ExtComboBox.h"
#include "kit/ExtListBox.h"
#include "kit/ListBox.h"
#include "controls/UnitComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace kdv {

using namespace gallery;

namespace {

// The window's picture with the open list of a combo box drawn where it shows.
QImage WithOpenList(QWidget* window, QComboBox* combo) {
  // Pending events are handled first so that the window and any popup are laid out and painted
  // before they are grabbed.
  QApplication::processEvents();
  QImage img = window->grab().toImage();
  // The open list lives in its own top-level container, the view's parent, so the window's grab
  // alone does not contain it.
  QWidget* popup = combo->view()->parentWidget();
  QRect bounds(QPoint(0, 0), img.size());
  // A visible popup's pos() is in global coordinates. Subtracting the window's global origin makes
  // it window-relative, and the union then grows the picture to take in a list hanging below or
  // beyond the window. For example, a 260×240 window with a 200-wide list at x=10 widens to 210
  // only if the list reaches past x=260.
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  if (popup && popup->isVisible()) bounds |= QRect(popup->pos() - origin, popup->size());
  // The picture is filled white so that corners covered by neither the window nor the popup are
  // not left undefined.
  QImage out(bounds.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  // Shifting by -bounds.topLeft() keeps both images inside the picture even when the popup sits
  // left of or above the window, which makes the union's top-left negative.
  painter.drawImage(-bounds.topLeft(), img);
  if (popup && popup->isVisible()) painter.drawImage(popup->pos() - origin - bounds.topLeft(), popup->grab().toImage());
  return out;
}

// The window is top-level and has no parent, so the caller must delete it. Deleting it also
// deletes the controls created as its children.
QWidget* Window(int w, int h) {
  auto* win = new QWidget;
  win->setFont(Arial13());
  win->resize(w, h);
  return win;
}

QLabel* Caption(const QString& text, QWidget* parent, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  return l;
}

}  // namespace

// Each block builds one window, shows it, saves its pictures, closes any popup and deletes the
// window before the next block starts.
KDV_GALLERY(lists) {
  // An owner-drawn combo box, list open, centred items, sunken selection.
  {
    QWidget* win = Window(260, 240);
    auto* combo = new ComboBox(win);
    combo->setGeometry(10, 10, 150, 24);
    combo->SetDropDownFont(Arial13());
    combo->addItems({"Adrenals", "Bladder wall", "Bone surface", "Brain", "Breast", "Colon", "Kidneys", "Liver",
                     "Lung", "Muscle"});
    // Index 3 is "Brain", the item shown in the closed box.
    combo->setCurrentIndex(3);
    combo->SetDropDownAlignment(taCenter);
    combo->SetDropDownWidth(200);
    win->show();
    combo->setFocus();
    QApplication::processEvents();
    // While the list is closed, WithOpenList returns just the window's picture, because the popup
    // is not visible.
    Save(WithOpenList(win, combo), "combo-closed-focused");
    combo->showPopup();
    QApplication::processEvents();
    Save(WithOpenList(win, combo), "combo-dropped-down");
    // The popup is hidden before the window is deleted so no open list is left behind for the next
    // sample.
    combo->hidePopup();
    delete win;
  }

  // List boxes: plain, with a tab column, and the looks of focused and selected items.
  {
    QWidget* win = Window(470, 200);
    Caption("Organs", win, 10, 5);
    auto* a = new ListBox(win);
    a->setGeometry(10, 25, 140, 160);
    a->addItems({"Adrenals", "Bladder wall", "Bone surface", "Brain", "Breast", "Colon", "Kidneys", "Liver", "Lung"});
    // Extended selection lets several rows be selected at once. Rows 1 and 2 are selected here,
    // and setCurrentRow with Select adds row 4, so three rows are selected and "Breast" is the
    // current one.
    a->setSelectionMode(QAbstractItemView::ExtendedSelection);
    a->item(1)->setSelected(true);
    a->item(2)->setSelected(true);
    a->setCurrentRow(4, QItemSelectionModel::Select);
    Caption("Half-lives (tab column at 80)", win, 160, 5);
    auto* b = new ListBox(win);
    b->setGeometry(160, 25, 180, 160);
    // Text after each tab starts at 80, so the half-lives line up in a second column.
    b->SetTabWidth(80);
    b->addItems({"Co-60\t5.27 y", "Sr-90\t28.8 y", "I-131\t8.02 d", "Cs-137\t30.2 y", "Tc-99m\t6.01 h"});
    b->setCurrentRow(2);
    Caption("Centred, sunken", win, 350, 5);
    auto* c = new ListBox(win);
    c->setGeometry(350, 25, 110, 160);
    c->SetAlignment(taCenter);
    // Only the focused item's look is changed here, so the sunken style shows on the current item
    // alone.
    c->FocusedItemData().SetAlignment(taCenter);
    c->FocusedItemData().SetStyle(tsSunken);
    c->addItems({"Infant", "1 year", "5 years", "10 years", "15 years", "Adult"});
    win->show();
    // Focus goes to the first list so that its focused-item look is the one captured.
    a->setFocus();
    QApplication::processEvents();
    Save(win->grab().toImage(), "list-boxes");
    delete win;
  }

  // Colour, pattern and font-name boxes; the pattern box open.
  {
    QWidget* win = Window(420, 330);
    auto* colors = new ColorComboBox(win);
    colors->move(10, 10);
    colors->SetSelectedColor(XJRGB(0, 128, 128));
    auto* noText = new ColorComboBox(win);
    // The height is read from the control itself, so only the width and position are changed.
    noText->setGeometry(200, 10, 60, noText->height());
    noText->SetShowText(false);
    noText->SetSelectedColor(XJRGB(255, 0, 0));
    auto* ru = new ColorComboBox(win);
    ru->setGeometry(270, 10, 140, ru->height());
    ru->SetLanguage(l_Russian);
    ru->SetSelectedColor(XJRGB(0, 0, 128));
    auto* fonts = new FontNameComboBox(win);
    fonts->setGeometry(10, 50, 180, fonts->height());
    fonts->SetUseFontNameForDisplayFontName(true);
    fonts->SetFontName(QStringLiteral("DejaVu Sans"));
    auto* pattern = new PatternComboBox(win);
    pattern->move(210, 50);
    pattern->SetSelectedColor(XJSystemColor(15));
    win->show();
    QApplication::processEvents();
    Save(win->grab().toImage(), "colour-font-boxes");
    pattern->setFocus();
    pattern->showPopup();
    QApplication::processEvents();
    Save(WithOpenList(win, pattern), "pattern-box-dropped-down");
    pattern->hidePopup();
    fonts->setFocus();
    fonts->showPopup();
    QApplication::processEvents();
    Save(WithOpenList(win, fonts), "font-box-dropped-down");
    fonts->hidePopup();
    delete win;
  }

  // The unit selectors as the pages use them, the dose selector open.
  {
    QWidget* win = Window(300, 200);
    Caption("Dose", win, 10, 10);
    auto* dose = new DoseUnitComboBox(win);
    dose->move(70, 8);
    dose->SetEnabledDoseUnits(PageDoseUnits);
    Caption("Activity", win, 10, 45);
    auto* activity = new ActivityUnitComboBox(win);
    activity->move(70, 43);
    activity->SetEnabledActivityUnits(PageActivityUnits);
    Caption("Time", win, 10, 80);
    auto* time = new TimeUnitComboBox(win);
    time->move(70, 78);
    // Each unit's enum value is used as a bit position, so only year, day and hour are enabled in
    // this selector.
    time->SetEnabledTimeUnits(1u << tuYear | 1u << tuDay | 1u << tuHour);
    auto* longTime = new TimeUnitComboBox(win);
    longTime->setGeometry(150, 78, 100, longTime->height());
    longTime->SetUseLongNames(true);
    win->show();
    QApplication::processEvents();
    Save(win->grab().toImage(), "unit-selectors");
    dose->setFocus();
    dose->showPopup();
    QApplication::processEvents();
    Save(WithOpenList(win, dose), "unit-selector-dropped-down");
    dose->hidePopup();
    delete win;
  }
}

KDV_GALLERY(extlists) {
  // An extended combo box with values and a formatted caption, list open.
  {
    QWidget* win = Window(320, 230);
    auto* combo = new ExtComboBox(win);
    combo->setGeometry(10, 10, 220, 25);
    ComboBoxStrings& items = combo->Items();
    const char* names[] = {"Type F", "Type M", "Type S", "Vapour", "Elemental"};
    const char* values[] = {"f1=0.1", "f1=0.1", "f1=0.01", "100%", "100%"};
    // The names and values arrays run in parallel. CreateValue(i) attaches each value to the item
    // just added at index i.
    for (int i = 0; i < 5; ++i) {
      items.Add(names[i]);
      items.CreateValue(i)->SetText(values[i]);
    }
    // Item 3, "Vapour", gets a caption with an italic style over the range given by the last two
    // arguments.
    ExtItemCaption* c = items.CreateCaption(3);
    c->SetFont_Style(FontStyleBit(fs_Italic), 1, 6);
    items.SetEnabled(4, false);
    // The same alignment, margin and value position are given to all four formats. The closed box
    // and the list, normal and selected, then place the text and value column alike.
    for (auto* f : {&combo->ComboItemFormat(), &combo->ComboSelItemFormat(), &combo->ListItemFormat(),
                    &combo->ListSelItemFormat()}) {
      f->SetHorzAlignment(haLeft);
      f->SetMargins({4, 0, 0, 0});
      f->SetValuePos(130);
    }
    combo->SetDropDownWidth(260);
    combo->SetItemIndex(1);
    win->show();
    combo->setFocus();
    combo->showPopup();
    QApplication::processEvents();
    Save(WithOpenList(win, combo), "ext-combo-dropped-down");
    combo->hidePopup();
    delete win;
  }

  // An extended list box with a value column and the selected format, and a
  // check list with a label, a disabled and a grayed item.
  {
    QWidget* win = Window(520, 210);
    auto* list = new ExtListBox(win);
    list->setGeometry(10, 10, 240, 190);
    const char* n[] = {"Co-60", "Sr-90", "I-131", "Cs-137", "Pu-239"};
    const char* v[] = {"5.27 y", "28.8 y", "8.02 d", "30.2 y", "2.41E4 y"};
    for (int i = 0; i < 5; ++i) {
      list->Items().Add(n[i]);
      list->Items().CreateValue(i)->SetText(v[i]);
    }
    // The value column is set at 120 in the normal, selected and focused formats, so it does not
    // shift when an item becomes selected or focused.
    list->NormalItemFormat().SetValuePos(120);
    list->SelectedItemFormat().SetValuePos(120);
    list->FocusedItemFormat().SetValuePos(120);
    list->SetUseSelectedFormat(true);
    list->SetUseFocusedFormat(true);
    list->SetItemHeight(20);
    list->SetItemIndex(2);

    auto* check = new ExtCheckListBox(win);
    check->setGeometry(260, 10, 250, 190);
    const char* r[] = {"Routes of intake", "Ingestion", "Inhalation", "Injection", "Materials", "Type F", "Type M",
                       "Type S"};
    for (const char* s : r) check->Items().Add(s);
    // AllowGrayed must be set for the grayed state given to item 2 below to be a valid state.
    check->AllowGrayed = true;
    check->UseLabelFormat = true;
    // Items 0 and 4 are headings, "Routes of intake" and "Materials", drawn with the label format
    // enabled just above.
    check->Items().SetIsLabel(0, true);
    check->Items().SetIsLabel(4, true);
    check->Items().SetChecked(1, true);
    check->Items().SetState(2, cbGrayed);
    check->Items().SetEnabled(3, false);
    check->Items().SetChecked(6, true);
    check->Items().CreateValue(5)->SetText("f1=0.1");
    check->NormalItemFormat().SetValuePos(150);
    check->CheckedItemFormat().SetValuePos(150);
    check->UseCheckedFormat = true;
    // The font is copied, its colour changed, and the copy set back, so checked items keep the
    // format's other font settings.
    FontData navy = check->CheckedItemFormat().Font();
    navy.Color = XJRGB(0, 0, 128);
    check->CheckedItemFormat().SetFont(navy);
    check->SetItemIndex(6);
    win->show();
    check->setFocus();
    QApplication::processEvents();
    Save(win->grab().toImage(), "ext-list-and-check-list");
    delete win;
  }
}

KDV_GALLERY(itemseditor) {
  // The items editor of an item list, as it opens.
  StringItemList items;
  const char* n[] = {"Co-60", "Sr-90", "I-131"};
  const char* v[] = {"5.27 y", "28.8 y", "8.02 d"};
  for (int i = 0; i < 3; ++i) {
    items.Add(n[i]);
    items.CreateValue(i)->SetText(v[i]);
  }
  items.CreateHint(2)->SetText("Iodine-131");
  // The zero-delay timer is queued before Dialog() starts its modal loop. It fires inside that
  // loop, grabs the dialog once it is the active modal widget, and closes it so that Dialog()
  // returns. If no modal widget is active, the lambda does nothing.
  QTimer::singleShot(0, [] {
    QWidget* dlg = QApplication::activeModalWidget();
    if (!dlg) return;
    dlg->setFont(Arial13());
    QApplication::processEvents();
    Save(dlg->grab().toImage(), "items-editor");
    dlg->close();
  });
  // This call blocks until the queued lambda closes the editor.
  items.Dialog();
}

}  // namespace kdv
