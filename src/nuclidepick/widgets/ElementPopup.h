// The periodic-table popup: one cell per element in the short-form table with
// the two series below, group colours, disabled elements embossed, the hot and
// the current element lightened and framed, the element's name as a hint.
#pragma once

#include "nuclidepick/ElementTable.h"
#include "text/widgets/Hints.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class TXJRNXElementPopupMenu;

// The popup window itself: mouse and keyboard (arrows, Home/End, Enter, Esc).
class TXJRNXElementTable : public QWidget {
  Q_OBJECT
 public:
  explicit TXJRNXElementTable(TXJRNXElementPopupMenu* menu);
  ~TXJRNXElementTable() override;

  void Rebuild();  // metrics and captions after a change of font or language
  QRect CellRect(int cell) const;
  int CellAt(const QPoint& pos) const;
  int HotCell() const { return FHot; }
  void SetHotCell(int cell);  // -1: none
  TRNXElement CellElement(int cell) const { return PeriodicTableLayout[cell]; }
  bool CellEnabled(int cell) const;
  void ChooseCell(int cell);
  TXJRNXElementPopupMenu* Menu() const { return FMenu; }
  TXJHintWindow* HintWindow() const { return FHintWindow.get(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void leaveEvent(QEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  void ShowHotHint();
  int MoveHot(int dColumn, int dRow) const;

  TXJRNXElementPopupMenu* FMenu;
  int FHot = -1;
  int FCellWidth = 0, FCellHeight = 0, FSeparatorHeight = 0;
  TXJHint FHint;
  std::unique_ptr<TXJHintWindow> FHintWindow;
};

enum TXJMenuAnimation : uint8_t { maLeftToRight = 1, maRightToLeft = 2, maTopToBottom = 4, maBottomToTop = 8 };

class TXJRNXElementPopupMenu : public QObject {
  Q_OBJECT
 public:
  explicit TXJRNXElementPopupMenu(QObject* parent = nullptr);
  ~TXJRNXElementPopupMenu() override;

  TRNXElement Element() const { return FChoice.Element(); }
  void SetElement(TRNXElement v);
  TXJRNXElementFilter& ElementEnabled() { return FChoice.ElementEnabled(); }
  const TXJRNXElementFilter& ElementEnabled() const { return FChoice.ElementEnabled(); }
  TXJRNXElementGroups& ElementGroups() { return FGroups; }
  const TXJRNXElementGroups& ElementGroups() const { return FGroups; }
  TXJLanguage Language() const { return FLanguage; }
  void SetLanguage(TXJLanguage v);
  int MenuAnimation = maLeftToRight | maTopToBottom;
  QString PathToRNXFile() const { return FPathToRNXFile; }
  void SetPathToRNXFile(const QString& v);  // throws std::runtime_error when it cannot be read
  bool IsElementEnabled(TRNXElement AElement) const { return FChoice.IsElementEnabled(AElement); }

  // Screen coordinates of the top-left corner.
  virtual void Popup(int X, int Y);
  void Close();
  // The popup window (made on first use).
  TXJRNXElementTable* Table();
  bool IsVisible() const { return FTable && FTable->isVisible(); }

  std::function<void(TRNXElement Value)> OnChoiceElement;

 private:
  void Changed();
  TXJRNXElementChoice FChoice;
  TXJRNXElementGroups FGroups;
  TXJLanguage FLanguage = l_English;
  QString FPathToRNXFile;
  QPointer<TXJRNXElementTable> FTable;
};
