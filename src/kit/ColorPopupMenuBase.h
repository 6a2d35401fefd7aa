// Colour popup menus: a grid of colour swatches in a popup menu, the colour
// in use drawn sunken, the name of the highlighted colour in a hint above it.
// The colour and pattern combo boxes pop them up.
#pragma once

#include "kit/ColorCell.h"
#include "kit/ColorEntry.h"
#include "text/widgets/HintManager.h"
#include "text/widgets/MarkupRenderer.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace kdv {

enum EnumOrderKind : uint8_t { eoTopToBottom, eoLeftToRight };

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

}  // namespace kdv
