// Owner-drawn combo boxes: the platform's drop-down list with our own item
// painting (edit part in paintEvent, list items in a delegate), the
// language-aware base of the unit selectors, and the colour, pattern and
// font-name boxes.
#pragma once

#include "controls/ColorTables.h"
#include "controls/ControlBasics.h"
#include "settings/Units.h"
#include "text/widgets/MarkupRenderer.h"

#include <QComboBox>
#include <QPixmap>
#include <QStandardItemModel>
#include <functional>

class QMenu;

namespace kdv {

class ComboBoxBase;

enum ComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// Painting events get the painter to draw with.
using ComboDrawItemEvent =
    std::function<void(ComboBoxBase* Control, QPainter& Canvas, int Index, const QRect& Rect, OwnerDrawState State)>;

// The items' own strings stay in the model; what views, screen readers and
// keyboard search see is the text the combo box shows for them.
class ComboItemModel : public QStandardItemModel {
  Q_OBJECT
 public:
  explicit ComboItemModel(ComboBoxBase* owner);
  QVariant data(const QModelIndex& index, int role) const override;
  QString ItemString(int row) const;
  // Views re-read every shown text (after a language change).
  void TextsChanged();
  void Detach() { FOwner = nullptr; }

 private:
  ComboBoxBase* FOwner;
};

class ComboBoxBase : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBoxBase(QWidget* parent = nullptr);
  ~ComboBoxBase() override;

  // The item's own string (what Items[Index] holds); itemText() gives the
  // shown text.
  QString ItemString(int index) const;
  // The text shown for an item; descendants supply other texts.
  virtual QString GetItemText(int index) const;
  QString ShownText() const { return GetItemText(currentIndex()); }

  // Paints one item: background, selection frame, then DrawItem and the focus
  // rectangle. State holds odComboBoxEdit for the edit part.
  void PaintItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state);
  virtual void DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state);

  QColor Color() const { return FColor; }
  void SetColor(const QColor& c);
  TextAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TextAlignment a);
  TextAlignment DropDownAlignment() const { return FDropDownAlignment; }
  void SetDropDownAlignment(TextAlignment a);
  QColor DropDownColor() const { return FDropDownColor; }
  void SetDropDownColor(const QColor& c);
  QFont DropDownFont() const { return FDropDownFont; }
  void SetDropDownFont(const QFont& f);
  QColor DropDownSelColor() const { return FDropDownSelColor; }
  void SetDropDownSelColor(const QColor& c);
  QColor DropDownSelFontColor() const { return FDropDownSelFontColor; }
  void SetDropDownSelFontColor(const QColor& c);
  // Width of the open list; 0 or less: the control's width.
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int w) { FDropDownWidth = w; }
  QColor SelFontColor() const { return FSelFontColor; }
  void SetSelFontColor(const QColor& c);
  DrawStyle SelStyle() const { return FSelStyle; }
  void SetSelStyle(DrawStyle s);
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool v);
  int DropDownCount() const { return maxVisibleItems(); }
  void SetDropDownCount(int n) { setMaxVisibleItems(n); }
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int h);
  // Always owner-drawn: other styles become csOwnerDrawFixed.
  ComboBoxStyle Style() const { return FStyle; }
  void SetStyle(ComboBoxStyle s);
  // The height of list item Index (csOwnerDrawVariable only; starts at ItemHeight).
  int MeasureItem(int index) const;
  // The width of the edit part at its last painting.
  int ComboEditWidth() const { return FComboEditWidth; }
  bool DroppedDown() const;
  void SetDroppedDown(bool v);

  ComboDrawItemEvent OnDrawItem;      // edit part, and list items without OnDrawListItem
  ComboDrawItemEvent OnDrawListItem;  // list items only
  std::function<void()> OnDropDown, OnCloseUp, OnMouseDownWithCtrl;
  std::function<void(ComboBoxBase* Control, int Index, int& Height)> OnMeasureItem;

  void showPopup() override;
  void hidePopup() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void RepaintList();
  ComboItemModel* ItemModel() const { return FModel; }

 private:
  void ListClosed();
  ComboItemModel* FModel;
  bool FListOpen = false, FWatchingList = false;
  bool FIsFocused = false, FFocusChanged = false, FDroppingDown = false;
  TextAlignment FAlignment = taLeftJustify, FDropDownAlignment = taLeftJustify;
  QColor FColor, FDropDownColor, FDropDownSelColor, FDropDownSelFontColor = QColor(0, 0, 128),
      FSelFontColor = QColor(0, 0, 128);
  QFont FDropDownFont;
  int FDropDownWidth = 0, FComboEditWidth = 0, FItemHeight = 16;
  bool FShowFocusRect = false;
  DrawStyle FSelStyle = tsRaised;
  ComboBoxStyle FStyle = csOwnerDrawFixed;
};

class ComboBox : public ComboBoxBase {
  Q_OBJECT
 public:
  using ComboBoxBase::ComboBoxBase;
};

class LangComboBoxBase : public ComboBoxBase {
  Q_OBJECT
 public:
  using ComboBoxBase::ComboBoxBase;
  LanguageId Language() const { return FLanguage; }
  void SetLanguage(LanguageId l);
  // Copies width, drop-down colours, selection style, focus rectangle and
  // language; descendants copy their own fields as well.
  virtual void AssignToComboBox(LangComboBoxBase* Dest) const;

 protected:
  virtual void LanguageChanged();

 private:
  LanguageId FLanguage = l_English;
};

// ---------------------------------------------------------------- colours

class ColorComboBoxBase : public LangComboBoxBase {
  Q_OBJECT
 public:
  ColorComboBoxBase(std::span<const NamedColorEntry> table, QWidget* parent);

  std::span<const NamedColorEntry> Table() const { return FTable; }
  ColorCode SelectedColor() const { return FSelectedColor; }
  // Selects the first table entry with the colour's RGB value and keeps that
  // entry (a system colour stays a reference); unknown colours change nothing.
  void SetSelectedColor(ColorCode c);
  int PictureWidth() const { return FPictureWidth; }
  void SetPictureWidth(int w);
  bool ShowText() const { return FShowText; }
  void SetShowText(bool v);
  bool AllowColorPopupMenu = true;
  // The menu of Ctrl+click and the context-menu key.
  QMenu* ColorMenu() const { return FMenu; }

  QString GetItemText(int index) const override;
  void DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) override;
  void AssignToComboBox(LangComboBoxBase* Dest) const override;

 signals:
  void SelectedColorChanged(ColorCode c);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void LanguageChanged() override;
  void PopupColorMenu();

 private:
  void FillItems();
  void RebuildMenu();
  std::span<const NamedColorEntry> FTable;
  ColorCode FSelectedColor = 0;
  int FPictureWidth = 40;
  bool FShowText = true;
  QMenu* FMenu = nullptr;
};

class ColorComboBox : public ColorComboBoxBase {
  Q_OBJECT
 public:
  explicit ColorComboBox(QWidget* parent = nullptr);
};

class PatternComboBox : public ColorComboBoxBase {
  Q_OBJECT
 public:
  explicit PatternComboBox(QWidget* parent = nullptr);
};

// ---------------------------------------------------------------- font names

enum FontDialogDevice : uint8_t { fdScreen, fdPrinter, fdBoth };
enum FontListOption : uint8_t {
  foAnsiOnly, foSymbolOnly, foRussianOnly, foTrueTypeOnly, foFixedPitchOnly, foNoOEMFonts, foOEMFontsOnly, foScalableOnly
};
using FontListOptions = uint8_t;  // bit n for option n
constexpr FontListOptions FontListBit(FontListOption o) { return static_cast<FontListOptions>(1u << o); }

// What the font list knows of one family.
struct FontFamilyInfo {
  QString Name;
  bool Ansi = false, Symbol = false, Russian = false, TrueType = false, FixedPitch = false, OEM = false,
       Raster = false;
};
bool FontPasses(const FontFamilyInfo& f, FontListOptions options);

class FontNameComboBox : public LangComboBoxBase {
  Q_OBJECT
 public:
  explicit FontNameComboBox(QWidget* parent = nullptr);

  FontDialogDevice Device() const { return FDevice; }
  void SetDevice(FontDialogDevice d);
  FontListOptions Options() const { return FOptions; }
  void SetOptions(FontListOptions o);
  QString FontName() const { return FFontName; }
  // Only names in the list are taken.
  void SetFontName(const QString& name);
  bool UseFontNameForDisplayFontName() const { return FUseFontNameForDisplayFontName; }
  void SetUseFontNameForDisplayFontName(bool v);

  void DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) override;
  void AssignToComboBox(LangComboBoxBase* Dest) const override;
  // Rebuilds the list from the given families (the system's by default).
  void RebuildList(const std::vector<FontFamilyInfo>& families);
  void RebuildList();

 signals:
  void FontNameChanged(const QString& name);

 protected:
  bool event(QEvent* e) override;

 private:
  FontDialogDevice FDevice = fdScreen;
  FontListOptions FOptions = 0;
  QString FFontName = QStringLiteral("Arial");
  bool FUseFontNameForDisplayFontName = false;
};

}  // namespace kdv
