/*
 * Splits UTF-16 units into bytes by arithmetic, so the host's byte order does not matter.
 */
#include "testing/registry_string.h"

namespace sorubex {

std::string RegistryString(std::u16string_view text, bool terminated) {
  std::string bytes;
  for (const char16_t unit : text) {
    // U+3042 gives 42, then 30.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  if (terminated) bytes.append(2, '\0');
  return bytes;
}

}  // namespace sorubex
