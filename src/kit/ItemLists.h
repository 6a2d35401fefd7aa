// Item lists of the extended list and combo boxes: per item a string, an
// attached object, and on demand a formatted caption, value and hint, a
// check state and enabled and label flags.
#pragma once

#include "controls/ControlBasics.h"
#include "text/widgets/Captions.h"
#include "text/widgets/HintManager.h"

#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kdv {

struct ItemListEntry;

enum ItemDrawState : uint8_t { dsSelected, dsFocused, dsChecked };
using ItemDrawStates = uint8_t;  // bit n for state n
constexpr ItemDrawStates DrawStateBit(ItemDrawState s) { return static_cast<ItemDrawStates>(1u << s); }

class StringItems;

// A caption that knows its item and, while the item is painted, its state.
class ExtItemCaption : public FontCaptionBase {
 public:
  int ItemIndex = -1;
  ItemDrawStates DrawState = 0;
};
class ItemHint : public HintText {};
// The formatted value text of an item.
class ItemFontCaption : public FontCaptionBase {};

struct ItemObject {
  QVariant ExtObject;  // what Objects[i] holds
  std::unique_ptr<ExtItemCaption> ItemCaption;
  std::unique_ptr<ItemHint> Hint;
  std::unique_ptr<ItemFontCaption> Value;
  QRect ItemRect, ValueRect, CheckRect;  // where the item was last painted
  CheckBoxState State = cbUnchecked;
  bool Enabled = true;
  bool IsLabel = false;
};

// What an item list asks of the control that shows it.
class StringItemsOwner {
 public:
  virtual ~StringItemsOwner() = default;
  // Around every change of the items' number or order.
  virtual void StringsChanging() {}
  virtual void StringsChanged() {}
  // One item's text, flags or objects changed.
  virtual void StringChanged(int) {}
  virtual bool IsExtListBox() const { return false; }
  virtual bool IsExtCheckListBox() const { return false; }
  virtual bool AllowGrayedStates() const { return false; }
};

class StringItems {
 public:
  StringItems() = default;
  StringItems(const StringItems&) = delete;
  StringItems& operator=(const StringItems&) = delete;
  virtual ~StringItems();

  StringItemsOwner* ParentControl() const { return FParentControl; }
  void SetParentControl(StringItemsOwner* c) { FParentControl = c; }

  int Count() const { return static_cast<int>(FItems.size()); }
  QString Strings(int i) const;
  void SetStrings(int i, const QString& s);
  QVariant Objects(int i) const;
  void SetObjects(int i, const QVariant& o);
  // The index of the new item. A sorted list refuses a duplicate: -1 when
  // duplicates are errors, the index of the item it keeps when they are
  // ignored (see StringItemList).
  virtual int Add(const QString& s);
  int AddObject(const QString& s, const QVariant& o);
  virtual void Insert(int i, const QString& s);
  void Delete(int i);
  void Clear();
  void Exchange(int i, int j);
  int IndexOf(const QString& s) const;
  QStringList Texts() const;

  // Per-item objects, created on first need.
  ExtItemCaption* GetCaption(int i) const;
  ExtItemCaption* CreateCaption(int i);
  void ClearCaption(int i);
  void FreeCaption(int i);
  ItemFontCaption* GetValue(int i) const;
  ItemFontCaption* CreateValue(int i);
  void ClearValue(int i);
  void FreeValue(int i);
  ItemHint* GetHint(int i) const;
  ItemHint* CreateHint(int i);
  void ClearHint(int i);
  void FreeHint(int i);
  ItemObject* GetItemObject(int i) const;

  // Check state: only an extended check list box takes it (see SetState).
  CheckBoxState State(int i) const;
  void SetState(int i, CheckBoxState v);
  bool Checked(int i) const { return State(i) == cbChecked; }
  void SetChecked(int i, bool v) { SetState(i, v ? cbChecked : cbUnchecked); }
  bool Enabled(int i) const;
  void SetEnabled(int i, bool v);
  bool Disabled(int i) const { return !Enabled(i); }
  void SetDisabled(int i, bool v) { SetEnabled(i, !v); }
  bool IsLabel(int i) const;
  void SetIsLabel(int i, bool v);

  // Strings and objects; captions, values and hints copied or freed to match.
  virtual void Assign(const StringItems& Source);
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }

  // One line per item: text, then ADelim and value text when the item has a
  // value, then ADelim and hint text when it has a hint; CR LF after each.
  QString ConvToStr(const QString& ADelim = QStringLiteral("\t")) const;
  // Missing file: nothing happens. Read errors raise EInOutError.
  void LoadFromFile(const QString& FileName);
  void SaveToFile(const QString& FileName) { SaveToFile(FileName, QStringLiteral("\t"), false); }
  void SaveToFile(const QString& AFileName, bool AppendIfExists) {
    SaveToFile(AFileName, QStringLiteral("\t"), AppendIfExists);
  }
  void SaveToFile(const QString& AFileName, const QString& ADelim, bool AppendIfExists);
  // The modal "Items editor": one line per item (text, tab, value, tab,
  // hint); true, with the items taken back, when closed with OK.
  bool Dialog(QWidget* parent = nullptr);

 protected:
  struct Entry {
    QString Str;
    std::unique_ptr<ItemObject> Obj;
  };
  std::vector<ItemListEntry> Entries() const;
  void InsertEntry(int i, const QString& s);
  ItemObject& EnsureObject(int i);
  void CheckIndex(int i) const;
  void Changing();
  void Changed();
  void ItemChanged(int i);
  void SyncCaptionIndexes();
  virtual void NotifyChange() {}
  virtual void NotifyChanging() {}

  std::vector<Entry> FItems;
  StringItemsOwner* FParentControl = nullptr;
  int FUpdateCount = 0;
};

enum DuplicatesPolicy : uint8_t { dupIgnore, dupAccept, dupError };

class StringItemList : public StringItems {
 public:
  // Binary search with CompareText; the first of equal items unless
  // duplicates are accepted. True when found; Index is the position or the
  // insertion point.
  bool Find(const QString& S, int& Index) const;
  void Sort();
  // Does nothing while Sorted is on or with fewer than 2 items.
  void CustomSort(const std::function<int(const StringItemList&, int, int)>& Compare);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool v);
  DuplicatesPolicy Duplicates = dupIgnore;
  std::function<void()> OnChange, OnChanging;

  int Add(const QString& s) override;
  void Insert(int i, const QString& s) override;

 protected:
  void NotifyChange() override {
    if (OnChange) OnChange();
  }
  void NotifyChanging() override {
    if (OnChanging) OnChanging();
  }

 private:
  void SortBy(const std::function<bool(const Entry&, const Entry&)>& less);
  bool FSorted = false;
};

// The items of an extended combo box and of the extended list boxes.
class ComboBoxStrings : public StringItemList {};
class ListBoxStrings : public StringItemList {};

}  // namespace kdv
