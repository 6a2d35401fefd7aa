#pragma once

#include <stdexcept>

namespace kdv {

// Index errors of the grid carry fixed texts.
class EGridError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

}  // namespace kdv
