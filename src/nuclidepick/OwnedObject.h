// The base of the filters: an object that knows its owner.
#pragma once


namespace kdv {

class FilterOwner;

// A persistent object that knows its owner.
class OwnedObject {
 public:
  explicit OwnedObject(FilterOwner* AOwner) : FOwner(AOwner) {}
  virtual ~OwnedObject() = default;
  FilterOwner* Owner() const { return FOwner; }

 protected:
  FilterOwner* FOwner;
};

}  // namespace kdv
