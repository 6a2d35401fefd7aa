/*
 * Builds the "Add radionuclides" window and keeps its widgets in step with an AddNuclidesModel.
 * Each button and menu action follows the same order: PullSelection copies the widget selections
 * into the model, the model does the work, and ShowList writes the model's lists back into the
 * widgets. UpdateButtons and UpdateLabel then refresh the enabled states and the selection count.
 * FMark ties drags to this dialog instance, so drops from any other open copy of the dialog are
 * refused. ExecAddRNuclides runs the dialog and hands back the chosen records.
 */
#include "nuclidepick/widgets/AddNuclidesDialog.h"

#include "help/HelpContext.h"
#include "nuclidepick/widgets/AddNuclidesDragMark.h"
#include "nuclidepick/widgets/AllNuclidesDelegate.h"
#include "help/HelpWindow.h"
#include "text/widgets/MarkupRenderer.h"

#include <QActionGroup>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kdv {

namespace {

// This is the delegate's own role constant, so the list items and tree children store their record
// pointer under the role the delegate uses.
constexpr int RecordRole = AllNuclidesDelegate::RecordRole;
// The list boxes divide their viewport width by these counts to get the column width.
constexpr int AllListColumns = 5;
constexpr int ChosenListColumns = 3;

}  // namespace

// --- the form ------------------------------------------------------------------

const char* AddNuclidesDialog::DragMimeType() { return AddNuclidesDragMimeType(); }

AddNuclidesDialog::AddNuclidesDialog(const AddNuclidesSource& source, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FModel(source),
      FMark(QByteArray::number(reinterpret_cast<quintptr>(this), 16)) {
  setWindowTitle(QStringLiteral("Add radionuclides"));
  SetHelpContext(this, hcAddRadionuclides);
  InstallHelpKey(this);

  // Created in tab order: the chosen list and its buttons, the add buttons,
  // the pages, OK and Cancel.
  FlbRNucl = new AddNuclidesListBox(FMark, ChosenListColumns, this);
  FlbRNucl->setObjectName(QStringLiteral("lbRNucl"));
  FlbRNucl->setAccessibleName(QStringLiteral("Chosen radionuclides"));
  FlbRNucl->SetUpColumns();
  // Both the widget and its viewport must accept drops. DropOnly stops the chosen list from acting
  // as a drag source, and Accepts also checks acceptDrops().
  FlbRNucl->setAcceptDrops(true);
  FlbRNucl->viewport()->setAcceptDrops(true);
  FlbRNucl->setDragDropMode(QAbstractItemView::DropOnly);

  FbbDel = new QPushButton(QStringLiteral("Remove selected radionuclides"), this);
  FbbDel->setObjectName(QStringLiteral("bbDel"));
  FbbDel->setAutoDefault(false);

  auto arrowButton = [this](const char* name, Qt::ArrowType arrow, const QString& hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(arrow);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setFocusPolicy(Qt::StrongFocus);
    // Disabled until UpdateButtons enables them from MoveEnabled.
    b->setEnabled(false);
    return b;
  };
  FsbUp = arrowButton("sbUp", Qt::UpArrow, QStringLiteral("Move up"));
  FsbDown = arrowButton("sbDown", Qt::DownArrow, QStringLiteral("Move down"));

  // The captions are arrows; the hints say what they do.
  auto addButton = [this](const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    // Every button except OK turns auto-default off, so Return falls through to OK unless a
    // shortcut or eventFilter takes it first.
    b->setAutoDefault(false);
    return b;
  };
  FbAdd = addButton("bAdd", QStringLiteral("<"), QStringLiteral("Add selected radionuclides to the list"));
  FbAddAll = addButton("bAddAll", QStringLiteral("<<"), QStringLiteral("Add all radionuclides to the list"));

  FpcRNuclides = new QTabWidget(this);
  FpcRNuclides->setObjectName(QStringLiteral("pcRNuclides"));
  // Created without a parent; addTab below reparents them into the tab widget.
  FtsElements = new QWidget;
  FtsElements->setObjectName(QStringLiteral("tsElements"));
  FtsRNuclides = new QWidget;
  FtsRNuclides->setObjectName(QStringLiteral("tsRNuclides"));

  FtvElements = new AddNuclidesTree(FMark, FtsElements);
  FtvElements->setObjectName(QStringLiteral("tvElements"));
  FtvElements->setAccessibleName(QStringLiteral("Elements"));
  FtvElements->setHeaderHidden(true);
  FtvElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FtvElements->setSelectionMode(QAbstractItemView::SingleSelection);
  FtvElements->setDragEnabled(true);
  FtvElements->setDragDropMode(QAbstractItemView::DragOnly);
  FtvElements->setDefaultDropAction(Qt::CopyAction);
  FtvElements->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  FtvElements->setMouseTracking(true);  // hot tracking
  // Hover events on the viewport, together with mouse tracking, let the tree highlight the item
  // under the mouse.
  FtvElements->viewport()->setAttribute(Qt::WA_Hover);
  {
    // The selection stays visible while the tree has no focus.
    QPalette pal = FtvElements->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
      pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    FtvElements->setPalette(pal);
  }
  auto* elementsLayout = new QVBoxLayout(FtsElements);
  elementsLayout->setContentsMargins(4, 4, 4, 4);
  elementsLayout->addWidget(FtvElements);

  FlbAllRNuclides = new AddNuclidesListBox(FMark, AllListColumns, FtsRNuclides);
  FlbAllRNuclides->setObjectName(QStringLiteral("lbAllRNuclides"));
  FlbAllRNuclides->setAccessibleName(QStringLiteral("Radionuclides"));
  FlbAllRNuclides->SetUpColumns();
  FlbAllRNuclides->setItemDelegate(new AllNuclidesDelegate(FModel.Source().ElementColor, FlbAllRNuclides));
  FlbAllRNuclides->setDragEnabled(true);
  FlbAllRNuclides->setDragDropMode(QAbstractItemView::DragOnly);
  FlbAllRNuclides->setDefaultDropAction(Qt::CopyAction);
  FlSelected = new QLabel(FtsRNuclides);
  FlSelected->setObjectName(QStringLiteral("lSelected"));
  FlSelected->setAlignment(Qt::AlignCenter);
  auto* listLayout = new QVBoxLayout(FtsRNuclides);
  listLayout->setContentsMargins(4, 4, 4, 4);
  listLayout->addWidget(FlbAllRNuclides, 1);
  listLayout->addWidget(FlSelected);
  // Shown only while it says something, but its line stays reserved so the list does not jump.
  QSizePolicy keep = FlSelected->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  FlSelected->setSizePolicy(keep);
  // A single space gives the label a line's size hint, which is then fixed as its minimum height.
  FlSelected->setText(QStringLiteral(" "));
  FlSelected->setMinimumHeight(FlSelected->sizeHint().height());

  FpcRNuclides->addTab(FtsElements, QStringLiteral("Elements"));
  FpcRNuclides->addTab(FtsRNuclides, QStringLiteral("Radionuclides"));
  // The list page starts current; UpdateButtons reads the current page to decide whether Add all
  // is enabled.
  FpcRNuclides->setCurrentWidget(FtsRNuclides);

  FbbOK = new QPushButton(QStringLiteral("OK"), this);
  FbbOK->setObjectName(QStringLiteral("bbOK"));
  FbbOK->setDefault(true);
  FbbCancel = new QPushButton(QStringLiteral("Cancel"), this);
  FbbCancel->setObjectName(QStringLiteral("bbCancel"));
  FbbCancel->setAutoDefault(false);

  FedFind = new QLineEdit(this);
  FedFind->setObjectName(QStringLiteral("edFind"));
  FedFind->setAccessibleName(QStringLiteral("Find radionuclide"));
  FedFind->setPlaceholderText(QStringLiteral("Cs-137, cs137, 137Cs"));
  FedFind->setClearButtonEnabled(true);
  auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
  findLabel->setBuddy(FedFind);
  FlFind = new QLabel(this);
  FlFind->setObjectName(QStringLiteral("lFind"));
  FlFind->setWordWrap(true);
  FlFind->setStyleSheet(QStringLiteral("color: #c00000;"));
  FlFind->hide();

  FpmRNuclList = new QMenu(this);
  FpmRNuclList->setObjectName(QStringLiteral("pmRNuclList"));
  FSortGroup = new QActionGroup(this);
  FSortGroup->setExclusive(true);
  // There is one checkable action per sort tag, and the exclusive group keeps only one of them
  // checked. The tag is captured by value so each action sorts by its own order.
  for (int tag = 0; tag < AddRNuclidesSortCount; ++tag) {
    QAction* a = FpmRNuclList->addAction(QString::fromLatin1(AddRNuclidesSortCaptions[tag]));
    a->setCheckable(true);
    a->setData(tag);
    FSortGroup->addAction(a);
    FSortActions[tag] = a;
    connect(a, &QAction::triggered, this, [this, tag] { SortBy(static_cast<AddNuclidesSort>(tag)); });
  }
  // Checks the entry for the sort the model starts with.
  FSortActions[FModel.Sort()]->setChecked(true);

  // Layout: chosen list left, add buttons between, pages right.
  auto* moveRow = new QHBoxLayout;
  moveRow->addWidget(FbbDel, 1);
  moveRow->addWidget(FsbUp);
  moveRow->addWidget(FsbDown);
  auto* left = new QVBoxLayout;
  left->addWidget(FlbRNucl, 1);
  left->addLayout(moveRow);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(FbAdd);
  middle->addWidget(FbAddAll);
  middle->addStretch(1);
  FbAdd->setFixedWidth(36);
  FbAddAll->setFixedWidth(36);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(FbbOK);
  buttons->addWidget(FbbCancel);
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(findLabel);
  findRow->addWidget(FedFind, 1);
  auto* right = new QVBoxLayout;
  right->addLayout(findRow);
  right->addWidget(FlFind);
  right->addWidget(FpcRNuclides, 1);
  right->addLayout(buttons);
  auto* main = new QHBoxLayout(this);
  main->setContentsMargins(8, 8, 8, 8);
  // The chosen side and the pages share the width 5 to 6; the middle column keeps only its fixed
  // button width.
  main->addLayout(left, 5);
  main->addLayout(middle, 0);
  main->addLayout(right, 6);

  // The widgets are filled before any of the signals below are connected, so this first fill
  // triggers no slot.
  BuildTree();
  ShowList(FlbAllRNuclides, FModel.AllList);
  ShowList(FlbRNucl, FModel.Chosen);
  UpdateButtons();
  UpdateLabel();

  connect(FbAdd, &QPushButton::clicked, this, &AddNuclidesDialog::bAddClick);
  connect(FbAddAll, &QPushButton::clicked, this, &AddNuclidesDialog::bAddAllClick);
  connect(FbbDel, &QPushButton::clicked, this, &AddNuclidesDialog::bbDelClick);
  connect(FsbUp, &QToolButton::clicked, this, &AddNuclidesDialog::sbUpClick);
  connect(FsbDown, &QToolButton::clicked, this, &AddNuclidesDialog::sbDownClick);
  connect(FbbOK, &QPushButton::clicked, this, [this] {
    // Checked again here because the click can come while the model no longer allows OK.
    if (FModel.OKEnabled()) accept();
  });
  connect(FbbCancel, &QPushButton::clicked, this, &QDialog::reject);
  // A drop adds the current selection of the current page, just as the Add button does; the drop's
  // data only has to carry this dialog's mark.
  connect(FlbRNucl, &AddNuclidesListBox::Dropped, this, &AddNuclidesDialog::bAddClick);
  connect(FlbAllRNuclides, &QListWidget::itemSelectionChanged, this, &AddNuclidesDialog::UpdateLabel);
  // A page change changes which source AddAllEnabled is asked about.
  connect(FpcRNuclides, &QTabWidget::currentChanged, this, &AddNuclidesDialog::UpdateButtons);
  for (AddNuclidesListBox* w : {FlbRNucl, FlbAllRNuclides})
    connect(w, &AddNuclidesListBox::MenuRequested, this, [this](const QPoint& at) { FpmRNuclList->popup(at); });
  // Keys for the buttons, where the focus is.
  auto key = [this](QWidget* w, Qt::Key k, void (AddNuclidesDialog::*slot)()) {
    // WidgetShortcut makes the key fire only while w itself has focus.
    auto* s = new QShortcut(QKeySequence(k), w);
    s->setContext(Qt::WidgetShortcut);
    connect(s, &QShortcut::activated, this, slot);
  };
  // textEdited fires only for the user's own edits, not for setText, and passing false keeps the
  // "not found" message hidden while typing.
  connect(FedFind, &QLineEdit::textEdited, this, [this] { FindTyped(false); });
  // Return in the search adds the nuclide found instead of pressing OK.
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* s = new QShortcut(QKeySequence(k), FedFind);
    s->setContext(Qt::WidgetShortcut);
    connect(s, &QShortcut::activated, this, [this] {
      if (!FindTyped(true)) return;
      bAddClick();
      // Selecting the text lets the next typed name replace it.
      FedFind->selectAll();
    });
  }
  key(FlbRNucl, Qt::Key_Delete, &AddNuclidesDialog::bbDelClick);
  key(FlbAllRNuclides, Qt::Key_Insert, &AddNuclidesDialog::bAddClick);
  key(FtvElements, Qt::Key_Insert, &AddNuclidesDialog::bAddClick);
  // A double click or Return on a nuclide adds it (Return on an element node
  // still presses OK, as everywhere else in the dialog).
  connect(FlbAllRNuclides, &QListWidget::itemDoubleClicked, this, [this] { bAddClick(); });
  connect(FtvElements, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
    // Top-level element nodes have no parent, so a double click on one adds nothing.
    if (it && it->parent()) bAddClick();
  });
  // Filters these two widgets so Return on a nuclide is caught before it reaches the default OK
  // button.
  FlbAllRNuclides->installEventFilter(this);
  FtvElements->installEventFilter(this);

  resize(624, 422);
  // The minimum size is at least 480 by 320, or the layout's own minimum if that is larger.
  setMinimumSize(layout()->minimumSize().expandedTo(QSize(480, 320)));
  FlbAllRNuclides->setFocus();
}

bool AddNuclidesDialog::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && (o == FlbAllRNuclides || o == FtvElements)) {
    const auto* k = static_cast<QKeyEvent*>(e);
    // The keypad bit is masked out, so keypad Enter still counts. Any other modifier, for example
    // Ctrl+Return, passes on to OK.
    const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                       (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter) {
      // In the tree only a child item is a nuclide; a top-level element node lets Return reach OK.
      const bool onNuclide = o == FlbAllRNuclides ? FlbAllRNuclides->currentItem() != nullptr
                                                  : FtvElements->currentItem() && FtvElements->currentItem()->parent();
      if (onNuclide) {
        bAddClick();
        return true;
      }
    }
  }
  // Everything that is not consumed above goes to the default handling.
  return QDialog::eventFilter(o, e);
}

// Built once, with one top-level item per element node. Each child shows the mass number and
// carries its record pointer under RecordRole.
void AddNuclidesDialog::BuildTree() {
  QList<QTreeWidgetItem*> top;
  for (const AddNuclidesElementNode& node : FModel.Tree()) {
    auto* e = new QTreeWidgetItem(QStringList{node.Text});
    for (Nuclide* r : node.Nuclides) {
      auto* c = new QTreeWidgetItem(e, QStringList{r->AMass});
      c->setData(0, RecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(r)));
    }
    top << e;
  }
  FtvElements->addTopLevelItems(top);
}

void AddNuclidesDialog::PullSelection() {
  // Clears every flag first and then marks the selected rows. Rows at or past the model's count
  // are ignored, and a current row outside the list becomes -1.
  auto pull = [](QListWidget* w, AddNuclidesList& l) {
    for (auto& it : l.Items) it.Selected = false;
    for (const QModelIndex& i : w->selectionModel()->selectedIndexes())
      if (i.row() < l.Count()) l.Items[i.row()].Selected = true;
    l.Current = w->currentRow() < l.Count() ? w->currentRow() : -1;
  };
  pull(FlbAllRNuclides, FModel.AllList);
  pull(FlbRNucl, FModel.Chosen);
}

void AddNuclidesDialog::ShowList(QListWidget* w, const AddNuclidesList& l) {
  // Signals are blocked so the selection changes made here call no slots; callers run UpdateLabel
  // or UpdateButtons themselves afterwards.
  const QSignalBlocker block(w);
  w->setUpdatesEnabled(false);
  // Items are rebuilt only when the count changed; otherwise the existing items are relabelled in
  // place.
  if (w->count() != l.Count()) {
    w->clear();
    w->addItems(l.Names());
  }
  QAbstractItemModel* m = w->model();
  for (int i = 0; i < l.Count(); ++i) {
    QListWidgetItem* it = w->item(i);
    if (it->text() != l.Items[i].Name) it->setText(l.Items[i].Name);
    it->setData(RecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(l.Items[i].Rec)));
  }
  // The selection in runs, so that a long list changes it in one step.
  QItemSelection sel;
  // Example: with rows 2, 3, 4 and 7 selected, the loop adds the ranges 2..4 and 7..7 and skips
  // from row 4 straight on.
  for (int i = 0; i < l.Count(); ++i) {
    if (!l.Items[i].Selected) continue;
    int j = i;
    while (j + 1 < l.Count() && l.Items[j + 1].Selected) ++j;
    sel.select(m->index(i, 0), m->index(j, 0));
    i = j;
  }
  // NoUpdate moves the current row without touching the selection. ClearAndSelect then replaces
  // the whole selection in one step.
  w->selectionModel()->setCurrentIndex(l.Current >= 0 ? m->index(l.Current, 0) : QModelIndex(),
                                       QItemSelectionModel::NoUpdate);
  w->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
  if (l.Current >= 0) w->scrollToItem(w->item(l.Current));
  w->setUpdatesEnabled(true);
}

void AddNuclidesDialog::UpdateButtons() {
  FbbOK->setEnabled(FModel.OKEnabled());
  FbbDel->setEnabled(FModel.Chosen.Count() > 0);
  FsbUp->setEnabled(FModel.MoveEnabled());
  FsbDown->setEnabled(FModel.MoveEnabled());
  FbAddAll->setEnabled(FModel.AddAllEnabled(FpcRNuclides->currentWidget() == FtsElements ? apElements : apRNuclides));
}

void AddNuclidesDialog::UpdateLabel() {
  // The count of selected nuclides in the full list; the model decides the text and returns an
  // empty string when there is nothing to show.
  const QString text = AddNuclidesModel::SelectionLabelFor(FlbAllRNuclides->selectionModel()->selectedIndexes().size());
  FlSelected->setText(text);
  // An empty label would be an unnamed object for a screen reader.
  FlSelected->setVisible(!text.isEmpty());
}

bool AddNuclidesDialog::FindTyped(bool showMessage) {
  QString message;
  // pos is the row in the full list, or negative when nothing matches; message holds the model's
  // complaint.
  const int pos = FModel.FindTyped(FedFind->text(), &message);
  if (pos >= 0) {
    // Switches to the list page, because that page shows the selection.
    FpcRNuclides->setCurrentWidget(FtsRNuclides);
    // Pulls first so the chosen list's own selection survives the ShowList of the model.
    PullSelection();
    FModel.SelectOnly(pos);
    ShowList(FlbAllRNuclides, FModel.AllList);
    UpdateLabel();
    message.clear();
  } else if (!showMessage) {
    message.clear();  // no complaint while a name is being typed
  }
  FlFind->setText(message);
  FlFind->setVisible(!message.isEmpty());
  // True only when a nuclide was found and selected.
  return pos >= 0;
}

void AddNuclidesDialog::bAddClick() {
  PullSelection();
  // On the elements page only the first selected tree item counts. An element node passes -1 as
  // its child index.
  if (FpcRNuclides->currentWidget() == FtsElements) {
    const QList<QTreeWidgetItem*> sel = FtvElements->selectedItems();
    if (sel.isEmpty()) return;
    QTreeWidgetItem* it = sel.first();
    if (QTreeWidgetItem* parent = it->parent())
      FModel.AddFromTree(FtvElements->indexOfTopLevelItem(parent), parent->indexOfChild(it));
    else
      FModel.AddFromTree(FtvElements->indexOfTopLevelItem(it), -1);
  } else {
    FModel.AddFromList();
  }
  // Only the chosen list and the buttons are refreshed here.
  ShowList(FlbRNucl, FModel.Chosen);
  UpdateButtons();
}

void AddNuclidesDialog::bAddAllClick() {
  // Checked here as well, so a direct call while the button is disabled does nothing.
  if (!FModel.AddAllEnabled(FpcRNuclides->currentWidget() == FtsElements ? apElements : apRNuclides)) return;
  PullSelection();
  FModel.AddAll();
  ShowList(FlbAllRNuclides, FModel.AllList);
  ShowList(FlbRNucl, FModel.Chosen);
  UpdateButtons();
  UpdateLabel();
}

void AddNuclidesDialog::bbDelClick() {
  PullSelection();
  FModel.RemoveSelected();
  ShowList(FlbRNucl, FModel.Chosen);
  UpdateButtons();
}

void AddNuclidesDialog::sbUpClick() {
  PullSelection();
  // MoveUp reports whether anything moved, and the list is redrawn only then. Moving changes no
  // count, so the buttons stay as they are.
  if (FModel.MoveUp()) ShowList(FlbRNucl, FModel.Chosen);
}

void AddNuclidesDialog::sbDownClick() {
  PullSelection();
  if (FModel.MoveDown()) ShowList(FlbRNucl, FModel.Chosen);
}

void AddNuclidesDialog::SortBy(AddNuclidesSort s) {
  PullSelection();
  FModel.SetSort(s);
  // Keeps the menu's check mark right when SortBy is called without the menu.
  FSortActions[s]->setChecked(true);
  // Both lists are redrawn, and the selections pulled above follow their items into the new order.
  ShowList(FlbAllRNuclides, FModel.AllList);
  ShowList(FlbRNucl, FModel.Chosen);
  UpdateLabel();
}

bool ExecAddRNuclides(const AddNuclidesSource& source, std::vector<Nuclide*>& AList, QWidget* parent) {
  // Cleared first, so a cancelled dialog leaves AList empty.
  AList.clear();
  AddNuclidesDialog form(source, parent);
  // Modal to its window only, so that the help window opened by F1 stays usable.
  if (parent) form.setWindowModality(Qt::WindowModal);
  if (form.exec() != QDialog::Accepted) return false;
  // The records are copied out before form is destroyed at the end of the function.
  AList = form.ChosenRecords();
  return true;
}

}  // namespace kdv
