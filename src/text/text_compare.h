// Text comparison: the one way text is searched, replaced, tested for equality and ordered.
//
// Letters equal regardless of case; full-width and half-width forms equal (full-width ASCII,
// the ideographic space and the blank, half-width katakana with their sound marks, so "ｶﾞ"
// equals "ガ" and "が"); hiragana equal to katakana. Positions are indexes into the original
// text, never into the folded form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

// The canonical form under which equal texts are identical: lower case, narrow ASCII and blank,
// full-width katakana with sound marks merged.
std::u16string FoldText(std::u16string_view text);

// FoldText into `folded`, with where each folded character comes from: starts[k] is the index in
// `text` of the first character folded into folded[k], and starts.back() is text.size(). Both
// buffers are overwritten, so a caller folding many texts reuses them.
void FoldTextWithStarts(std::u16string_view text, std::u16string& folded,
                        std::vector<std::size_t>& starts);

bool TextEquals(std::u16string_view a, std::u16string_view b);

// The fold of each character on its own, as a table indexed by UTF-16 unit. For characters that
// are neither kana nor sound marks (punctuation, digits, letters) it decides equality exactly, so
// a scan can test them one by one.
const char16_t* CharacterFolds();

struct TextMatch {
  std::size_t begin;  // index of the first character of the match in the searched text
  std::size_t end;    // index one past its last character
};

// The first match of `needle` at or after index `from`. An empty needle matches nothing.
std::optional<TextMatch> TextFind(std::u16string_view text, std::u16string_view needle,
                                  std::size_t from = 0);

// Length in characters of the part of `text` that matched `prefix` at its start, if it did.
std::optional<std::size_t> TextStartsWith(std::u16string_view text, std::u16string_view prefix);

// Replaces every match, scanning from the left; the replacement text is never searched again.
// Returns whether anything was replaced.
bool TextReplaceAllInPlace(std::u16string& text, std::u16string_view needle,
                           std::u16string_view replacement);
std::u16string TextReplaceAll(std::u16string_view text, std::u16string_view needle,
                              std::u16string_view replacement);

// -1, 0 or 1. 0 exactly when the folded forms are equal; otherwise Japanese collation of the
// folded forms, then their code units, so the order is total.
int TextCompare(std::u16string_view a, std::u16string_view b);

// Bytes whose plain byte order is the order of TextCompare, for sorting many texts.
std::string TextSortKey(std::u16string_view text);

// At most `max_bytes` leading bytes of a collation key of the text, for sorting long texts in
// little memory: where two prefixes differ within their common length, that difference is the
// order of TextCompare; where one is a prefix of the other, only TextCompare can tell.
std::string TextSortKeyPrefix(std::u16string_view text, std::size_t max_bytes);
// The same into `out` (room for max_bytes); returns how many bytes it wrote.
std::size_t TextSortKeyPrefix(std::u16string_view text, char* out, std::size_t max_bytes);

}  // namespace sorubex
