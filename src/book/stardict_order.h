// The order of the words in a StarDict .idx and .syn: readers binary-search them with it.
#pragma once

#include <string_view>

namespace sorubex {

// Negative, 0 or positive as `a` sorts before, with or after `b` (UTF-8 bytes): ASCII letters
// compared without case, every other byte by its value; words equal so are then ordered by
// their plain bytes. A shorter word sorts before any longer one it begins.
int StarDictCompare(std::string_view a, std::string_view b);

}  // namespace sorubex
