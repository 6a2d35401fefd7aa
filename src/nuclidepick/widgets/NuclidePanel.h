// The nuclide selector panel: element and mass boxes (or one box with the
// full list), undo/redo buttons with history menus, the context menu and the
// periodic-table popup. The choice rules live in TXJRNXSelector; the panel
// places the controls and forwards the user's choices to it.
#pragma once

#include "nuclidepick/NuclideSelector.h"
#include "text/widgets/Hints.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QMenu;
class QAction;
class QActionGroup;
class QToolButton;
class TXJRNXElementPopupMenu;

// Colours of the boxes and their drop-down lists.
struct TXJRNXComboColors {
  QColor Color, DropDownColor, DropDownSelColor, DropDownSelFontColor, SelFontColor;
  static TXJRNXComboColors Defaults();
};

enum TXJRNXBoxKind : uint8_t { bkElement, bkAMass, bkRNX };

// The items of one box, read straight from the selector's lists.
class TXJRNXBoxModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int FullNameRole = Qt::UserRole + 1;
  TXJRNXBoxModel(const TXJRNXSelector& sel, TXJRNXBoxKind kind, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void Reset();

 private:
  const TXJRNXSelector& FSel;
  TXJRNXBoxKind FKind;
  int FRows = 0;
};

// Draws a drop-down line: the element box as bold symbol and full name, the
// others as plain (or centred) text, the selected line in the selection colours.
class TXJRNXItemDelegate : public QStyledItemDelegate {
 public:
  TXJRNXItemDelegate(TXJRNXBoxKind kind, const TXJRNXComboColors* colors, QObject* parent)
      : QStyledItemDelegate(parent), FKind(kind), FColors(colors) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TXJRNXBoxKind FKind;
  const TXJRNXComboColors* FColors;
};

class TXJRNXComboBox : public QComboBox {
  Q_OBJECT
 public:
  TXJRNXComboBox(TXJRNXBoxKind kind, const TXJRNXComboColors* colors, QWidget* parent);
  TXJRNXBoxKind Kind() const { return FKind; }
  // Width of the drop-down list (0: the box's width); it hangs from the box's left edge.
  int DropDownWidth = 0;
  bool Centered = false;
  bool PopupVisible() const { return FPopupVisible; }
  void showPopup() override;
  void hidePopup() override;
  void ApplyColors();

 signals:
  void closedUp();

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void PopupClosed();
  TXJRNXBoxKind FKind;
  const TXJRNXComboColors* FColors;
  bool FPopupVisible = false;
};

class TXJRNXPanel : public QFrame {
  Q_OBJECT
 public:
  // The panel inside the "Set radionuclide" dialog does not follow index reloads.
  explicit TXJRNXPanel(QWidget* parent = nullptr, bool followIndex = true);
  ~TXJRNXPanel() override;

  // ---- choice
  TRNXElement Element() const { return FSel.Element(); }
  void SetElement(TRNXElement v);
  QString AMass() const { return FSel.AMass(); }
  void SetAMass(const QString& v);
  QString RNXname() const { return FSel.RNXname(); }
  void SetRNXname(const QString& v);
  void SetElementAndAMass(TRNXElement AElement, const QString& AAMass);
  TBasicRNX* BasicRNX() const { return FSel.BasicRNX(); }
  int ElCount() const { return FSel.ElCount(); }
  int RNXCount() const { return FSel.RNXCount(); }

  // ---- settings
  TXJRNXFilter& Filter() { return FSel.Filter(); }
  const TXJRNXFilter& Filter() const { return FSel.Filter(); }
  TXJRNXChoiceType ChoiceType() const { return FSel.ChoiceType(); }
  void SetChoiceType(TXJRNXChoiceType v);
  TXJLanguage Language() const { return FSel.Language(); }
  void SetLanguage(TXJLanguage v);
  TXJRNXSortType RNXSortType() const { return FSel.RNXSortType(); }
  void SetRNXSortType(TXJRNXSortType v);
  TXJRNXElementsSortType ElementsSortType() const { return FSel.ElementsSortType(); }
  void SetElementsSortType(TXJRNXElementsSortType v);
  int MaxUndoListCount() const { return FSel.MaxUndoListCount(); }
  void SetMaxUndoListCount(int v);
  bool ShowUndoRedoButtons() const { return FSel.ShowUndoRedoButtons(); }
  void SetShowUndoRedoButtons(bool v);
  bool StandartUndoRedoHint() const { return FSel.StandartUndoRedoHint(); }
  void SetStandartUndoRedoHint(bool v);
  TXJRNXPanelPopupMenuOptions PopupMenuOptions() const { return FPopupMenuOptions; }
  void SetPopupMenuOptions(TXJRNXPanelPopupMenuOptions v);
  bool AllowElementPopupMenu = true;
  TXJRNXWidthsNShiftsParams& WidthsNShifts() { return FWidths; }
  const TXJRNXWidthsNShiftsParams& WidthsNShifts() const { return FWidths; }
  TXJRNXElementGroups& ElementGroups();
  QString PathToRNXFile() const { return FPathToRNXFile; }
  // Loads that index file when the path differs; throws std::runtime_error when it cannot be read.
  void SetPathToRNXFile(const QString& v);

  const TXJRNXComboColors& ComboColors() const { return FColors; }
  void SetComboColors(const TXJRNXComboColors& c);
  QCursor ComboBoxCursor() const { return FComboBoxCursor; }
  void SetComboBoxCursor(const QCursor& c);
  QCursor ToolButtonCursor() const { return FToolButtonCursor; }
  void SetToolButtonCursor(const QCursor& c);

  void Assign(const TXJRNXPanel& Value);

  // ---- operations
  void ExecFilterDialog() {
    if (OnExecFilterDialog) OnExecFilterDialog(true, true);
  }
  void ExecElementFilterDialog() {
    if (OnExecFilterDialog) OnExecFilterDialog(true, false);
  }
  void ExecRNXFilterDialog() {
    if (OnExecFilterDialog) OnExecFilterDialog(false, true);
  }
  void ExecAdvFilterDialog() {
    if (OnExecAdvFilterDialog) OnExecAdvFilterDialog();
  }
  // Open-file dialog, then the list; a file that cannot be read gives a message box.
  void ExecLoadElListDialog();
  void ExecLoadRNXListDialog();
  // The same without the dialogs (false with the message when the file cannot be read).
  bool LoadElementList(const QString& path, QString& error);
  bool LoadRNXList(const QString& path, QString& error);
  // The "Set radionuclide" dialog; true when OK changed the choice.
  bool EditRNX();

  QRect GetRect_cbElement() const;
  QRect GetRect_cbAMass() const;
  QRect GetRect_cbRNX() const;
  void DropDown_cbElement(bool down);
  void DropDown_cbAMass(bool down);
  void DropDown_cbRNX(bool down);
  void DropDown_pmElements();
  void FullAMassList(QStringList& list) const { list = FSel.MassItems(); }
  void FullElementsList(QStringList& list) const;
  void FullRNXList(QStringList& list) const { list = FSel.RNXList().Texts(); }

  void Undo(int k = 0);
  void Redo(int k = 0);

  // ---- events
  std::function<void(TBasicRNX* ARNX)> OnRNXChanged;
  std::function<void()> OnFilterChanged;
  std::function<void()> OnFilterListsChanged;
  std::function<void()> OnCloseUp_cbElement, OnCloseUp_cbAMass, OnCloseUp_cbRNX;
  // The filter dialogs live elsewhere: these hooks open them (nothing when unset).
  std::function<void(bool ShowElemPage, bool ShowRNuclPage)> OnExecFilterDialog;
  std::function<void()> OnExecAdvFilterDialog;

  // ---- parts, for the dialog, the gallery and tests
  TXJRNXSelector& Selector() { return FSel; }
  TXJRNXComboBox* cbElement() const { return FcbElement; }
  TXJRNXComboBox* cbAMass() const { return FcbAMass; }
  TXJRNXComboBox* cbRNX() const { return FcbRNX; }
  QToolButton* tbUndo() const { return FtbUndo; }
  QToolButton* tbRedo() const { return FtbRedo; }
  QMenu* pmRNX() const { return FpmRNX; }
  QMenu* pmUndoRNXList() const { return FpmUndo; }
  QMenu* pmRedoRNXList() const { return FpmRedo; }
  QAction* MenuEntry(int entry) const { return FMenuActions[entry]; }
  TXJRNXElementPopupMenu* pmElements() const { return FpmElements; }
  TXJHint& UndoHint() { return FUndoHint; }
  TXJHint& RedoHint() { return FRedoHint; }

  QSize sizeHint() const override { return {213, 38}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Sync();
  void SyncHistory();
  void ApplyLayout();
  void ApplyMenu();
  void RecaptionMenu();
  void MenuTriggered(int entry);
  void ShowContextMenu(QWidget* box, const QPoint& pos);
  bool LoadListFile(bool elements, const QString& path, QString& error);
  void ExecLoadDialog(bool elements);

  TXJRNXSelector FSel;
  TXJRNXWidthsNShiftsParams FWidths;
  TXJRNXComboColors FColors;
  TXJRNXPanelPopupMenuOptions FPopupMenuOptions = AllPopupMenuOptions;
  QString FPathToRNXFile;
  QCursor FComboBoxCursor, FToolButtonCursor;
  bool FFollowIndex;

  TXJRNXComboBox *FcbElement, *FcbAMass, *FcbRNX;
  TXJRNXBoxModel *FElementModel, *FMassModel, *FRNXModel;
  QWidget* FHidePanel;
  QWidget* FtbRNX;
  QToolButton *FtbUndo, *FtbRedo;
  QMenu *FpmRNX, *FpmUndo, *FpmRedo;
  QAction* FMenuActions[PanelMenuEntryCount] = {};
  QActionGroup *FChoiceGroup, *FSortGroup;
  TXJRNXElementPopupMenu* FpmElements;
  TXJHint FUndoHint, FRedoHint, FElementHint;

  int FSeenItems = -1, FSeenMass = -1, FSeenHistory = -1;
  bool FSyncing = false;
};

// The pictures of the history buttons (normal, disabled, hot), drawn once.
QIcon RNXUndoIcon();
QIcon RNXRedoIcon();
