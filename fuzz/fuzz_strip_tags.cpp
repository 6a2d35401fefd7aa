// The tag stripper on any text: never longer than its input, never a "<" that
// still opens a tag.
#include "text/MarkupText.h"

#include <cstdint>

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString plain = StripMarkupTags(text);
  if (plain.size() > text.size()) __builtin_trap();
  const int lt = plain.indexOf('<');
  if (lt >= 0 && plain.indexOf('>', lt) >= 0) __builtin_trap();
  return 0;
}
