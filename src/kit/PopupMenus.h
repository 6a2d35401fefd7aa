// Colour popup menus: a grid of colour swatches in a popup menu, the colour
// in use drawn sunken, the name of the highlighted colour in a hint above it.
// The colour and pattern combo boxes pop them up.
#pragma once

#include "settings/Units.h"
#include "text/widgets/HintManager.h"
#include "text/widgets/MarkupRenderer.h"

#include <QAbstractButton>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace kdv {

enum EnumOrderKind : uint8_t { eoTopToBottom, eoLeftToRight };

struct ColorEntry {
  ColorCode Color;  // RGB, or a system colour reference
  QString Names[XJLanguageCount];
};

// The 16 standard colours and the 198 colours of the pattern table.
const std::vector<ColorEntry>& XJStandardColorTable();
const std::vector<ColorEntry>& XJPatternColorTable();

class ColorPopupMenuBase;

// One swatch of the grid; a real button, named by the colour.
class ColorCell : public QAbstractButton {
  Q_OBJECT
 public:
  ColorCell(ColorPopupMenuBase* menu, int index, QWidget* parent);
  int Index() const { return FIndex; }
  bool Highlighted() const { return underMouse() || hasFocus(); }
  QSize sizeHint() const override { return QSize(22, 18); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Checked marks the colour in use; a click chooses, it does not toggle.
  void nextCheckState() override {}

 private:
  ColorPopupMenuBase* FMenu;
  int FIndex;
};

class ColorPopupMenuBase : public QObject {
  Q_OBJECT
 public:
  ColorPopupMenuBase(const std::vector<ColorEntry>& table, int rowCount, bool divisorsOnly,
                          QObject* parent = nullptr);
  ~ColorPopupMenuBase() override;

  int ColorCount() const { return static_cast<int>(FTable.size()); }
  ColorCode ColorAt(int i) const { return FTable.at(i).Color; }
  QString ColorName(int i) const;

  EnumOrderKind EnumOrder() const { return FOrder; }
  void SetEnumOrder(EnumOrderKind v);
  int ColCount() const { return FCols; }
  int RowCount() const { return FRows; }
  // Refused (false) for a count that does not divide a table that needs it.
  bool SetColCount(int v);
  bool SetRowCount(int v);
  LanguageId Language() const { return FLanguage; }
  void SetLanguage(LanguageId l);
  ColorCode SelectedColor() const { return FSelected; }
  void SetSelectedColor(ColorCode c);
  // Whether a table colour is the one in use (compared as RGB).
  bool IsSelected(int i) const;
  // Grid place of colour i (column, row).
  QPoint CellOf(int i) const;
  int IndexAt(int col, int row) const;

  // The platform menu, built on first use and again after a change.
  QMenu* Menu();
  void Popup(int x, int y);
  // As a click on colour i.
  void Choose(int i);
  std::function<void(ColorCode)> OnChoiceColor;

  // The hint over the highlighted colour (none when no colour is highlighted).
  QWidget* HintWindow() const;
  void ShowNameHint(ColorCell* cell);
  void HideNameHint(ColorCell* cell);

 private:
  void Invalidate();
  const std::vector<ColorEntry>& FTable;
  bool FDivisorsOnly;
  EnumOrderKind FOrder = eoLeftToRight;
  int FCols = 1, FRows = 1;
  LanguageId FLanguage = l_English;
  ColorCode FSelected = 0;
  std::unique_ptr<QMenu> FMenu;
  std::unique_ptr<HintPopup> FHintWindow;
  HintText FHint;
  QPointer<ColorCell> FHintCell;
};

class ColorPopupMenu : public ColorPopupMenuBase {
  Q_OBJECT
 public:
  explicit ColorPopupMenu(QObject* parent = nullptr)
      : ColorPopupMenuBase(XJStandardColorTable(), 4, true, parent) {}
};

class PatternPopupMenu : public ColorPopupMenuBase {
  Q_OBJECT
 public:
  explicit PatternPopupMenu(QObject* parent = nullptr)
      : ColorPopupMenuBase(XJPatternColorTable(), 8, false, parent) {}
};

}  // namespace kdv
