// The filter dialog: the element set and the base nuclide list of a main
// filter, or the enabled elements of the periodic-table popup. Commits on OK.
#pragma once

#include "nuclidepick/ElementFilter.h"
#include "nuclidepick/NuclideFilter.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kdv {

class FilterDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FilterDialog(QWidget* parent = nullptr);

  // Elements H..Fm: the set's ones selected, the others unselected, both in periodic order.
  void LoadElements(const ElementMask& set);
  ElementMask SelectedElements() const;
  // The base list selected; every other index record unselected, in index order.
  void LoadRNX(const NuclideList& base);
  QStringList SelectedRNX() const;
  void ShowPages(bool elements, bool nuclides);

  // "<" / ">": the highlighted items; "<<" / ">>": all; on the active page.
  void MoveItems(bool toSelected, bool all);

  QTabWidget* pcPages = nullptr;
  QListWidget *lbElementsSelected = nullptr, *lbElementsUnselected = nullptr;
  QListWidget *lbRNXSelected = nullptr, *lbRNXUnselected = nullptr;
  QCheckBox *cbUseElementFilter = nullptr, *cbUseRNXFilter = nullptr;
  QPushButton *bbSelect = nullptr, *bbSelectAll = nullptr, *bbUnselect = nullptr, *bbUnselectAll = nullptr;
  QPushButton *bbOK = nullptr, *bbCancel = nullptr;
  QWidget *tsElements = nullptr, *tsRNX = nullptr;

 private:
  void MoveBetween(QListWidget* from, QListWidget* to, bool all, bool elements);
};

// NuclideFilter.EditDlg: true when OK was pressed.
bool EditFilterDlg(NuclideFilter& filter, bool ShowElemPage, bool ShowRNuclPage, QWidget* parent = nullptr);
// ElementFilter.EditDlg: the elements page alone, without its check box.
bool EditElementFilterDlg(ElementFilter& filter, QWidget* parent = nullptr);

}  // namespace kdv
