#pragma once

#include "controls/LangComboBoxBase.h"
#include "kit/ColorTables.h"

#include <span>

class QMenu;

namespace kdv {

// A combo box of the colours of a table, with a colour menu on Ctrl+click.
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

}  // namespace kdv
