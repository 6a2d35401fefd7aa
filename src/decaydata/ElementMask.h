// A set of elements, one bit per element ordinal.
#pragma once

#include <bitset>
#include <initializer_list>

namespace kdv {

// 112 bits; bit i for the element of ordinal i.
class ElementMask {
 public:
  static constexpr int Bits = 112;
  static ElementMask Of(std::initializer_list<int> els) {
    ElementMask s;
    for (int e : els) s.Include(e);
    return s;
  }
  // first..last, both included.
  static ElementMask Range(int first, int last) {
    ElementMask s;
    for (int e = first; e <= last; ++e) s.Include(e);
    return s;
  }
  void Include(int el) { if (el >= 0 && el < Bits) FBits.set(el); }
  void Exclude(int el) { if (el >= 0 && el < Bits) FBits.reset(el); }
  bool Contains(int el) const { return el >= 0 && el < Bits && FBits.test(el); }
  int Count() const { return static_cast<int>(FBits.count()); }
  bool IsEmpty() const { return FBits.none(); }
  void Clear() { FBits.reset(); }
  bool operator==(const ElementMask&) const = default;
  ElementMask& operator|=(const ElementMask& o) { FBits |= o.FBits; return *this; }
  ElementMask& operator&=(const ElementMask& o) { FBits &= o.FBits; return *this; }
 private:
  std::bitset<Bits> FBits;
};

}  // namespace kdv
