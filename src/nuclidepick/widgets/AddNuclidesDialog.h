// The "Add radionuclides" dialog: the allowed nuclides on the right (a tree of
// elements or a five-column list on the element group colours), the chosen
// list on the left. The logic lives in AddNuclidesModel; this file only
// shows it and forwards the user's actions.
#pragma once

#include "nuclidepick/AddNuclidesModel.h"
#include "nuclidepick/widgets/AddNuclidesListBox.h"
#include "nuclidepick/widgets/AddNuclidesTree.h"

#include <QDialog>
#include <array>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kdv {

class AddNuclidesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AddNuclidesDialog(const AddNuclidesSource& source, QWidget* parent = nullptr);

  // The chosen records in the order of the chosen list.
  std::vector<Nuclide*> ChosenRecords() const { return FModel.Chosen.Records(); }
  const AddNuclidesModel& Model() const { return FModel; }

  // The controls, under the names of the form.
  AddNuclidesListBox* lbRNucl() const { return FlbRNucl; }
  QPushButton* bbDel() const { return FbbDel; }
  QToolButton* sbUp() const { return FsbUp; }
  QToolButton* sbDown() const { return FsbDown; }
  QPushButton* bAdd() const { return FbAdd; }
  QPushButton* bAddAll() const { return FbAddAll; }
  QTabWidget* pcRNuclides() const { return FpcRNuclides; }
  QWidget* tsElements() const { return FtsElements; }
  QWidget* tsRNuclides() const { return FtsRNuclides; }
  AddNuclidesTree* tvElements() const { return FtvElements; }
  AddNuclidesListBox* lbAllRNuclides() const { return FlbAllRNuclides; }
  QLabel* lSelected() const { return FlSelected; }
  // The search: a name as people type it selects that nuclide; Return adds it.
  QLineEdit* edFind() const { return FedFind; }
  QLabel* lFind() const { return FlFind; }
  QPushButton* bbOK() const { return FbbOK; }
  QPushButton* bbCancel() const { return FbbCancel; }
  QMenu* pmRNuclList() const { return FpmRNuclList; }
  QAction* SortAction(AddNuclidesSort s) const { return FSortActions[s]; }

  // The actions of the buttons and the menu, as the user triggers them.
  void bAddClick();
  void bAddAllClick();
  void bbDelClick();
  void sbUpClick();
  void sbDownClick();
  void SortBy(AddNuclidesSort s);

  static const char* DragMimeType();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildTree();
  void PullSelection();
  void ShowList(QListWidget* w, const AddNuclidesList& l);
  void UpdateButtons();
  void UpdateLabel();
  // Selects the typed nuclide; false (with the message shown) when there is none.
  bool FindTyped(bool showMessage);

  AddNuclidesModel FModel;
  QByteArray FMark;

  QLineEdit* FedFind;
  QLabel* FlFind;
  AddNuclidesListBox* FlbRNucl;
  QPushButton* FbbDel;
  QToolButton *FsbUp, *FsbDown;
  QPushButton *FbAdd, *FbAddAll;
  QTabWidget* FpcRNuclides;
  QWidget *FtsElements, *FtsRNuclides;
  AddNuclidesTree* FtvElements;
  AddNuclidesListBox* FlbAllRNuclides;
  QLabel* FlSelected;
  QPushButton *FbbOK, *FbbCancel;
  QMenu* FpmRNuclList;
  QActionGroup* FSortGroup;
  std::array<QAction*, AddRNuclidesSortCount> FSortActions{};
};

// Opens the dialog modally. On OK fills AList with the chosen records in list
// order and returns true; otherwise AList stays empty and the result is false.
bool ExecAddRNuclides(const AddNuclidesSource& source, std::vector<Nuclide*>& AList, QWidget* parent = nullptr);

}  // namespace kdv
