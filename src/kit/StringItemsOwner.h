#pragma once



namespace kdv {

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

}  // namespace kdv
