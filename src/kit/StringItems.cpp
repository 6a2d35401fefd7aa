/*
 * Stores the items of a list control: each entry is a string plus an ItemObject, made only when
 * first needed, holding an attached value, caption, value caption, hint, check state and enabled
 * and label flags. Every structural edit runs between Changing and Changed, which notify the
 * parent control and the subclass hooks; BeginUpdate and EndUpdate nest and fold a batch into one
 * pair. Captions and values report their edits through OnChange into ItemChanged. Items also go to
 * and from text as ItemListEntry records, for file loading and saving and for the editor dialog.
 */
#include "kit/StringItems.h"

#include "settings/Exceptions.h"
#include "settings/ItemListFile.h"
#include "settings/PlainText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>

namespace kdv {

StringItems::~StringItems() = default;

void StringItems::CheckIndex(int i) const {
  if (i < 0 || i >= Count()) throw Exception(QStringLiteral("List index out of bounds (%1)").arg(i));
}

// Silent inside an update batch; BeginUpdate sends the one Changing at depth 0.
void StringItems::Changing() {
  if (FUpdateCount > 0) return;
  NotifyChanging();
  if (FParentControl) FParentControl->StringsChanging();
}

void StringItems::Changed() {
  if (FUpdateCount > 0) return;
  // Inserts, deletes and swaps shift positions, so captions are renumbered before anyone is told.
  SyncCaptionIndexes();
  if (FParentControl) FParentControl->StringsChanged();
  NotifyChange();
}

void StringItems::ItemChanged(int i) {
  if (FUpdateCount > 0) return;
  if (FParentControl) FParentControl->StringChanged(i);
  NotifyChange();
}

// Nesting: two BeginUpdate and two EndUpdate calls give one Changing at the first and one Changed
// at the last.
void StringItems::BeginUpdate() {
  if (FUpdateCount == 0) Changing();
  ++FUpdateCount;
}

// An EndUpdate without a matching BeginUpdate is ignored.
void StringItems::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) Changed();
}

void StringItems::SyncCaptionIndexes() {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i].Obj && FItems[i].Obj->ItemCaption) FItems[i].Obj->ItemCaption->ItemIndex = i;
}

QString StringItems::Strings(int i) const {
  CheckIndex(i);
  return FItems[i].Str;
}

void StringItems::SetStrings(int i, const QString& s) {
  CheckIndex(i);
  if (FItems[i].Str == s) return;
  NotifyChanging();
  FItems[i].Str = s;
  // Keeps an existing caption's text in step with the string.
  if (auto* c = GetCaption(i)) c->SetText(s);
  ItemChanged(i);
}

QVariant StringItems::Objects(int i) const {
  CheckIndex(i);
  return FItems[i].Obj ? FItems[i].Obj->ExtObject : QVariant();
}

// Creates the item object when needed; no change is reported.
void StringItems::SetObjects(int i, const QVariant& o) {
  CheckIndex(i);
  EnsureObject(i).ExtObject = o;
}

// i may equal Count(), which appends.
void StringItems::InsertEntry(int i, const QString& s) {
  if (i < 0 || i > Count()) throw Exception(QStringLiteral("List index out of bounds (%1)").arg(i));
  Changing();
  FItems.insert(FItems.begin() + i, Entry{s, nullptr});
  Changed();
}

int StringItems::Add(const QString& s) {
  InsertEntry(Count(), s);
  return Count() - 1;
}

int StringItems::AddObject(const QString& s, const QVariant& o) {
  const int before = Count();
  const int i = Add(s);
  // The count check catches a subclass Add that returns an existing item's index without
  // inserting, like the sorted list under dupIgnore, so the object is not written onto that item.
  if (i >= 0 && Count() > before) SetObjects(i, o);
  return i;
}

void StringItems::Insert(int i, const QString& s) { InsertEntry(i, s); }

void StringItems::Delete(int i) {
  CheckIndex(i);
  Changing();
  FItems.erase(FItems.begin() + i);
  Changed();
}

void StringItems::Clear() {
  if (FItems.empty()) return;
  Changing();
  FItems.clear();
  Changed();
}

void StringItems::Exchange(int i, int j) {
  CheckIndex(i);
  CheckIndex(j);
  Changing();
  std::swap(FItems[i], FItems[j]);
  Changed();
}

// Linear search by CompareText; gives the first match or -1, sorted or not.
int StringItems::IndexOf(const QString& s) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareText(FItems[i].Str, s) == 0) return i;
  return -1;
}

QStringList StringItems::Texts() const {
  QStringList l;
  for (const Entry& e : FItems) l << e.Str;
  return l;
}

ItemObject& StringItems::EnsureObject(int i) {
  CheckIndex(i);
  if (!FItems[i].Obj) FItems[i].Obj = std::make_unique<ItemObject>();
  return *FItems[i].Obj;
}

ItemObject* StringItems::GetItemObject(int i) const {
  CheckIndex(i);
  return FItems[i].Obj.get();
}

ExtItemCaption* StringItems::GetCaption(int i) const {
  const ItemObject* o = GetItemObject(i);
  return o ? o->ItemCaption.get() : nullptr;
}

// An existing caption is kept and only its ItemIndex refreshed; a new one starts with the item's
// text, left aligned, without word wrap.
ExtItemCaption* StringItems::CreateCaption(int i) {
  ItemObject& o = EnsureObject(i);
  if (!o.ItemCaption) {
    o.ItemCaption = std::make_unique<ExtItemCaption>();
    o.ItemCaption->SetText(FItems[i].Str);
    o.ItemCaption->Alignment = haLeft;
    o.ItemCaption->WordWrap = false;
    o.ItemCaption->OnChange = [this, i] { ItemChanged(i); };
  }
  o.ItemCaption->ItemIndex = i;
  return o.ItemCaption.get();
}

// Clear empties the text but keeps the caption; Free destroys it and reports the change.
void StringItems::ClearCaption(int i) {
  if (auto* c = GetCaption(i)) c->SetText(QString());
}

void StringItems::FreeCaption(int i) {
  if (ItemObject* o = GetItemObject(i); o && o->ItemCaption) {
    o->ItemCaption.reset();
    ItemChanged(i);
  }
}

ItemFontCaption* StringItems::GetValue(int i) const {
  const ItemObject* o = GetItemObject(i);
  return o ? o->Value.get() : nullptr;
}

ItemFontCaption* StringItems::CreateValue(int i) {
  ItemObject& o = EnsureObject(i);
  if (!o.Value) {
    o.Value = std::make_unique<ItemFontCaption>();
    o.Value->Alignment = haLeft;
    o.Value->WordWrap = false;
    o.Value->OnChange = [this, i] { ItemChanged(i); };
  }
  return o.Value.get();
}

void StringItems::ClearValue(int i) {
  if (auto* v = GetValue(i)) v->SetText(QString());
}

void StringItems::FreeValue(int i) {
  if (ItemObject* o = GetItemObject(i); o && o->Value) {
    o->Value.reset();
    ItemChanged(i);
  }
}

ItemHint* StringItems::GetHint(int i) const {
  const ItemObject* o = GetItemObject(i);
  return o ? o->Hint.get() : nullptr;
}

ItemHint* StringItems::CreateHint(int i) {
  ItemObject& o = EnsureObject(i);
  if (!o.Hint) o.Hint = std::make_unique<ItemHint>();
  return o.Hint.get();
}

void StringItems::ClearHint(int i) {
  if (auto* h = GetHint(i)) h->SetText(QString());
}

// Unlike FreeCaption and FreeValue, no change is reported.
void StringItems::FreeHint(int i) {
  if (ItemObject* o = GetItemObject(i)) o->Hint.reset();
}

CheckBoxState StringItems::State(int i) const {
  const ItemObject* o = GetItemObject(i);
  return o ? o->State : cbUnchecked;
}

// Works only when the parent control is a check list box; label items and unchanged states are
// skipped.
void StringItems::SetState(int i, CheckBoxState v) {
  CheckIndex(i);
  if (!FParentControl || !FParentControl->IsExtCheckListBox()) return;
  if (IsLabel(i) || State(i) == v) return;
  // Grayed is refused unless the control allows grayed states.
  if (v == cbGrayed && !FParentControl->AllowGrayedStates()) return;
  EnsureObject(i).State = v;
  ItemChanged(i);
}

// An item without an object counts as enabled.
bool StringItems::Enabled(int i) const {
  const ItemObject* o = GetItemObject(i);
  return o ? o->Enabled : true;
}

void StringItems::SetEnabled(int i, bool v) {
  if (Enabled(i) == v) return;
  EnsureObject(i).Enabled = v;
  ItemChanged(i);
}

bool StringItems::IsLabel(int i) const {
  const ItemObject* o = GetItemObject(i);
  return o ? o->IsLabel : false;
}

void StringItems::SetIsLabel(int i, bool v) {
  if (IsLabel(i) == v) return;
  EnsureObject(i).IsLabel = v;
  ItemChanged(i);
}

namespace {
// Copies a formatted text without taking over its change handler.
template <typename T> void CopyCaption(T& dst, const T& src) {
  // Plain assignment would also copy src's OnChange, which captions built by CreateCaption bind to
  // their own list and index; restoring dst's handler and ItemIndex keeps the copy reporting to
  // this list.
  auto keep = dst.OnChange;
  const int index = [&] {
    if constexpr (std::is_same_v<T, ExtItemCaption>) return dst.ItemIndex;
    else return 0;
  }();
  dst = src;
  dst.OnChange = keep;
  if constexpr (std::is_same_v<T, ExtItemCaption>) dst.ItemIndex = index;
  dst.Update();
}
}  // namespace

// Entries go in directly instead of through Add, so a sorted list's duplicate rule is not applied;
// the batch ends in one Changed.
void StringItems::Assign(const StringItems& Source) {
  if (&Source == this) return;
  BeginUpdate();
  FItems.clear();
  for (int i = 0; i < Source.Count(); ++i) {
    FItems.push_back(Entry{Source.FItems[i].Str, nullptr});
    const ItemObject* so = Source.FItems[i].Obj.get();
    if (!so) continue;
    // Only a valid attached value is copied.
    if (so->ExtObject.isValid()) SetObjects(i, so->ExtObject);
    if (so->ItemCaption) CopyCaption(*CreateCaption(i), *so->ItemCaption);
    if (so->Value) CopyCaption(*CreateValue(i), *so->Value);
    if (so->Hint) CopyCaption(*CreateHint(i), *so->Hint);
  }
  EndUpdate();
}

std::vector<ItemListEntry> StringItems::Entries() const {
  std::vector<ItemListEntry> entries;
  for (int i = 0; i < Count(); ++i) {
    ItemListEntry e;
    e.Text = FItems[i].Str;
    if (const ItemFontCaption* v = GetValue(i)) {
      // HasValue is set whenever a value caption exists, even one with empty text.
      e.HasValue = true;
      e.Value = v->Text();
    }
    if (const ItemHint* h = GetHint(i)) {
      e.HasHint = true;
      e.Hint = h->Text();
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

QString StringItems::ConvToStr(const QString& ADelim) const { return ItemListToText(Entries(), ADelim); }

void StringItems::SaveToFile(const QString& AFileName, const QString& ADelim, bool AppendIfExists) {
  SaveItemListFile(AFileName, Entries(), ADelim, AppendIfExists);
}

namespace {
// Clear and every Add fold into one Changed. Add lets a sorted list place each item and apply its
// duplicate rule.
void TakeEntries(StringItems& list, const std::vector<ItemListEntry>& entries) {
  list.BeginUpdate();
  list.Clear();
  for (const ItemListEntry& e : entries) {
    const int before = list.Count();
    const int i = list.Add(e.Text);
    if (i < 0 || list.Count() == before) continue;  // a duplicate the list refuses
    if (e.HasValue) list.CreateValue(i)->SetText(e.Value);
    if (e.HasHint) list.CreateHint(i)->SetText(e.Hint);
  }
  list.EndUpdate();
}
}  // namespace

void StringItems::LoadFromFile(const QString& FileName) {
  std::vector<ItemListEntry> entries;
  // A failed load leaves the list as it was.
  if (!LoadItemListFile(FileName, entries)) return;
  TakeEntries(*this, entries);
}

namespace {
// Tab and Return belong to the text; Ctrl+Return is OK from the keyboard.
class ItemsEditorText : public QPlainTextEdit {
 public:
  explicit ItemsEditorText(QDialog* dlg) : QPlainTextEdit(dlg), FDialog(dlg) {}

 protected:
  // Ctrl with Return or Enter accepts; without Ctrl the key goes to the editor.
  void keyPressEvent(QKeyEvent* e) override {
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

// Edits the items as text in a modal dialog and returns whether OK was pressed; Cancel changes
// nothing.
bool StringItems::Dialog(QWidget* parent) {
  QDialog dlg(parent);
  dlg.setWindowTitle(QStringLiteral("Items editor"));
  auto* layout = new QVBoxLayout(&dlg);
  auto* label = new QLabel(
      QStringLiteral("One item per line: text, then a tab and the value, then a tab and the hint. Ctrl+Enter: OK."), &dlg);
  label->setWordWrap(true);
  auto* edit = new ItemsEditorText(&dlg);
  edit->setObjectName(QStringLiteral("ItemsEditorText"));
  edit->setAccessibleName(QStringLiteral("Items"));
  // Tab types a tab character, the field separator between text, value and hint.
  edit->setTabChangesFocus(false);
  // No wrapping, so each item stays on one visible line.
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
  // Replaces every item, so captions, attached values and check states are not carried over.
  TakeEntries(*this, ItemListFromText(edit->toPlainText()));
  return true;
}

}  // namespace kdv
