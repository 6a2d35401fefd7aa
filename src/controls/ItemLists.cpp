/*
 * TXJStrings keeps a vector of entries, each a text plus an item object created only on first
 * need, which holds an external variant, a caption, a value, a hint, a check state and enabled and
 * label flags. Structural edits are wrapped in Changing and Changed, which notify listeners and
 * the parent control unless a BeginUpdate count is open. Conversion to text, file saving and
 * loading, and the modal items editor all pass through TItemListEntry lists. TXJStringList adds
 * sorted insertion by binary search under a duplicates policy, and stable sorting.
 */
#include "controls/ItemLists.h"

#include "settings/Exceptions.h"
#include "settings/ItemListFile.h"
#include "settings/StringList.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>

TXJStrings::~TXJStrings() = default;

// Throws instead of clamping; every indexed accessor calls this first, so a bad index never
// reaches FItems.
void TXJStrings::CheckIndex(int i) const {
  if (i < 0 || i >= Count()) throw Exception(QStringLiteral("List index out of bounds (%1)").arg(i));
}

// While an update is open nothing is sent; BeginUpdate has already sent the one Changing for the
// whole batch.
void TXJStrings::Changing() {
  if (FUpdateCount > 0) return;
  NotifyChanging();
  if (FParentControl) FParentControl->StringsChanging();
}

// Every caption's ItemIndex is reset to its entry's position before anyone hears of the change,
// since inserts, deletes and swaps move entries.
void TXJStrings::Changed() {
  if (FUpdateCount > 0) return;
  SyncCaptionIndexes();
  if (FParentControl) FParentControl->StringsChanged();
  NotifyChange();
}

// A single item's change: the parent control gets its index, listeners get a plain change notice.
void TXJStrings::ItemChanged(int i) {
  if (FUpdateCount > 0) return;
  if (FParentControl) FParentControl->StringChanged(i);
  NotifyChange();
}

// Only the outermost BeginUpdate raises Changing and only the matching last EndUpdate raises
// Changed; two Begins then two Ends give one Changing and one Changed.
void TXJStrings::BeginUpdate() {
  if (FUpdateCount == 0) Changing();
  ++FUpdateCount;
}

void TXJStrings::EndUpdate() {
  // An unmatched EndUpdate is ignored, so the count never goes below zero.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) Changed();
}

void TXJStrings::SyncCaptionIndexes() {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i].Obj && FItems[i].Obj->ItemCaption) FItems[i].Obj->ItemCaption->ItemIndex = i;
}

QString TXJStrings::Strings(int i) const {
  CheckIndex(i);
  return FItems[i].Str;
}

// Equal text returns with no notification; otherwise the item's caption, if any, takes the new
// text too.
void TXJStrings::SetStrings(int i, const QString& s) {
  CheckIndex(i);
  if (FItems[i].Str == s) return;
  NotifyChanging();
  FItems[i].Str = s;
  if (auto* c = GetCaption(i)) c->SetText(s);
  ItemChanged(i);
}

QVariant TXJStrings::Objects(int i) const {
  CheckIndex(i);
  return FItems[i].Obj ? FItems[i].Obj->ExtObject : QVariant();
}

// Creates the item object on demand; no change notification is raised for an external object.
void TXJStrings::SetObjects(int i, const QVariant& o) {
  CheckIndex(i);
  EnsureObject(i).ExtObject = o;
}

void TXJStrings::InsertEntry(int i, const QString& s) {
  // Unlike CheckIndex this accepts Count(), which appends; the new entry has no item object.
  if (i < 0 || i > Count()) throw Exception(QStringLiteral("List index out of bounds (%1)").arg(i));
  Changing();
  FItems.insert(FItems.begin() + i, Entry{s, nullptr});
  Changed();
}

int TXJStrings::Add(const QString& s) {
  // Returns the new last index; descendants may override Add, as TXJStringList does.
  InsertEntry(Count(), s);
  return Count() - 1;
}

int TXJStrings::AddObject(const QString& s, const QVariant& o) {
  const int before = Count();
  const int i = Add(s);
  // Add may refuse without throwing (a sorted list ignoring duplicates returns the existing index
  // and does not grow), so the object is set only when the count grew, leaving an existing item's
  // object alone.
  if (i >= 0 && Count() > before) SetObjects(i, o);
  return i;
}

void TXJStrings::Insert(int i, const QString& s) { InsertEntry(i, s); }

void TXJStrings::Delete(int i) {
  CheckIndex(i);
  Changing();
  FItems.erase(FItems.begin() + i);
  Changed();
}

void TXJStrings::Clear() {
  // Clearing an empty list sends no notifications.
  if (FItems.empty()) return;
  Changing();
  FItems.clear();
  Changed();
}

void TXJStrings::Exchange(int i, int j) {
  CheckIndex(i);
  CheckIndex(j);
  Changing();
  // Whole entries are swapped, item objects included; i equal to j is allowed.
  std::swap(FItems[i], FItems[j]);
  Changed();
}

int TXJStrings::IndexOf(const QString& s) const {
  // Linear search for the first CompareText match; -1 when none matches.
  for (int i = 0; i < Count(); ++i)
    if (CompareText(FItems[i].Str, s) == 0) return i;
  return -1;
}

QStringList TXJStrings::Texts() const {
  QStringList l;
  for (const Entry& e : FItems) l << e.Str;
  return l;
}

// Every setter for objects, state, enabled and label goes through here, while the getters give
// defaults when no object exists yet.
TXJItemObject& TXJStrings::EnsureObject(int i) {
  CheckIndex(i);
  if (!FItems[i].Obj) FItems[i].Obj = std::make_unique<TXJItemObject>();
  return *FItems[i].Obj;
}

TXJItemObject* TXJStrings::GetItemObject(int i) const {
  CheckIndex(i);
  return FItems[i].Obj.get();
}

TXJExtCustomItemCaption* TXJStrings::GetCaption(int i) const {
  const TXJItemObject* o = GetItemObject(i);
  return o ? o->ItemCaption.get() : nullptr;
}

// A new caption starts with the item's text, left aligned and unwrapped; its handler captures the
// index given here and reports changes as item changes, while ItemIndex is refreshed on every
// call.
TXJExtCustomItemCaption* TXJStrings::CreateCaption(int i) {
  TXJItemObject& o = EnsureObject(i);
  if (!o.ItemCaption) {
    o.ItemCaption = std::make_unique<TXJExtCustomItemCaption>();
    o.ItemCaption->SetText(FItems[i].Str);
    o.ItemCaption->Alignment = haLeft;
    o.ItemCaption->WordWrap = false;
    o.ItemCaption->OnChange = [this, i] { ItemChanged(i); };
  }
  o.ItemCaption->ItemIndex = i;
  return o.ItemCaption.get();
}

void TXJStrings::ClearCaption(int i) {
  // Clearing only blanks the text and keeps the caption; FreeCaption removes it and reports the
  // item change.
  if (auto* c = GetCaption(i)) c->SetText(QString());
}

void TXJStrings::FreeCaption(int i) {
  if (TXJItemObject* o = GetItemObject(i); o && o->ItemCaption) {
    o->ItemCaption.reset();
    ItemChanged(i);
  }
}

TXJItemText* TXJStrings::GetValue(int i) const {
  const TXJItemObject* o = GetItemObject(i);
  return o ? o->Value.get() : nullptr;
}

TXJItemText* TXJStrings::CreateValue(int i) {
  TXJItemObject& o = EnsureObject(i);
  if (!o.Value) {
    o.Value = std::make_unique<TXJItemText>();
    o.Value->Alignment = haLeft;
    o.Value->WordWrap = false;
    o.Value->OnChange = [this, i] { ItemChanged(i); };
  }
  return o.Value.get();
}

void TXJStrings::ClearValue(int i) {
  if (auto* v = GetValue(i)) v->SetText(QString());
}

void TXJStrings::FreeValue(int i) {
  if (TXJItemObject* o = GetItemObject(i); o && o->Value) {
    o->Value.reset();
    ItemChanged(i);
  }
}

TXJItemHint* TXJStrings::GetHint(int i) const {
  const TXJItemObject* o = GetItemObject(i);
  return o ? o->Hint.get() : nullptr;
}

TXJItemHint* TXJStrings::CreateHint(int i) {
  TXJItemObject& o = EnsureObject(i);
  if (!o.Hint) o.Hint = std::make_unique<TXJItemHint>();
  return o.Hint.get();
}

void TXJStrings::ClearHint(int i) {
  if (auto* h = GetHint(i)) h->SetText(QString());
}

void TXJStrings::FreeHint(int i) {
  // Removing a hint raises no notification, unlike FreeCaption and FreeValue.
  if (TXJItemObject* o = GetItemObject(i)) o->Hint.reset();
}

TCheckBoxState TXJStrings::State(int i) const {
  const TXJItemObject* o = GetItemObject(i);
  return o ? o->State : cbUnchecked;
}

// Check states only take effect in an extended check list box; a label item never changes, and
// grayed needs AllowGrayedStates, otherwise the call is silently ignored.
void TXJStrings::SetState(int i, TCheckBoxState v) {
  CheckIndex(i);
  if (!FParentControl || !FParentControl->IsExtCheckListBox()) return;
  if (IsLabel(i) || State(i) == v) return;
  if (v == cbGrayed && !FParentControl->AllowGrayedStates()) return;
  EnsureObject(i).State = v;
  ItemChanged(i);
}

bool TXJStrings::Enabled(int i) const {
  // With no item object an item is enabled, not a label, and unchecked.
  const TXJItemObject* o = GetItemObject(i);
  return o ? o->Enabled : true;
}

void TXJStrings::SetEnabled(int i, bool v) {
  if (Enabled(i) == v) return;
  EnsureObject(i).Enabled = v;
  ItemChanged(i);
}

bool TXJStrings::IsLabel(int i) const {
  const TXJItemObject* o = GetItemObject(i);
  return o ? o->IsLabel : false;
}

void TXJStrings::SetIsLabel(int i, bool v) {
  if (IsLabel(i) == v) return;
  EnsureObject(i).IsLabel = v;
  ItemChanged(i);
}

namespace {
// Copies a formatted text without taking over its change handler.
template <typename T> void CopyCaption(T& dst, const T& src) {
  // The destination's handler, and for captions its ItemIndex, survive the copy assignment, so the
  // copy still reports to this list at this list's position; Update then applies the copied
  // settings.
  auto keep = dst.OnChange;
  const int index = [&] {
    if constexpr (std::is_same_v<T, TXJExtCustomItemCaption>) return dst.ItemIndex;
    else return 0;
  }();
  dst = src;
  dst.OnChange = keep;
  if constexpr (std::is_same_v<T, TXJExtCustomItemCaption>) dst.ItemIndex = index;
  dst.Update();
}
}  // namespace

void TXJStrings::Assign(const TXJStrings& Source) {
  // Self-assignment would clear the source before reading it.
  if (&Source == this) return;
  // One Changing and one Changed pair covers the whole rebuild.
  BeginUpdate();
  FItems.clear();
  for (int i = 0; i < Source.Count(); ++i) {
    FItems.push_back(Entry{Source.FItems[i].Str, nullptr});
    const TXJItemObject* so = Source.FItems[i].Obj.get();
    // Only the external object, caption, value and hint are copied; the new item object's other
    // fields start at their defaults.
    if (!so) continue;
    // An invalid variant is skipped, so no item object is created for it.
    if (so->ExtObject.isValid()) SetObjects(i, so->ExtObject);
    if (so->ItemCaption) CopyCaption(*CreateCaption(i), *so->ItemCaption);
    if (so->Value) CopyCaption(*CreateValue(i), *so->Value);
    if (so->Hint) CopyCaption(*CreateHint(i), *so->Hint);
  }
  EndUpdate();
}

std::vector<TItemListEntry> TXJStrings::Entries() const {
  std::vector<TItemListEntry> entries;
  for (int i = 0; i < Count(); ++i) {
    TItemListEntry e;
    e.Text = FItems[i].Str;
    // HasValue and HasHint tell an empty value or hint apart from none at all.
    if (const TXJItemText* v = GetValue(i)) {
      e.HasValue = true;
      e.Value = v->Text();
    }
    if (const TXJItemHint* h = GetHint(i)) {
      e.HasHint = true;
      e.Hint = h->Text();
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

QString TXJStrings::ConvToStr(const QString& ADelim) const { return ItemListToText(Entries(), ADelim); }

void TXJStrings::SaveToFile(const QString& AFileName, const QString& ADelim, bool AppendIfExists) {
  SaveItemListFile(AFileName, Entries(), ADelim, AppendIfExists);
}

namespace {
// Clears and refills in one update through the virtual Add, so a sorted list keeps its order and
// applies its duplicates policy.
void TakeEntries(TXJStrings& list, const std::vector<TItemListEntry>& entries) {
  list.BeginUpdate();
  list.Clear();
  for (const TItemListEntry& e : entries) {
    const int before = list.Count();
    int i = -1;
    try {
      i = list.Add(e.Text);
    } catch (const Exception&) {
      // A list whose policy is dupError throws here; that entry is skipped.
      continue;  // refused (duplicates raise)
    }
    // Under dupIgnore Add returns the existing index without growing; the value and hint are then
    // not applied to the existing item.
    if (i < 0 || list.Count() == before) continue;  // refused (duplicates ignored)
    if (e.HasValue) list.CreateValue(i)->SetText(e.Value);
    if (e.HasHint) list.CreateHint(i)->SetText(e.Hint);
  }
  list.EndUpdate();
}
}  // namespace

void TXJStrings::LoadFromFile(const QString& FileName) {
  std::vector<TItemListEntry> entries;
  // When the file cannot be loaded the list is left unchanged.
  if (!LoadItemListFile(FileName, entries)) return;
  TakeEntries(*this, entries);
}

namespace {
// Tab and Return belong to the text; Ctrl+Return is OK from the keyboard.
class TItemsEditorText : public QPlainTextEdit {
 public:
  explicit TItemsEditorText(QDialog* dlg) : QPlainTextEdit(dlg), FDialog(dlg) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Ctrl+Return or Ctrl+Enter accepts the dialog; plain Return still inserts a line break.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
      FDialog->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }

 private:
  QDialog* FDialog;
};
}  // namespace

// Shows the items as text and, only on OK, replaces all items with the parsed text; Cancel leaves
// the list untouched and returns false.
bool TXJStrings::Dialog(QWidget* parent) {
  QDialog dlg(parent);
  dlg.setWindowTitle(QStringLiteral("Items editor"));
  auto* layout = new QVBoxLayout(&dlg);
  auto* label = new QLabel(
      QStringLiteral("One item per line: text, then a tab and the value, then a tab and the hint. Ctrl+Enter: OK."), &dlg);
  label->setWordWrap(true);
  auto* edit = new TItemsEditorText(&dlg);
  edit->setObjectName(QStringLiteral("ItemsEditorText"));
  edit->setAccessibleName(QStringLiteral("Items"));
  // Tab must type a tab character, since it separates text, value and hint.
  edit->setTabChangesFocus(false);
  // No wrapping, so each visible line is one item.
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setPlainText(ConvToStr());
  label->setBuddy(edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);

  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(buttons);
  dlg.resize(420, 300);
  if (dlg.exec() != QDialog::Accepted) return false;
  TakeEntries(*this, ItemListFromText(edit->toPlainText()));
  return true;
}

// ---------------------------------------------------------------- free-standing list

bool TXJStringList::Find(const QString& S, int& Index) const {
  // Assumes the list is sorted by CompareText; Index ends at the insertion point, e.g. searching b
  // in [a, c] gives mid 0 (lo 1), then mid 1 (hi 0), so Index 1.
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = CompareText(FItems[mid].Str, S);
    if (c < 0) {
      lo = mid + 1;
    } else {
      // On a match the search goes on to the left; under dupAccept this finds the first of equal
      // items, e.g. b in [a, b, b, c] ends with Index 1.
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // Setting lo to mid while hi is mid - 1 ends the loop with Index on this match.
        if (Duplicates != dupAccept) lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}

int TXJStringList::Add(const QString& s) {
  // Unsorted lists append; a sorted list inserts at Find's position, and under dupAccept that is
  // before the equal items.
  if (!FSorted) return TXJStrings::Add(s);
  int i = 0;
  if (Find(s, i)) {
    // The existing index is returned without adding anything.
    if (Duplicates == dupIgnore) return i;
    if (Duplicates == dupError) throw Exception(QStringLiteral("String list does not allow duplicates"));
  }
  InsertEntry(i, s);
  return i;
}

void TXJStringList::Insert(int i, const QString& s) {
  // Inserting at a chosen index would break the sorted order.
  if (FSorted) throw Exception(QStringLiteral("Operation not allowed on sorted list"));
  TXJStrings::Insert(i, s);
}

void TXJStringList::SortBy(const std::function<bool(const Entry&, const Entry&)>& less) {
  // Fewer than two items send no notifications; stable sorting keeps equal items in their current
  // order.
  if (Count() < 2) return;
  Changing();
  std::stable_sort(FItems.begin(), FItems.end(), less);
  Changed();
}

void TXJStringList::Sort() {
  SortBy([](const Entry& a, const Entry& b) { return CompareText(a.Str, b.Str) < 0; });
}

void TXJStringList::CustomSort(const std::function<int(const TXJStringList&, int, int)>& Compare) {
  // Does nothing on a sorted list, with fewer than two items or with no comparer.
  if (FSorted || Count() < 2 || !Compare) return;
  // Sort a permutation, so that Compare sees the list as it stands.
  std::vector<int> order(Count());
  for (int i = 0; i < Count(); ++i) order[i] = i;
  // The comparison runs before Changing, on indexes into the unchanged list; only the reorder
  // itself sits between Changing and Changed.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(*this, a, b) < 0; });
  Changing();
  std::vector<Entry> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(std::move(FItems[i]));
  FItems = std::move(sorted);
  Changed();
}

void TXJStringList::SetSorted(bool v) {
  if (v == FSorted) return;
  // Turning sorting on sorts first; turning it off keeps the current order.
  if (v) Sort();
  FSorted = v;
}
