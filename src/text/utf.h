// UTF-8 <-> UTF-16 for terminal output, paths and tests.
#pragma once

#include <string>
#include <string_view>

namespace sorubex {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace sorubex
