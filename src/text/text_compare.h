// Text comparison: the one way text is searched, replaced, tested for equality and ordered.
//
// Letters equal regardless of case; full-width and half-width forms equal (full-width ASCII,
// the ideographic space and the blank, half-width katakana with their sound marks, so "ｶﾞ"
// equals "ガ" and "が"); hiragana equal to katakana. Positions are indexes into the original
// text, never into the folded form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

// The canonical form under which equal texts are identical: lower case, narrow ASCII and blank,
// full-width katakana with sound marks merged.
std::u16string FoldText(std::u16string_view text);
// The same into `folded`, whose room is reused.
void FoldText(std::u16string_view text, std::u16string& folded);

// FoldText into `folded`, with where each folded character comes from: starts[k] is the index in
// `text` of the first character folded into folded[k], and starts.back() is text.size(). Both
// buffers are overwritten, so a caller folding many texts reuses them.
void FoldTextWithStarts(std::u16string_view text, std::u16string& folded,
                        std::vector<std::uint32_t>& starts);

bool TextEquals(std::u16string_view a, std::u16string_view b);

// Buffers that searching, replacing and sort keys reuse from one call to the next, so that a
// scan over many lines allocates nothing per line. A caller keeps one for a run of calls.
struct TextScratch {
  std::u16string needle;              // a needle's fold
  std::u16string folded;              // the searched text's fold
  std::vector<std::uint32_t> starts;  // where each of its characters starts in the text
  std::u16string out;                 // a replacement's result, swapped with the text
  std::string key;                    // a whole collation key
};

struct TextMatch {
  std::size_t begin;  // index of the first character of the match in the searched text
  std::size_t end;    // index one past its last character
};

// The first match of `needle` at or after index `from`. An empty needle matches nothing.
std::optional<TextMatch> TextFind(std::u16string_view text, std::u16string_view needle,
                                  std::size_t from, TextScratch& scratch);
std::optional<TextMatch> TextFind(std::u16string_view text, std::u16string_view needle,
                                  std::size_t from = 0);

// Length in characters of the part of `text` that matched `prefix` at its start, if it did.
std::optional<std::size_t> TextStartsWith(std::u16string_view text, std::u16string_view prefix);

// Replaces every match, scanning from the left; the replacement text is never searched again.
// Returns whether anything was replaced.
bool TextReplaceAllInPlace(std::u16string& text, std::u16string_view needle,
                           std::u16string_view replacement, TextScratch& scratch);
bool TextReplaceAllInPlace(std::u16string& text, std::u16string_view needle,
                           std::u16string_view replacement);
std::u16string TextReplaceAll(std::u16string_view text, std::u16string_view needle,
                              std::u16string_view replacement);

// -1, 0 or 1. 0 exactly when the folded forms are equal; otherwise the platform's Japanese
// collation of the folded forms, then their code units, so the order is total.
int TextCompare(std::u16string_view a, std::u16string_view b);

// TextCompare of two texts already folded (FoldText's results), for sorts that fold each text
// once for many comparisons.
int CompareFoldedTexts(std::u16string_view folded_a, std::u16string_view folded_b);

// CompareFoldedTexts over a group of folded texts, for sorting them: where the platform's
// collation does better so (CollationSortsByKeys) and there are more than two, each text is
// weighed once into a whole key and keys are compared. One order serves group after group, keeping
// its room.
class FoldedTextsOrder {
 public:
  FoldedTextsOrder();
  explicit FoldedTextsOrder(bool by_keys);

  // Orders `folded` from now on; the texts must outlive that. `weighed`, when given, is called
  // after each text is weighed with its length, so a long group can show its progress (or be
  // abandoned by what it throws).
  void Weigh(std::span<const std::u16string> folded,
             const std::function<void(std::size_t)>& weighed = {});

  // -1, 0 or 1, as CompareFoldedTexts(folded[a], folded[b]).
  int Compare(std::size_t a, std::size_t b) const;

 private:
  std::span<const std::u16string> folded_;
  bool by_keys_;
  bool keyed_ = false;             // whether these texts are compared by their keys
  std::vector<std::string> keys_;  // the first folded_.size() are the keys, when keyed
};

// At most `max_bytes` leading bytes of a collation key of the text into `out`, for sorting long
// texts in little memory: where two prefixes differ within their common length, that difference
// is the order of TextCompare; where one is a prefix of the other, only TextCompare can tell.
// Returns how many bytes it wrote.
std::size_t TextSortKeyPrefix(std::u16string_view text, char* out, std::size_t max_bytes,
                              TextScratch& scratch);

}  // namespace sorubex
