// Reading keys of the DI data: the hiragana search keys made from product names, general names
// and kana names. Every search and replacement compares as text (text/text_compare.h): case,
// width and hiragana/katakana do not count, so a table row written in half-width katakana also
// matches the full-width and hiragana forms.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "reading/kana_key.h"

namespace sorubex {

// Kanji name parts of general names written out in katakana; a longer part comes before a
// shorter one it contains.
extern const std::array<Replacement, 38> GeneralNameReadings;
// Small katakana enlarged, full width (ヵ and ヶ stay).
extern const std::array<Replacement, 10> SmallKanaWide;
// Heads of drug names that are not read: isomer prefixes, makers, words of preparation.
extern const std::array<std::u16string_view, 45> KanaPrefixes;

// Key of a product name: its katakana (hiragana counted as katakana) in hiragana, all else
// dropped. Small kana stay small.
std::u16string MakeKeyFromName(std::u16string_view text);

// Key of a general name: kanji parts read out, small kana enlarged, hyphens as ー, only the
// katakana range kept (hiragana dropped), in hiragana, one leading ー removed.
std::u16string MakeKeyFromGeneralName(std::u16string_view text);

// The parenthesised head of a kana name. Text beginning with "(" (as text) loses everything up
// to and including the first ")" and the rest goes through ToKatakana; without ")" the whole
// text goes through ToKatakana; any other text is returned unchanged. The DI CSV key clean-up
// uses exactly this; MakeKeyFromKana passes the unchanged case through ToKatakana as well.
std::u16string RemoveParenthesisedHead(std::u16string_view text);

// Key of a drug name in half-width katakana (the DI data's kana name): the head step, then
// FinishKeyFromKana with KanaPrefixes and the hyphen read as a long vowel. The key replaces what
// `key` held.
void MakeKeyFromKana(std::u16string_view text, KanaKeyScratch& scratch, std::u16string& key);

}  // namespace sorubex
