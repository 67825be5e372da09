// The order of the symbols (punctuation, brackets, signs, box drawing and the like) that CP932
// holds, as Windows' ja-JP order has them: ICU's Japanese order has them otherwise ("／" before
// "「" on Windows, after it in ICU), so the Linux collation is told this order.
#pragma once

#include <cstddef>
#include <string>

namespace sorubex {

struct OrderedSymbol {
  char16_t c;
  // How it differs from the symbol before it: 1 first level, 2 second (■ □), 3 third, 0 not
  // at all (、 and ､, \ and ￥). The first symbol comes after everything before the digits.
  int level;
};

// The symbols in ascending order.
const OrderedSymbol* OrderedSymbols(std::size_t& count);

// The same as rules of an ICU tailoring, to follow a locale's own: every symbol just before the
// digits, each after the one before it at its level.
std::u16string SymbolCollationRules();

}  // namespace sorubex
