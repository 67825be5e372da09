// The reading key of a price master row, made from the drug's name in half-width katakana.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "reading/kana_key.h"

namespace sorubex {

// KanaPrefixes in its order with more makers' names and ﾂﾑﾗﾉ/ｶﾝｿｳﾉｳｼｭｸ before the entries they
// begin with.
extern const std::array<std::u16string_view, 69> PriceKanaPrefixes;

// MakeKeyFromKana's steps on the quoted name column, except that the name is only put in
// katakana and stripped of its double quotes (a parenthesised head stays), prefixes come from
// PriceKanaPrefixes, and a surviving hyphen-minus stays a hyphen (full width in the key).
// The key replaces what `key` held.
void MakeKeyFromPriceKana(std::u16string_view text, KanaKeyScratch& scratch, std::u16string& key);

}  // namespace sorubex
