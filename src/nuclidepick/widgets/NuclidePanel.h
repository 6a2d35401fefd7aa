// The nuclide selector panel: element and mass boxes (or one box with the
// full list), undo/redo buttons with history menus, the context menu and the
// periodic-table popup. The choice rules live in NuclideSelector; the panel
// places the controls and forwards the user's choices to it.
#pragma once

#include "nuclidepick/ElementGroupList.h"
#include "nuclidepick/NuclideSelector.h"
#include "nuclidepick/widgets/NuclideComboBox.h"
#include "nuclidepick/widgets/NuclideComboColors.h"
#include "text/widgets/HintManager.h"

#include <QFrame>
#include <QIcon>
#include <functional>

class QMenu;
class QAction;
class QActionGroup;
class QToolButton;
class QTimer;

namespace kdv {

class ElementPopupMenu;

class SelectorBoxModel;

class NuclidePanel : public QFrame {
  Q_OBJECT
 public:
  // The panel inside the "Set radionuclide" dialog does not follow index reloads.
  explicit NuclidePanel(QWidget* parent = nullptr, bool followIndex = true);
  ~NuclidePanel() override;

  // ---- choice
  ChemicalElement Element() const { return FSel.Element(); }
  void SetElement(ChemicalElement v);
  QString AMass() const { return FSel.AMass(); }
  void SetAMass(const QString& v);
  QString RNXname() const { return FSel.RNXname(); }
  void SetRNXname(const QString& v);
  void SetElementAndAMass(ChemicalElement AElement, const QString& AAMass);
  NuclideId* BasicRNX() const { return FSel.BasicRNX(); }
  int ElCount() const { return FSel.ElCount(); }
  int RNXCount() const { return FSel.RNXCount(); }

  // ---- settings
  NuclideFilter& Filter() { return FSel.Filter(); }
  const NuclideFilter& Filter() const { return FSel.Filter(); }
  NuclideChoiceType ChoiceType() const { return FSel.ChoiceType(); }
  void SetChoiceType(NuclideChoiceType v);
  LanguageId Language() const { return FSel.Language(); }
  void SetLanguage(LanguageId v);
  NuclideSortType RNXSortType() const { return FSel.RNXSortType(); }
  void SetRNXSortType(NuclideSortType v);
  ElementsSortOrder ElementsSortType() const { return FSel.ElementsSortType(); }
  void SetElementsSortType(ElementsSortOrder v);
  int MaxUndoListCount() const { return FSel.MaxUndoListCount(); }
  void SetMaxUndoListCount(int v);
  bool ShowUndoRedoButtons() const { return FSel.ShowUndoRedoButtons(); }
  void SetShowUndoRedoButtons(bool v);
  bool StandartUndoRedoHint() const { return FSel.StandartUndoRedoHint(); }
  void SetStandartUndoRedoHint(bool v);
  PanelMenuOptions PopupMenuOptions() const { return FPopupMenuOptions; }
  void SetPopupMenuOptions(PanelMenuOptions v);
  bool AllowElementPopupMenu = true;
  WidthsAndShifts& WidthsNShifts() { return FWidths; }
  const WidthsAndShifts& WidthsNShifts() const { return FWidths; }
  ElementGroupList& ElementGroups();
  QString PathToRNXFile() const { return FPathToRNXFile; }
  // Loads that index file when the path differs; throws std::runtime_error when it cannot be read.
  void SetPathToRNXFile(const QString& v);

  const NuclideComboColors& ComboColors() const { return FColors; }
  void SetComboColors(const NuclideComboColors& c);
  QCursor ComboBoxCursor() const { return FComboBoxCursor; }
  void SetComboBoxCursor(const QCursor& c);
  QCursor ToolButtonCursor() const { return FToolButtonCursor; }
  void SetToolButtonCursor(const QCursor& c);

  void Assign(const NuclidePanel& Value);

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
  std::function<void(NuclideId* ARNX)> OnRNXChanged;
  std::function<void()> OnFilterChanged;
  std::function<void()> OnFilterListsChanged;
  std::function<void()> OnCloseUp_cbElement, OnCloseUp_cbAMass, OnCloseUp_cbRNX;
  // The filter dialogs live elsewhere: these hooks open them (nothing when unset).
  std::function<void(bool ShowElemPage, bool ShowRNuclPage)> OnExecFilterDialog;
  std::function<void()> OnExecAdvFilterDialog;

  // ---- parts, for the dialog, the gallery and tests
  NuclideSelector& Selector() { return FSel; }
  NuclideComboBox* cbElement() const { return FcbElement; }
  NuclideComboBox* cbAMass() const { return FcbAMass; }
  NuclideComboBox* cbRNX() const { return FcbRNX; }
  QToolButton* tbUndo() const { return FtbUndo; }
  QToolButton* tbRedo() const { return FtbRedo; }
  QMenu* pmRNX() const { return FpmRNX; }
  QMenu* pmUndoRNXList() const { return FpmUndo; }
  QMenu* pmRedoRNXList() const { return FpmRedo; }
  QAction* MenuEntry(int entry) const { return FMenuActions[entry]; }
  ElementPopupMenu* pmElements() const { return FpmElements; }
  HintText& UndoHint() { return FUndoHint; }
  HintText& RedoHint() { return FRedoHint; }

  QSize sizeHint() const override { return {213, 38}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Sync();
  void SyncHistory();
 public:
  // How long the mass box waits after the last typed key (ms).
  static int MassTypingPause;

 private:
  void ApplyLayout();
  void ApplyMenu();
  void RecaptionMenu();
  void MenuTriggered(int entry);
  void ShowContextMenu(QWidget* box, const QPoint& pos);
  bool LoadListFile(bool elements, const QString& path, QString& error);
  void ExecLoadDialog(bool elements);

  NuclideSelector FSel;
  WidthsAndShifts FWidths;
  NuclideComboColors FColors;
  PanelMenuOptions FPopupMenuOptions = AllPopupMenuOptions;
  QString FPathToRNXFile;
  QCursor FComboBoxCursor, FToolButtonCursor;
  bool FFollowIndex;

  NuclideComboBox *FcbElement, *FcbAMass, *FcbRNX;
  SelectorBoxModel *FElementModel, *FMassModel, *FRNXModel;
  QWidget* FHidePanel;
  QWidget* FtbRNX;
  QToolButton *FtbUndo, *FtbRedo;
  QMenu *FpmRNX, *FpmUndo, *FpmRedo;
  QAction* FMenuActions[PanelMenuEntryCount] = {};
  QActionGroup *FChoiceGroup, *FSortGroup;
  ElementPopupMenu* FpmElements;
  HintText FUndoHint, FRedoHint, FElementHint;

  int FSeenItems = -1, FSeenMass = -1, FSeenHistory = -1;
  bool FSyncing = false;
  // Typing "131" in the mass box passes 1.. and 13..: the mass typed is
  // chosen after a pause, on Enter or when the box loses focus, once.
  void ChooseTypedMass();
  QTimer* FMassTimer = nullptr;
  bool FMassTyping = false;
};

// The pictures of the history buttons (normal, disabled, hot), drawn once.
QIcon RNXUndoIcon();
QIcon RNXRedoIcon();

}  // namespace kdv
