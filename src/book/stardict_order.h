// The order of the words in a StarDict .idx and .syn: readers binary-search them with it.
#pragma once

#include <string_view>

#include "book/byte_sort.h"

namespace sorubex {

// Negative, 0 or positive as `a` sorts before, with or after `b` (UTF-8 bytes): ASCII letters
// compared without case, every other byte by its value; words equal so are then ordered by
// their plain bytes. A shorter word sorts before any longer one it begins.
int StarDictCompare(std::string_view a, std::string_view b);

// StarDictCompare as SortByBytes' order: 'A'..'Z' as 'a'..'z', every other byte as itself.
const ByteOrder& StarDictByteOrder();

}  // namespace sorubex
