// The layout values of the nuclide selector panel.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace kdv {

// Layout of the panel's boxes; negative values become 0.
class WidthsAndShifts {
 public:
  // The order of these fields is the index into FValues and Defaults, and it is also the order
  // SetAll expects.
  enum Field : uint8_t {
    wnIndentLeft,
    wnIndentTop,
    wnWidthElement,
    wnWidthElementDropDown,
    wnWidthAMass,
    wnWidthRNuclide,
    wnWidthToolbar,
    wnWidthToolbarButtons,
    wnShiftAMass,
    wnShiftToolbar
  };
  static constexpr int FieldCount = 10;
  // The number of entries must equal FieldCount, and each entry lines up with a Field.
  static constexpr int Defaults[FieldCount] = {8, 8, 44, 121, 54, 87, 76, 76, 8, 0};

  int Value(Field f) const { return FValues[f]; }
  void SetValue(Field f, int v);
  // Setting True puts every value back to its default.
  void SetDefaultValues(bool v);
  // Always false, because SetDefaultValues stores no flag and only resets the values.
  bool DefaultValues() const { return false; }
  void SetAll(std::initializer_list<int> values);  // in Field order
  void Assign(const WidthsAndShifts& v);
  bool operator==(const WidthsAndShifts& o) const;

  int IndentLeft() const { return FValues[wnIndentLeft]; }
  int IndentTop() const { return FValues[wnIndentTop]; }
  int WidthElement() const { return FValues[wnWidthElement]; }
  int WidthElementDropDown() const { return FValues[wnWidthElementDropDown]; }
  int WidthAMass() const { return FValues[wnWidthAMass]; }
  int WidthRNuclide() const { return FValues[wnWidthRNuclide]; }
  int WidthToolbar() const { return FValues[wnWidthToolbar]; }
  int WidthToolbarButtons() const { return FValues[wnWidthToolbarButtons]; }
  int ShiftAMass() const { return FValues[wnShiftAMass]; }
  int ShiftToolbar() const { return FValues[wnShiftToolbar]; }
  // Called after any change made through the setters, never when the values are left as they were.
  std::function<void()> OnChange;

 private:
  // Starts with the same numbers as Defaults, so a new object already holds the default layout.
  int FValues[FieldCount] = {8, 8, 44, 121, 54, 87, 76, 76, 8, 0};
};

}  // namespace kdv
