/*
 * Builds a two-page dual-list dialog, one page for elements and one for nuclides, each with a
 * selected list, an unselected list, four move buttons and a use check box. The load functions
 * fill the lists from a filter, the user moves items with the buttons or by dragging, and the
 * Selected getters read them back. The edit functions run the form modally and write to the filter
 * only on OK. Element items carry their ordinal so moves keep periodic order; nuclide items carry
 * their index record and are appended.
 */
#include "nuclidepick/widgets/FilterDialog.h"

#include "help/HelpContext.h"
#include "help/HelpWindow.h"
#include "nuclidepick/widgets/FilterList.h"
#include "decaydata/NuclideIndex.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kdv {

namespace {

// The bound is inclusive: LoadElements makes items for ordinals 0 to 99, and SelectedElements
// drops anything outside that range.
constexpr int LastFilterElement = 99;  // Fm
constexpr int OrdinalRole = Qt::UserRole;
constexpr int RecordRole = Qt::UserRole + 1;

// Inserts before the first item with a larger ordinal, so an ordered list stays ordered; equal
// ordinals go after the existing ones. With 1, 3, 8 in the list, 5 lands at row 2.
void InsertElementSorted(QListWidget* list, QListWidgetItem* item) {
  const int key = item->data(OrdinalRole).toInt();
  int at = list->count();
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->data(OrdinalRole).toInt() > key) { at = i; break; }
  list->insertItem(at, item);
}

QListWidgetItem* ElementItem(int el) {
  auto* it = new QListWidgetItem(ElementSymbol(ChemicalElement(el)));
  it->setData(OrdinalRole, el);
  return it;
}

// The record address is stored as an integer; the text is the name that SelectedRNX returns.
QListWidgetItem* RNXItem(const QString& name, Nuclide* n) {
  auto* it = new QListWidgetItem(name);
  it->setData(RecordRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(n)));
  return it;
}

}  // namespace

FilterDialog::FilterDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Filter dialog"));
  setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(452, 373);
  SetHelpContext(this, hcFilterDialog);
  InstallHelpKey(this);
  auto* top = new QVBoxLayout(this);
  pcPages = new QTabWidget(this);
  pcPages->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; }"));
  top->addWidget(pcPages);

  auto makePage = [this](const QString& title, const QString& useCaption, QListWidget*& sel, QListWidget*& unsel,
                         QCheckBox*& use, bool elements) {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox(page);
    auto* h = new QHBoxLayout(frame);
    auto* s = new FilterList(frame);
    auto* u = new FilterList(frame);
    // The partners let items be dragged between the two lists; a drop moves the highlighted items
    // of the page's other list into the drop target.
    s->Partner = u;
    u->Partner = s;
    s->setAccessibleName(QStringLiteral("Selected"));
    u->setAccessibleName(QStringLiteral("Unselected"));
    s->OnDropFrom = [this, s, u, elements](FilterList*) { MoveBetween(u, s, false, elements); };
    u->OnDropFrom = [this, s, u, elements](FilterList*) { MoveBetween(s, u, false, elements); };
    sel = s;
    unsel = u;
    h->addWidget(s, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    const char* caps[4] = {"<", "<<", ">", ">>"};
    const char* names[4] = {"Move highlighted to selected", "Move all to selected", "Move highlighted to unselected",
                            "Move all to unselected"};
    for (int i = 0; i < 4; ++i) {
      auto* b = new QPushButton(QString::fromLatin1(caps[i]), frame);
      b->setFixedWidth(32);
      b->setAccessibleName(QString::fromLatin1(names[i]));
      b->setToolTip(QString::fromLatin1(names[i]));
      // Buttons 0 and 1 move to selected, odd ones move all: ">>" (i=3) gives toSelected false,
      // all true. MoveItems acts on whichever page is current.
      connect(b, &QPushButton::clicked, this, [this, i] { MoveItems(i < 2, i % 2 == 1); });
      buttons->addWidget(b);
    }
    buttons->addStretch();
    h->addLayout(buttons);
    h->addWidget(u, 1);
    v->addWidget(frame, 1);
    use = new QCheckBox(useCaption, page);
    v->addWidget(use);
    pcPages->addTab(page, title);
    return page;
  };
  tsElements = makePage(QStringLiteral("Elements"), QStringLiteral("Use element filter"), lbElementsSelected,
                        lbElementsUnselected, cbUseElementFilter, true);
  tsRNX = makePage(QStringLiteral("Radionuclides"), QStringLiteral("Use radionuclide filter"), lbRNXSelected,
                   lbRNXUnselected, cbUseRNXFilter, false);
  // The four move buttons are the only push buttons on the element page and come back in creation
  // order; these fields point at that page's buttons.
  const auto btns = tsElements->findChildren<QPushButton*>();
  bbSelect = btns.value(0);
  bbSelectAll = btns.value(1);
  bbUnselect = btns.value(2);
  bbUnselectAll = btns.value(3);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bbOK = new QPushButton(QStringLiteral("OK"), this);
  bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bbOK->setDefault(true);
  connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
  bottom->addWidget(bbOK);
  bottom->addWidget(bbCancel);
  top->addLayout(bottom);
}

void FilterDialog::LoadElements(const ElementMask& set) {
  lbElementsSelected->clear();
  lbElementsUnselected->clear();
  // Each ordinal goes to exactly one list, and both lists come out ascending because the loop
  // counts upward.
  for (int el = 0; el <= LastFilterElement; ++el)
    (set.Contains(el) ? lbElementsSelected : lbElementsUnselected)->addItem(ElementItem(el));
}

ElementMask FilterDialog::SelectedElements() const {
  ElementMask s;
  for (int i = 0; i < lbElementsSelected->count(); ++i) {
    const int el = lbElementsSelected->item(i)->data(OrdinalRole).toInt();
    if (el >= 0 && el <= LastFilterElement) s.Include(el);
  }
  return s;
}

void FilterDialog::LoadRNX(const NuclideList& base) {
  lbRNXSelected->clear();
  lbRNXUnselected->clear();
  // The base list comes first in its own order, then each index record whose name is not in it; a
  // base name missing from the index still shows as selected.
  for (int i = 0; i < base.Count(); ++i) lbRNXSelected->addItem(RNXItem(base.Strings(i), base.Objects(i)));
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    Nuclide* n = NuclideIndex::GetItem(i);
    const QString name = n->RNXname();
    if (base.IndexOf(name) < 0) lbRNXUnselected->addItem(RNXItem(name, n));
  }
}

QStringList FilterDialog::SelectedRNX() const {
  QStringList out;
  for (int i = 0; i < lbRNXSelected->count(); ++i) out << lbRNXSelected->item(i)->text();
  return out;
}

void FilterDialog::ShowPages(bool elements, bool nuclides) {
  pcPages->setTabVisible(pcPages->indexOf(tsElements), elements);
  pcPages->setTabVisible(pcPages->indexOf(tsRNX), nuclides);
  // With the elements page hidden the nuclide page is made current, even when it is hidden too.
  pcPages->setCurrentWidget(elements ? tsElements : tsRNX);
}

void FilterDialog::MoveItems(bool toSelected, bool all) {
  // The current tab decides which pair of lists is used.
  const bool elements = pcPages->currentWidget() == tsElements;
  QListWidget* sel = elements ? lbElementsSelected : lbRNXSelected;
  QListWidget* unsel = elements ? lbElementsUnselected : lbRNXUnselected;
  if (toSelected)
    MoveBetween(unsel, sel, all, elements);
  else
    MoveBetween(sel, unsel, all, elements);
}

void FilterDialog::MoveBetween(QListWidget* from, QListWidget* to, bool all, bool elements) {
  std::vector<int> rows;
  // Rows are collected ascending and taken from the bottom, so earlier rows keep their indices;
  // reversing then restores their original relative order.
  for (int i = 0; i < from->count(); ++i)
    if (all || from->item(i)->isSelected()) rows.push_back(i);
  std::vector<QListWidgetItem*> moved;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) moved.push_back(from->takeItem(*it));
  std::reverse(moved.begin(), moved.end());
  // Only the moved items are highlighted afterwards, so pressing the opposite button sends exactly
  // them back.
  to->clearSelection();
  for (QListWidgetItem* item : moved) {
    // Elements are inserted in periodic order; nuclides are appended at the end.
    if (elements)
      InsertElementSorted(to, item);
    else
      to->addItem(item);
    item->setSelected(true);
  }
}

namespace {

// The element page's lists from a set; on OK the selected elements.
bool RunForm(FilterDialog& form) {
  form.setModal(true);
  return form.exec() == QDialog::Accepted;
}

}  // namespace

bool EditFilterDlg(NuclideFilter& filter, bool ShowElemPage, bool ShowRNuclPage, QWidget* parent) {
  FilterDialog form(parent);
  // A page that is not shown is never loaded, and its lists are never read back.
  if (ShowElemPage) {
    form.cbUseElementFilter->setChecked(filter.UseElementFilter());
    form.LoadElements(filter.ElementSet());
  }
  if (ShowRNuclPage) {
    form.cbUseRNXFilter->setChecked(filter.UseRNXFilter());
    form.LoadRNX(filter.RNXList());
  }
  form.ShowPages(ShowElemPage, ShowRNuclPage);
  if (!RunForm(form)) return false;
  if (ShowElemPage) {
    filter.SetUseElementFilter(form.cbUseElementFilter->isChecked());
    filter.SetElementSet(form.SelectedElements());
  }
  if (ShowRNuclPage) {
    filter.SetUseRNXFilter(form.cbUseRNXFilter->isChecked());
    filter.SetRNXList(form.SelectedRNX());
  } else {
    // Without the nuclide page the list is kept and only UpdateFilter runs; Changed follows in
    // both cases.
    filter.UpdateFilter();
  }
  filter.Changed();
  return true;
}

bool EditElementFilterDlg(ElementFilter& filter, QWidget* parent) {
  FilterDialog form(parent);
  form.cbUseElementFilter->hide();
  form.LoadElements(filter.ElementSet());
  form.ShowPages(true, false);
  if (!RunForm(form)) return false;
  const ElementMask s = form.SelectedElements();
  // An unchanged set still raises OnChange, when one is set, so listeners hear once on every OK
  // either way.
  if (s == filter.ElementSet()) {
    if (filter.OnChange) filter.OnChange();
  } else {
    filter.SetElementSet(s);  // raises OnChange
  }
  return true;
}

}  // namespace kdv
