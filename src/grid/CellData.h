#pragma once

#include "grid/CellAttachment.h"

#include <memory>

namespace kdv {

// Created on demand per cell; freed with its cell. The owner's object is
// never freed here.
struct CellData {
  void* ExtObject = nullptr;
  std::unique_ptr<bool> BoolObject;
  std::unique_ptr<CellAttachment> Caption;
  std::unique_ptr<CellAttachment> Hint;
  bool Empty() const { return !ExtObject && !BoolObject && !Caption && !Hint; }
};

}  // namespace kdv
