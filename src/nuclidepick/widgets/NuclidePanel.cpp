/*
 * Builds the nuclide selector panel. In independent mode it shows an element box and a mass-number
 * box; in full-list mode it shows one radionuclide box. Undo and redo buttons with history menus,
 * a context menu and an element-table popup complete it. All state lives in FSel, and the three
 * boxes read it through SelectorBoxModel objects. A user change on a box goes to FSel and then to
 * Sync. Sync resets the models whose FSel revision counters moved and sets the boxes, hints and
 * history menus back from FSel. FSyncing keeps Sync's own index changes from being taken as user
 * choices. ApplyLayout places the boxes from FWidths and the choice type.
 */
#include "nuclidepick/widgets/NuclidePanel.h"

#include "controls/Accessibility.h"
#include "text/widgets/ReportError.h"

#include "nuclidepick/widgets/AdvancedFilterDialog.h"
#include "nuclidepick/widgets/ElementPopupMenu.h"
#include "nuclidepick/widgets/FilterDialog.h"
#include "nuclidepick/widgets/SelectorBoxModel.h"
#include "nuclidepick/widgets/SetNuclideDialog.h"

#include <qdrawutil.h>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

namespace kdv {

// ---------------------------------------------------------------- history pictures

namespace {
// The selector is a group of controls inside its window, not a window.
QAccessibleInterface* PanelFactory(const QString&, QObject* o) {
  // Any object other than a NuclidePanel gets nullptr, so other factories or the default handle
  // it.
  if (auto* p = qobject_cast<NuclidePanel*>(o)) return new QAccessibleWidget(p, QAccessible::Grouping);
  return nullptr;
}

enum ArrowState { asNormal, asDisabled, asHot };

// Draws a 16×16 curved arrow. The redo picture is the undo picture mirrored by translating 16 px
// and scaling x by -1.
QPixmap ArrowPixmap(bool redo, ArrowState state) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (redo) {
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  const QColor body = state == asDisabled ? QColor(160, 160, 160)
                      : state == asHot    ? QColor(0, 110, 230)
                                          : QColor(0, 60, 160);
  // A white copy of the arc is drawn 1 px down and right before the grey arc, giving the embossed
  // look.
  if (state == asDisabled) {
    // Embossed like the platform's disabled pictures: highlight under grey.
    p.translate(1, 1);
    QPen light(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(light);
    QPainterPath arc;
    arc.moveTo(4, 7);
    arc.cubicTo(7, 3, 14, 4, 13, 11);
    p.drawPath(arc);
    p.translate(-1, -1);
  }
  QPainterPath arc;
  arc.moveTo(4, 7);
  arc.cubicTo(7, 3, 14, 4, 13, 11);
  p.setPen(QPen(body, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(arc);
  QPolygonF head;
  // A filled triangle at the arc's start (4,7) forms the arrow head.
  head << QPointF(1, 7) << QPointF(7, 2.5) << QPointF(7.5, 10);
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawPolygon(head);
  return pm;
}

QIcon MakeIcon(bool redo) {
  QIcon icon;
  icon.addPixmap(ArrowPixmap(redo, asNormal), QIcon::Normal);
  icon.addPixmap(ArrowPixmap(redo, asDisabled), QIcon::Disabled);
  // The hot picture is stored as QIcon::Active, the mode tool buttons use under the mouse.
  icon.addPixmap(ArrowPixmap(redo, asHot), QIcon::Active);
  return icon;
}
}  // namespace

QIcon RNXUndoIcon() {
  // Built on first call and reused afterwards.
  static const QIcon icon = MakeIcon(false);
  return icon;
}

QIcon RNXRedoIcon() {
  static const QIcon icon = MakeIcon(true);
  return icon;
}

// ---------------------------------------------------------------- panel

NuclidePanel::NuclidePanel(QWidget* parent, bool followIndex)
    : QFrame(parent), FColors(NuclideComboColors::Defaults()), FFollowIndex(followIndex) {
  // The static initializer installs the accessibility factory once, when the first panel is built.
  static const bool factory = (QAccessible::installFactory(PanelFactory), true);
  Q_UNUSED(factory);
  // FSel stays in update state until EndUpdate at the end of the constructor. While the update
  // count is not zero, SetChoiceType accepts changes even without menu options.
  FSel.BeginUpdate();
  setFrameStyle(QFrame::NoFrame);
  setAutoFillBackground(true);
  resize(213, 38);

  // Three models over the same FSel, one per box kind.
  FElementModel = new SelectorBoxModel(FSel, bkElement, this);
  FMassModel = new SelectorBoxModel(FSel, bkAMass, this);
  FRNXModel = new SelectorBoxModel(FSel, bkRNX, this);

  FHidePanel = new QWidget(this);
  FcbElement = new NuclideComboBox(bkElement, &FColors, this);
  FcbElement->setObjectName(QStringLiteral("cbElement"));
  FcbElement->setModel(FElementModel);
  FcbElement->Centered = true;
  FcbElement->setAccessibleName(QStringLiteral("Element"));
  FcbAMass = new NuclideComboBox(bkAMass, &FColors, this);
  FcbAMass->setObjectName(QStringLiteral("cbAMass"));
  FcbAMass->setModel(FMassModel);
  FcbAMass->Centered = true;
  FcbAMass->setAccessibleName(QStringLiteral("Mass number"));
  FcbRNX = new NuclideComboBox(bkRNX, &FColors, this);
  FcbRNX->setObjectName(QStringLiteral("cbRNX"));
  FcbRNX->setModel(FRNXModel);
  FcbRNX->setAccessibleName(QStringLiteral("Radionuclide"));

  // A change of a box's item, however it came (mouse, keys, wheel, a screen
  // reader, the program), is the user's choice; Sync's own moves are not.
  connect(FcbElement, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Index changes made by Sync itself are not choices.
    if (FSyncing) return;
    FSel.ElementChosen(i);
    Sync();
  });
  // Single-shot timer that gathers digits typed into the mass box into one choice.
  FMassTimer = new QTimer(this);
  FMassTimer->setSingleShot(true);
  connect(FMassTimer, &QTimer::timeout, this, &NuclidePanel::ChooseTypedMass);
  connect(FcbAMass, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (FSyncing) return;
    // While typing, each index change restarts the timer for MassTypingPause ms (700 by default).
    // Typing "2", "3" and "5" quickly thus leads to one AMassChosen, made by ChooseTypedMass.
    if (FMassTyping) {
      FMassTimer->start(MassTypingPause);
      return;
    }
    FSel.AMassChosen(i);
    Sync();
  });
  connect(FcbRNX, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (FSyncing) return;
    FSel.RNXChosen(i);
    Sync();
  });
  connect(FcbElement, &NuclideComboBox::closedUp, this, [this] {
    // Forwarded only when the owner set the hook.
    if (OnCloseUp_cbElement) OnCloseUp_cbElement();
  });
  connect(FcbAMass, &NuclideComboBox::closedUp, this, [this] {
    if (OnCloseUp_cbAMass) OnCloseUp_cbAMass();
  });
  connect(FcbRNX, &NuclideComboBox::closedUp, this, [this] {
    if (OnCloseUp_cbRNX) OnCloseUp_cbRNX();
  });
  for (NuclideComboBox* cb : {FcbElement, FcbAMass, FcbRNX}) {
    // The panel filters each box's events for Ctrl+click, keyboard shortcuts, mass typing and
    // mouse-move hints.
    cb->installEventFilter(this);
    connect(cb, &QWidget::customContextMenuRequested, this,
            [this, cb](const QPoint& pos) { ShowContextMenu(cb, pos); });
  }

  // The toolbar: undo and redo, each with its history menu.
  FtbRNX = new QWidget(this);
  FtbRNX->setObjectName(QStringLiteral("tbRNX"));
  FpmUndo = new QMenu(this);
  FpmRedo = new QMenu(this);
  FtbUndo = new QToolButton(FtbRNX);
  FtbRedo = new QToolButton(FtbRNX);
  for (QToolButton* b : {FtbUndo, FtbRedo}) {
    b->setAutoRaise(true);
    b->setPopupMode(QToolButton::MenuButtonPopup);
    b->setIconSize(QSize(16, 16));
    // Disabled until SyncHistory finds entries.
    b->setEnabled(false);
    b->setFocusPolicy(Qt::TabFocus);
    b->setMouseTracking(true);
    b->installEventFilter(this);
  }
  FtbUndo->setObjectName(QStringLiteral("tbUndo"));
  FtbRedo->setObjectName(QStringLiteral("tbRedo"));
  FtbUndo->setIcon(RNXUndoIcon());
  FtbRedo->setIcon(RNXRedoIcon());
  FtbUndo->setMenu(FpmUndo);
  FtbRedo->setMenu(FpmRedo);
  FtbUndo->setGeometry(0, 0, 32, 22);
  FtbRedo->setGeometry(32, 0, 32, 22);
  // The button part steps by index 0. The history menu entries pass their own positions.
  connect(FtbUndo, &QToolButton::clicked, this, [this] { Undo(0); });
  connect(FtbRedo, &QToolButton::clicked, this, [this] { Redo(0); });
  // Hints are registered as pointers to member hint objects. The destructor unregisters them
  // before the members go.
  HintManager::Instance().SetHint(FtbUndo, &FUndoHint);
  HintManager::Instance().SetHint(FtbRedo, &FRedoHint);
  HintManager::Instance().SetHint(FcbElement, &FElementHint);

  // The context menu: every entry made once, shown as the options say.
  FpmRNX = new QMenu(this);
  FChoiceGroup = new QActionGroup(this);
  FSortGroup = new QActionGroup(this);
  // Separators are stored too, so FMenuActions is indexed by entry number. Entries up to
  // pmeFullList form the exclusive mode group, the sort entries form the sort group, and the rest
  // are plain commands.
  for (int i = 0; i < PanelMenuEntryCount; ++i) {
    QAction* a = PanelMenuEntryIsSeparator(i) ? FpmRNX->addSeparator() : FpmRNX->addAction(QString());
    FMenuActions[i] = a;
    if (PanelMenuEntryIsSeparator(i)) continue;
    if (i <= pmeFullList) {
      a->setCheckable(true);
      FChoiceGroup->addAction(a);
    } else if (i >= pmeSortSymbol && i <= pmeSortMass) {
      a->setCheckable(true);
      FSortGroup->addAction(a);
    }
    connect(a, &QAction::triggered, this, [this, i] { MenuTriggered(i); });
  }
  // Captions come from PanelMenuCaption in FSel's language and are set again on each language
  // change.
  RecaptionMenu();

  FpmElements = new ElementPopupMenu(this);
  FpmElements->OnChoiceElement = [this](ChemicalElement el) { SetElement(el); };

  // FSel's events go to the owner's hooks. A filter change first brings the boxes in line through
  // Sync.
  FSel.OnRNXChanged = [this](NuclideId* r) {
    if (OnRNXChanged) OnRNXChanged(r);
  };
  FSel.OnFilterChanged = [this] {
    Sync();
    if (OnFilterChanged) OnFilterChanged();
  };
  FSel.OnFilterListsChanged = [this] {
    if (OnFilterListsChanged) OnFilterListsChanged();
  };
  FSel.OnElementSetChanged = [this](const ElementMask& set) {
    // Only the elements in the new set stay enabled in the element table, under the custom enable
    // type.
    FpmElements->ElementEnabled().SetElementSet(set);
    FpmElements->ElementEnabled().SetEnableElementType(eeCustom);
  };
  FWidths.OnChange = [this] { ApplyLayout(); };

  if (FFollowIndex)
    NuclideIndex::AddRNXControl(
        this,
        [this] {
          // When the nuclide index loads or unloads, FSel is told first and the boxes follow.
          FSel.IndexLoaded();
          Sync();
        },
        [this] {
          FSel.IndexUnloading();
          Sync();
        });

  ApplyLayout();
  ApplyMenu();
  // Update state ends before the first Sync, so the boxes fill from the final setup.
  FSel.EndUpdate();
  Sync();
  // The filter dialogs open by default; an owner may set its own hooks.
  OnExecFilterDialog = [this](bool elem, bool rnx) { EditFilterDlg(Filter(), elem, rnx, this); };
  OnExecAdvFilterDialog = [this] { EditAdvFilterDlg(Filter().Advanced(), this, this); };
}

NuclidePanel::~NuclidePanel() {
  if (FFollowIndex) NuclideIndex::RemoveRNXControl(this);
  // Cleared so that FSel, while its members are torn down, cannot call back into lambdas of this
  // panel.
  FSel.OnRNXChanged = nullptr;
  FSel.OnFilterChanged = nullptr;
  FSel.OnFilterListsChanged = nullptr;
  FSel.OnElementSetChanged = nullptr;
  HintManager& m = HintManager::Instance();
  m.SetHint(FtbUndo, nullptr);
  m.SetHint(FtbRedo, nullptr);
  m.SetHint(FcbElement, nullptr);
  // The boxes read the selector through their models: they go first.
  delete FcbElement;
  delete FcbAMass;
  delete FcbRNX;
}

// Brings the boxes, buttons and menus in line with the selector.
void NuclidePanel::Sync() {
  // Re-entry guard: model resets and menu changes can come back here.
  if (FSyncing) return;
  FSyncing = true;
  // Models are reset only when FSel's revision moved. SetLanguage sets FSeenItems to -1 to force a
  // reset.
  if (FSeenItems != FSel.ItemsRevision()) {
    FSeenItems = FSel.ItemsRevision();
    FElementModel->Reset();
    FRNXModel->Reset();
  }
  if (FSeenMass != FSel.MassRevision()) {
    FSeenMass = FSel.MassRevision();
    FMassModel->Reset();
  }
  // Blocking the boxes' signals keeps these index changes from reaching the currentIndexChanged
  // handlers.
  const QSignalBlocker b1(FcbElement), b2(FcbAMass), b3(FcbRNX);
  FcbElement->setCurrentIndex(FSel.ElementIndex());
  FcbAMass->setCurrentIndex(FSel.MassIndex());
  FcbRNX->setCurrentIndex(FSel.FullIndex());
  // Elements at or past _NoRNXElement get no hint text.
  FElementHint.SetText(FSel.Element() < _NoRNXElement ? ElementName(FSel.Element(), FSel.Language()) : QString());
  if (FpmElements->Element() != FSel.Element()) FpmElements->SetElement(FSel.Element());
  if (FSeenHistory != FSel.HistoryRevision()) {
    FSeenHistory = FSel.HistoryRevision();
    SyncHistory();
  }
  FSyncing = false;
}

int NuclidePanel::MassTypingPause = 700;

// Runs on the timer's timeout, with the timer already stopped, or from the filter with the timer
// still active. Example: a timeout with the box at index 5 and FSel at 3 leads to AMassChosen(5).
// A timeout with both at 3 changes nothing.
void NuclidePanel::ChooseTypedMass() {
  FMassTyping = false;
  if (!FMassTimer->isActive() && FcbAMass->currentIndex() == FSel.MassIndex()) return;
  FMassTimer->stop();
  FSel.AMassChosen(FcbAMass->currentIndex());
  Sync();
}

void NuclidePanel::SyncHistory() {
  auto fill = [this](QMenu* menu, const std::deque<HistoryEntry>& list, bool undo) {
    menu->clear();
    // Each menu entry captures its position k and whether it is an undo or a redo entry.
    for (int k = 0; k < static_cast<int>(list.size()); ++k) {
      QAction* a = menu->addAction(list[k].Name);
      a->setEnabled(list[k].Enabled);
      connect(a, &QAction::triggered, this, [this, k, undo] { undo ? Undo(k) : Redo(k); });
    }
  };
  fill(FpmUndo, FSel.UndoList(), true);
  fill(FpmRedo, FSel.RedoList(), false);
  // A button is enabled only while its list has entries.
  FtbUndo->setEnabled(!FSel.UndoList().empty());
  FtbRedo->setEnabled(!FSel.RedoList().empty());
  FUndoHint.SetText(FSel.UndoHint());
  FRedoHint.SetText(FSel.RedoHint());
  // Named by the first line of the hint; the standard text while there is none.
  FtbUndo->setAccessibleName(FSel.UndoHint().isEmpty() ? QString::fromLatin1(UndoHintText)
                                                       : FSel.UndoHint().section('\n', 0, 0));
  FtbRedo->setAccessibleName(FSel.RedoHint().isEmpty() ? QString::fromLatin1(RedoHintText)
                                                       : FSel.RedoHint().section('\n', 0, 0));
}

void NuclidePanel::ApplyLayout() {
  // Skipped only at nested update levels. At level 1, as in the constructor, the layout still
  // runs.
  if (FSel.UpdateCount() > 1) return;
  const WidthsAndShifts& w = FWidths;
  // All boxes and the toolbar are 22 px high.
  const int h = 22;
  FcbElement->setGeometry(w.IndentLeft(), w.IndentTop(), w.WidthElement(), h);
  FcbElement->DropDownWidth = w.WidthElementDropDown();
  // The blank panel covers the gap between the element box and the width of its wider drop-down
  // list, where the mass box sits after ShiftAMass. It is lowered so the boxes stay on top.
  FHidePanel->setGeometry(w.IndentLeft() + w.WidthElement(), w.IndentTop(),
                          std::max(0, w.WidthElementDropDown() - w.WidthElement()), h);
  FHidePanel->lower();
  FcbAMass->setGeometry(w.IndentLeft() + w.WidthElement() + w.ShiftAMass(), w.IndentTop(), w.WidthAMass(), h);
  // The radionuclide box takes the element box's place. Only one of the two groups shows,
  // depending on the mode.
  FcbRNX->setGeometry(w.IndentLeft(), w.IndentTop(), w.WidthRNuclide(), h);
  FtbRNX->setGeometry(w.IndentLeft() + w.WidthElementDropDown() + w.ShiftToolbar(), w.IndentTop(), w.WidthToolbar(), h);
  const bool independent = FSel.ChoiceType() == ctIndependent;
  FcbElement->setVisible(independent);
  FcbAMass->setVisible(independent);
  FHidePanel->setVisible(independent);
  FcbRNX->setVisible(!independent);
  FtbRNX->setVisible(FSel.ShowUndoRedoButtons());
}

void NuclidePanel::RecaptionMenu() {
  for (int i = 0; i < PanelMenuEntryCount; ++i)
    if (!PanelMenuEntryIsSeparator(i)) FMenuActions[i]->setText(PanelMenuCaption(i, FSel.Language()));
}

void NuclidePanel::ApplyMenu() {
  const NuclideChoiceType c = FSel.ChoiceType();
  for (int i = 0; i < PanelMenuEntryCount; ++i)
    FMenuActions[i]->setVisible(PanelMenuEntryVisible(i, FPopupMenuOptions, c));
  FMenuActions[c == ctIndependent ? pmeIndependent : pmeFullList]->setChecked(true);
  // The checked sort entry follows the mode.
  const NuclideSortType sort = c == ctFullList ? FSel.RNXSortType() : FSel.ElementsSortType();
  for (int i = pmeSortSymbol; i <= pmeSortMass; ++i)
    if (PanelMenuSortType(i) == sort) FMenuActions[i]->setChecked(true);
  // With no options set, the boxes offer no context menu at all.
  const Qt::ContextMenuPolicy policy = FPopupMenuOptions ? Qt::CustomContextMenu : Qt::NoContextMenu;
  for (NuclideComboBox* cb : {FcbElement, FcbAMass, FcbRNX}) cb->setContextMenuPolicy(policy);
}

void NuclidePanel::ShowContextMenu(QWidget* box, const QPoint& pos) {
  if (!FPopupMenuOptions) return;
  // Menu checks are refreshed first, in case the mode or sort changed from code.
  ApplyMenu();
  FpmRNX->popup(box->mapToGlobal(pos));
}

void NuclidePanel::MenuTriggered(int entry) {
  switch (entry) {
    case pmeIndependent:
      SetChoiceType(ctIndependent);
      break;
    case pmeFullList:
      SetChoiceType(ctFullList);
      break;
    case pmeSortSymbol:
    case pmeSortName:
    case pmeSortPeriodic:
    case pmeSortMass:
      // In full-list mode the sort entries sort radionuclides; in independent mode they sort
      // elements.
      if (FSel.ChoiceType() == ctFullList)
        SetRNXSortType(PanelMenuSortType(entry));
      else
        SetElementsSortType(PanelMenuSortType(entry));
      break;
    case pmeFilter:
      ExecFilterDialog();
      break;
    case pmeElementFilter:
      ExecElementFilterDialog();
      break;
    case pmeRNXFilter:
      ExecRNXFilterDialog();
      break;
    case pmeAdvancedFilter:
      ExecAdvFilterDialog();
      break;
    case pmeLoadElList:
      ExecLoadElListDialog();
      break;
    case pmeLoadRNXList:
      ExecLoadRNXListDialog();
      break;
    default:
      break;
  }
  // Any entry may have changed the mode or sort, so the checks are redrawn.
  ApplyMenu();
}

bool NuclidePanel::eventFilter(QObject* o, QEvent* e) {
  if (o == FcbElement && AllowElementPopupMenu) {
    // Ctrl+click opens the element table instead of the list. Returning true swallows the press.
    if (e->type() == QEvent::MouseButtonPress && (static_cast<QMouseEvent*>(e)->modifiers() & Qt::ControlModifier)) {
      DropDown_pmElements();
      return true;
    }
    // Without a mouse: Ctrl+Space opens the table.
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Space && (k->modifiers() & Qt::ControlModifier)) {
        DropDown_pmElements();
        return true;
      }
    }
  }
  if (o == FcbAMass) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // A printable character without Ctrl or Alt counts as typing a mass number.
      const bool text = !k->text().isEmpty() && k->text()[0].isPrint() &&
                        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
      // Any other key ends the typing and commits it at once.
      if (text) FMassTyping = true;
      else if (FMassTyping || FMassTimer->isActive()) ChooseTypedMass();
    } else if (e->type() == QEvent::FocusOut && (FMassTyping || FMassTimer->isActive())) {
      // Leaving the box commits a pending typed mass.
      ChooseTypedMass();
    } else if (e->type() == QEvent::MouseButtonPress) {
      // A mouse press ends typing mode, so a choice clicked in the list goes to FSel directly.
      FMassTyping = false;
    }
  }
  // The context menu without a mouse: the menu key or Shift+F10.
  if ((o == FcbElement || o == FcbAMass || o == FcbRNX) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Menu || (k->key() == Qt::Key_F10 && (k->modifiers() & Qt::ShiftModifier))) {
      auto* w = static_cast<QWidget*>(o);
      // The menu opens at the centre of the box.
      ShowContextMenu(w, QPoint(w->width() / 2, w->height() / 2));
      return true;
    }
  }
  // The history menus without a mouse: Alt+Down or F4 on a history button.
  if ((o == FtbUndo || o == FtbRedo) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)) || k->key() == Qt::Key_F4) {
      // Opens the history menu of the button that has focus.
      static_cast<QToolButton*>(o)->showMenu();
      return true;
    }
  }
  if (e->type() == QEvent::MouseMove && o->isWidgetType()) {
    auto* w = static_cast<QWidget*>(o);
    // Mouse moves over any watched widget feed the hint manager with the global position. The
    // event is not swallowed.
    HintManager::Instance().HintMouseMessage(w, static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
  }
  return QFrame::eventFilter(o, e);
}

void NuclidePanel::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter p(this);
  // Outer bevel lowered, inner bevel raised.
  qDrawShadePanel(&p, rect(), palette(), true, 1);
  // The inner bevel sits 1 px inside the outer one.
  qDrawShadePanel(&p, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
}

// ---------------------------------------------------------------- properties

void NuclidePanel::SetElement(ChemicalElement v) {
  // Each setter changes FSel and then brings the controls in line through Sync.
  FSel.SetElement(v);
  Sync();
}

void NuclidePanel::SetAMass(const QString& v) {
  FSel.SetAMass(v);
  Sync();
}

void NuclidePanel::SetRNXname(const QString& v) {
  FSel.SetRNXname(v);
  Sync();
}

void NuclidePanel::SetElementAndAMass(ChemicalElement AElement, const QString& AAMass) {
  FSel.SetElementAndAMass(AElement, AAMass);
  Sync();
}

void NuclidePanel::SetChoiceType(NuclideChoiceType v) {
  if (v == FSel.ChoiceType()) return;
  // Without a context menu the mode stays as configured.
  if (!FPopupMenuOptions && FSel.UpdateCount() == 0) return;
  // The layout and menu follow the mode, because boxes are shown or hidden per mode.
  FSel.SetChoiceType(v);
  ApplyLayout();
  ApplyMenu();
}

void NuclidePanel::SetLanguage(LanguageId v) {
  FSel.SetLanguage(v);
  FpmElements->SetLanguage(v);
  RecaptionMenu();
  // Forces Sync to reset the element and radionuclide models, even if the items revision did not
  // move.
  FSeenItems = -1;
  Sync();
}

void NuclidePanel::SetRNXSortType(NuclideSortType v) {
  // The menu is refreshed before Sync, so the checked sort entry matches the new order.
  FSel.SetRNXSortType(v);
  ApplyMenu();
  Sync();
}

void NuclidePanel::SetElementsSortType(ElementsSortOrder v) {
  FSel.SetElementsSortType(v);
  ApplyMenu();
  Sync();
}

void NuclidePanel::SetMaxUndoListCount(int v) {
  FSel.SetMaxUndoListCount(v);
  Sync();
}

void NuclidePanel::SetShowUndoRedoButtons(bool v) {
  FSel.SetShowUndoRedoButtons(v);
  // Only the toolbar's visibility changes, so the layout is applied again.
  ApplyLayout();
}

void NuclidePanel::SetStandartUndoRedoHint(bool v) {
  FSel.SetStandartUndoRedoHint(v);
  Sync();
}

void NuclidePanel::SetPopupMenuOptions(PanelMenuOptions v) {
  // Bits outside AllPopupMenuOptions are dropped.
  FPopupMenuOptions = v & AllPopupMenuOptions;
  ApplyMenu();
}

ElementGroupList& NuclidePanel::ElementGroups() { return FpmElements->ElementGroups(); }

void NuclidePanel::SetPathToRNXFile(const QString& v) {
  // The same path does not load again. An empty path is only stored.
  if (v == FPathToRNXFile) return;
  FPathToRNXFile = v;
  if (!v.isEmpty()) NuclideIndex::LoadFromFile(v);
}

void NuclidePanel::SetComboColors(const NuclideComboColors& c) {
  // The boxes and their delegates hold a pointer to FColors, so after this copy each box only
  // needs ApplyColors for its palette.
  FColors = c;
  for (NuclideComboBox* cb : {FcbElement, FcbAMass, FcbRNX}) cb->ApplyColors();
}

void NuclidePanel::SetComboBoxCursor(const QCursor& c) {
  FComboBoxCursor = c;
  for (NuclideComboBox* cb : {FcbElement, FcbAMass, FcbRNX}) cb->setCursor(c);
}

void NuclidePanel::SetToolButtonCursor(const QCursor& c) {
  FToolButtonCursor = c;
  FtbUndo->setCursor(c);
  FtbRedo->setCursor(c);
}

void NuclidePanel::Assign(const NuclidePanel& v) {
  // Everything is copied inside one update of FSel. Layout, menu and boxes are then redone once,
  // after EndUpdate.
  FSel.BeginUpdate();
  setFrameStyle(v.frameStyle());
  setPalette(v.palette());
  setFont(v.font());
  resize(v.size());
  FPopupMenuOptions = v.FPopupMenuOptions;
  AllowElementPopupMenu = v.AllowElementPopupMenu;
  FSel.SetChoiceType(v.ChoiceType());
  FSel.SetLanguage(v.Language());
  FSel.SetRNXSortType(v.RNXSortType());
  FSel.SetElementsSortType(v.ElementsSortType());
  FSel.Filter().Assign(v.Filter());
  FSel.SetElement(v.Element());
  FSel.SetAMass(v.AMass());
  FSel.SetShowUndoRedoButtons(v.ShowUndoRedoButtons());
  FSel.SetStandartUndoRedoHint(v.StandartUndoRedoHint());
  FWidths.Assign(v.FWidths);
  FpmElements->SetLanguage(v.Language());
  SetComboColors(v.FColors);
  SetComboBoxCursor(v.FComboBoxCursor);
  SetToolButtonCursor(v.FToolButtonCursor);
  RecaptionMenu();
  FSel.EndUpdate();
  ApplyLayout();
  ApplyMenu();
  Sync();
}

// ---------------------------------------------------------------- operations

void NuclidePanel::Undo(int k) {
  FSel.Undo(k);
  Sync();
}

void NuclidePanel::Redo(int k) {
  FSel.Redo(k);
  Sync();
}

bool NuclidePanel::LoadListFile(bool elements, const QString& path, QString& error) {
  const bool ok =
      elements ? FSel.Filter().LoadElementListFile(path, error) : FSel.Filter().LoadRNXListFile(path, error);
  // Sync runs even when loading failed.
  Sync();
  return ok;
}

bool NuclidePanel::LoadElementList(const QString& path, QString& error) { return LoadListFile(true, path, error); }
bool NuclidePanel::LoadRNXList(const QString& path, QString& error) { return LoadListFile(false, path, error); }

void NuclidePanel::ExecLoadDialog(bool elements) {
  const QString title = elements ? FSel.Filter().LoadElementListTitle() : FSel.Filter().LoadRNXListTitle();
  QFileDialog dlg(this, title, QString(), QStringLiteral("Text files (*.txt)"));
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setDefaultSuffix(QStringLiteral("txt"));
  dlg.setObjectName(QStringLiteral("LoadListDialog"));
  // Cancel or no selected file leaves everything as it was.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  QString error;
  // A load error goes to the user through ReportError.
  if (!LoadListFile(elements, dlg.selectedFiles().first(), error))
    ReportError(this, error);
}

void NuclidePanel::ExecLoadElListDialog() { ExecLoadDialog(true); }
void NuclidePanel::ExecLoadRNXListDialog() { ExecLoadDialog(false); }

bool NuclidePanel::EditRNX() {
  // Without a loaded index there is nothing to choose, so it returns false at once.
  if (!NuclideIndex::HasItems()) return false;
  SetNuclideDialog dlg(*this, this);
  if (dlg.exec() != QDialog::Accepted) return false;
  const QString before = RNXname();
  dlg.Apply();
  // True only when the dialog really changed the radionuclide name.
  return RNXname() != before;
}

static QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QRect NuclidePanel::GetRect_cbElement() const {
  QRect r = GlobalRect(FcbElement);
  if (FcbElement->PopupVisible()) {
    // With the list open, the rectangle grows by up to 12 rows (the boxes' maxVisibleItems) plus 2
    // px. Example: 30 elements with 17-px rows give 22 + 12·17 + 2 = 228.
    const int lines = std::min(FSel.ElCount(), 12);
    const int itemHeight = FcbElement->view()->sizeHintForRow(0);
    // sizeHintForRow can return -1 for an empty list, hence the max with 0.
    r.setHeight(r.height() + lines * std::max(0, itemHeight) + 2);
  }
  return r;
}

QRect NuclidePanel::GetRect_cbAMass() const { return GlobalRect(FcbAMass); }
QRect NuclidePanel::GetRect_cbRNX() const { return GlobalRect(FcbRNX); }

void NuclidePanel::DropDown_cbElement(bool down) { down ? FcbElement->showPopup() : FcbElement->hidePopup(); }
void NuclidePanel::DropDown_cbAMass(bool down) { down ? FcbAMass->showPopup() : FcbAMass->hidePopup(); }
void NuclidePanel::DropDown_cbRNX(bool down) { down ? FcbRNX->showPopup() : FcbRNX->hidePopup(); }

void NuclidePanel::DropDown_pmElements() {
  // The table opens at the element box's bottom-left corner, with the current element marked.
  FpmElements->SetElement(FSel.Element());
  FpmElements->Table()->setFont(font());
  const QPoint p = FcbElement->mapToGlobal(QPoint(0, FcbElement->height()));
  FpmElements->Popup(p.x(), p.y());
}

void NuclidePanel::FullElementsList(QStringList& list) const {
  list.clear();
  // Symbols are listed in FSel's current element order.
  for (ChemicalElement e : FSel.ElementItems()) list << ElementSymbol(e);
}

}  // namespace kdv
