#pragma once

namespace kdv {

// True when the program carries the decay-data streams built from source.
bool RNXDataBuiltIn();

}  // namespace kdv
