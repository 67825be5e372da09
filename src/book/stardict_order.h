// The order of the words in a StarDict .idx and .syn: readers binary-search them with it.
#pragma once

#include <cstdint>
#include <string_view>

namespace sorubex {

// Negative, 0 or positive as `a` sorts before, with or after `b` (UTF-8 bytes): ASCII letters
// compared without case, every other byte by its value; words equal so are then ordered by
// their plain bytes. A shorter word sorts before any longer one it begins.
int StarDictCompare(std::string_view a, std::string_view b);

// Eight bytes of a word (which holds no NUL) from `from` on, ASCII letters folded, the first
// byte highest and 0 past its end: where two words' prefixes differ, they are in the order of
// StarDictCompare; where they are equal, the next eight bytes' or StarDictCompare decides. A
// sort compares these first, without reaching for the words.
std::uint64_t StarDictSortPrefix(std::string_view word, std::size_t from = 0);

}  // namespace sorubex
