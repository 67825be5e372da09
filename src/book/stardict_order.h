// The order of the words in a StarDict .idx and .syn: readers binary-search them with it.
#pragma once

#include "book/byte_sort.h"

namespace sorubex {

// The order as SortByBytes' byte order: 'A'..'Z' as 'a'..'z', every other byte as itself. With
// SortByBytes' own rule for words equal so (their plain bytes decide), it is the readers' order:
// ASCII letters compared without case, then the bytes, a shorter word before the longer ones it
// begins.
const ByteOrder& StarDictByteOrder();

}  // namespace sorubex
