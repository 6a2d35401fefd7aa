#pragma once

namespace kdv {

// What the widget layer hangs on a cell (its formatted caption, its hint).
class CellAttachment {
 public:
  virtual ~CellAttachment() = default;
};

}  // namespace kdv
