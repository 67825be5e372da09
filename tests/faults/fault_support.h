// What the fault tests share: inputs turned into the encodings the program refuses.
#pragma once

#include <string>

namespace sorubex::testing {

// UTF-16 bytes of CP932 text, little or big endian, with or without a byte order mark.
std::string Utf16(const std::string& cp932, bool little_endian, bool bom);
std::string Utf8(const std::string& cp932, bool bom);

}  // namespace sorubex::testing
