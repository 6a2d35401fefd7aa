#pragma once

// True when the program carries the decay-data streams built from source.
bool RNXDataBuiltIn();
