// Colour popup menus: a grid of colour swatches in a popup menu, the colour
// in use drawn sunken, the name of the highlighted colour in a hint above it.
// The colour and pattern combo boxes pop them up.
#pragma once

#include "settings/Units.h"
#include "text/widgets/Hints.h"
#include "text/widgets/MarkupRenderer.h"

#include <QAbstractButton>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

enum TXJEnumOrder : uint8_t { eoTopToBottom, eoLeftToRight };

struct TXJColorEntry {
  TXJColor Color;  // RGB, or a system colour reference
  QString Names[XJLanguageCount];
};

// The 16 standard colours and the 198 colours of the pattern table.
const std::vector<TXJColorEntry>& XJStandardColorTable();
const std::vector<TXJColorEntry>& XJPatternColorTable();

class TXJCustomColorPopupMenu;

// One swatch of the grid; a real button, named by the colour.
class TXJColorCell : public QAbstractButton {
  Q_OBJECT
 public:
  TXJColorCell(TXJCustomColorPopupMenu* menu, int index, QWidget* parent);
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
  TXJCustomColorPopupMenu* FMenu;
  int FIndex;
};

class TXJCustomColorPopupMenu : public QObject {
  Q_OBJECT
 public:
  TXJCustomColorPopupMenu(const std::vector<TXJColorEntry>& table, int rowCount, bool divisorsOnly,
                          QObject* parent = nullptr);
  ~TXJCustomColorPopupMenu() override;

  int ColorCount() const { return static_cast<int>(FTable.size()); }
  TXJColor ColorAt(int i) const { return FTable.at(i).Color; }
  QString ColorName(int i) const;

  TXJEnumOrder EnumOrder() const { return FOrder; }
  void SetEnumOrder(TXJEnumOrder v);
  int ColCount() const { return FCols; }
  int RowCount() const { return FRows; }
  // Refused (false) for a count that does not divide a table that needs it.
  bool SetColCount(int v);
  bool SetRowCount(int v);
  TXJLanguage Language() const { return FLanguage; }
  void SetLanguage(TXJLanguage l);
  TXJColor SelectedColor() const { return FSelected; }
  void SetSelectedColor(TXJColor c);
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
  std::function<void(TXJColor)> OnChoiceColor;

  // The hint over the highlighted colour (none when no colour is highlighted).
  QWidget* HintWindow() const;
  void ShowNameHint(TXJColorCell* cell);
  void HideNameHint(TXJColorCell* cell);

 private:
  void Invalidate();
  const std::vector<TXJColorEntry>& FTable;
  bool FDivisorsOnly;
  TXJEnumOrder FOrder = eoLeftToRight;
  int FCols = 1, FRows = 1;
  TXJLanguage FLanguage = l_English;
  TXJColor FSelected = 0;
  std::unique_ptr<QMenu> FMenu;
  std::unique_ptr<TXJHintWindow> FHintWindow;
  TXJHint FHint;
  QPointer<TXJColorCell> FHintCell;
};

class TXJColorPopupMenu : public TXJCustomColorPopupMenu {
  Q_OBJECT
 public:
  explicit TXJColorPopupMenu(QObject* parent = nullptr)
      : TXJCustomColorPopupMenu(XJStandardColorTable(), 4, true, parent) {}
};

class TXJPatternPopupMenu : public TXJCustomColorPopupMenu {
  Q_OBJECT
 public:
  explicit TXJPatternPopupMenu(QObject* parent = nullptr)
      : TXJCustomColorPopupMenu(XJPatternColorTable(), 8, false, parent) {}
};
