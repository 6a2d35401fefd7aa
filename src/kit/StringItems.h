// Item lists of the extended list and combo boxes: per item a string, an
// attached object, and on demand a formatted caption, value and hint, a
// check state and enabled and label flags.
#pragma once

#include "controls/ControlBasics.h"
#include "kit/ItemObject.h"
#include "kit/StringItemsOwner.h"
#include "text/widgets/FontCaptionBase.h"
#include "text/widgets/HintManager.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

namespace kdv {

struct ItemListEntry;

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

}  // namespace kdv
