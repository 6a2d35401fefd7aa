#pragma once

#include <cstdint>

namespace kdv {

// What a column's cells hold and how they are edited.
enum CellValueType : uint8_t {
  vtString,
  vtStringList,
  vtBoolean,
  vtInteger,
  vtFloat,
  vtRBBoolean,
  vtButton,
  vtDate,
  vtTime,
  vtExtStringList
};

// Columns whose texts read as numbers, dates or times.
constexpr bool IsNumericType(CellValueType t) { return t == vtInteger || t == vtFloat || t == vtDate || t == vtTime; }

}  // namespace kdv
