#include "text/text_compare.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "text/built_once.h"
#include "text/character_folds.h"
#include "text/collation.h"
#include "text/kana.h"
#include "text/skipped_characters.h"
#include "text/text_tables.h"

namespace sorubex {
namespace {

constexpr char16_t kVoicedMark = kFoldedVoicedMark;
constexpr char16_t kSemiVoicedMark = kFoldedSemiVoicedMark;

bool IsSoundMark(char16_t f) { return f == kVoicedMark || f == kSemiVoicedMark; }

// Per-character part of the fold, and which folds take part in sound-mark merges.
struct FoldData {
  std::vector<char16_t> fold = std::vector<char16_t>(65536);
  std::vector<bool> merges = std::vector<bool>(65536, false);
};

FoldData BuildFoldData() {
  std::vector<char16_t> simple(65536);
  for (std::uint32_t c = 0; c < 65536; ++c) simple[c] = static_cast<char16_t>(c);
  for (std::size_t i = 0; i < kSimpleCaseFoldCount; ++i) {
    simple[kSimpleCaseFolds[i].from] = kSimpleCaseFolds[i].to;
  }
  FoldData data;
  // Width, then case, then hiragana to katakana.
  for (std::uint32_t c = 0; c < 65536; ++c) {
    char16_t f = static_cast<char16_t>(c);
    if (c >= 0xFF01 && c <= 0xFF5E) f = static_cast<char16_t>(c - 0xFEE0);
    if (c == 0x3000) f = u' ';
    if (char16_t wide = WideKatakana(f)) f = wide;
    if (f == 0x3099) f = kVoicedMark;  // combining marks fold to the spacing ones
    if (f == 0x309A) f = kSemiVoicedMark;
    f = simple[f];
    if (f >= 0x3041 && f <= 0x3096) f = static_cast<char16_t>(f + 0x60);
    data.fold[c] = f;
  }
  // A mark, a letter that takes one, and the letter that results.
  for (std::uint32_t c = 0; c < 65536; ++c) {
    const auto f = static_cast<char16_t>(c);
    const char16_t voiced = VoicedKatakana(f), semi_voiced = SemiVoicedKatakana(f);
    if (IsSoundMark(f) || voiced != 0 || semi_voiced != 0) data.merges[c] = true;
    if (voiced != 0) data.merges[voiced] = true;
    if (semi_voiced != 0) data.merges[semi_voiced] = true;
  }
  return data;
}

// Asked for at every search, fold and code test, a line at a time, where a guarded static cost
// as much as a short text's fold.
const FoldData& Folds() { return BuiltOnce<FoldData, BuildFoldData>::Get(); }

const char16_t* FoldTable() { return Folds().fold.data(); }

// The one fold loop: each character's own fold, with a sound mark merged into the letter before
// it where that letter takes it. Writes from `out` on (room for in.size() units) and returns how
// many it wrote; `on_start(i)` hears the index of each folded character's first character.
template <typename OnStart>
std::size_t FoldInto(std::u16string_view in, char16_t* out, OnStart on_start) {
  const char16_t* table = FoldTable();
  char16_t* dst = out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char16_t f = table[in[i]];
    if (IsSoundMark(f) && dst != out) {
      const char16_t merged =
          f == kVoicedMark ? VoicedKatakana(dst[-1]) : SemiVoicedKatakana(dst[-1]);
      if (merged != 0) {
        dst[-1] = merged;
        continue;
      }
    }
    *dst++ = f;
    on_start(i);
  }
  return static_cast<std::size_t>(dst - out);
}

void FoldInto(std::u16string_view in, std::u16string& out) {
  out.resize(in.size());
  out.resize(FoldInto(in, out.data(), [](std::size_t) {}));
}

bool AllFoldAlone(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return FoldsAlone(c); });
}

bool MatchAt(const char16_t* table, std::u16string_view text, std::size_t i,
             std::u16string_view folded_needle) {
  if (text.size() - i < folded_needle.size()) return false;
  for (std::size_t k = 0; k < folded_needle.size(); ++k) {
    if (table[text[i + k]] != folded_needle[k]) return false;
  }
  return true;
}

// Searches one text for one needle, from any index on; returns matches in original indexes.
// The needle's fold and the text's fold live in the scratch for the Finder's lifetime.
class Finder {
 public:
  Finder(std::u16string_view needle, TextScratch& scratch)
      : needle_(scratch.needle), scratch_(scratch), per_char_(AllFoldAlone(needle)) {
    FoldInto(needle, needle_);
  }

  std::optional<TextMatch> Find(std::u16string_view text, std::size_t from) {
    if (needle_.empty() || from > text.size()) return std::nullopt;
    if (per_char_) {
      const char16_t* table = FoldTable();
      const char16_t first = needle_[0];
      for (std::size_t i = from; i + needle_.size() <= text.size(); ++i) {
        if (table[text[i]] == first && MatchAt(table, text, i, needle_)) {
          return TextMatch{i, i + needle_.size()};
        }
      }
      return std::nullopt;
    }
    std::vector<std::uint32_t>& starts = scratch_.starts;
    if (!folded_ready_) {
      FoldTextWithStarts(text, scratch_.folded, starts);
      folded_ready_ = true;
    }
    // Folded characters starting at or after `from`.
    auto first = std::lower_bound(starts.begin(), starts.end() - 1, from);
    const auto k0 = static_cast<std::size_t>(first - starts.begin());
    const std::size_t k = std::u16string_view(scratch_.folded).find(needle_, k0);
    if (k == std::u16string_view::npos) return std::nullopt;
    return TextMatch{starts[k], starts[k + needle_.size()]};
  }

 private:
  std::u16string& needle_;
  TextScratch& scratch_;
  const bool per_char_;
  bool folded_ready_ = false;
};

}  // namespace

std::u16string FoldText(std::u16string_view text) {
  std::u16string out;
  FoldInto(text, out);
  return out;
}

void FoldText(std::u16string_view text, std::u16string& folded) { FoldInto(text, folded); }

void FoldTextWithStarts(std::u16string_view text, std::u16string& folded,
                        std::vector<std::uint32_t>& starts) {
  // 32-bit starts halve the memory a long line's fold touches; no line comes near 4 G characters.
  if (text.size() >= UINT32_MAX) throw std::length_error("text too long to fold with its starts");
  folded.resize(text.size());
  starts.resize(text.size() + 1);
  std::uint32_t* next = starts.data();
  const std::size_t n = FoldInto(text, folded.data(),
                                 [&](std::size_t i) { *next++ = static_cast<std::uint32_t>(i); });
  folded.resize(n);
  starts.resize(n + 1);
  starts.back() = static_cast<std::uint32_t>(text.size());
}

const char16_t* CharacterFolds() { return FoldTable(); }

bool FoldsAlone(char16_t c) {
  const FoldData& data = Folds();
  return !data.merges[data.fold[c]];
}

char16_t LoneFold(char16_t c) {
  if (!FoldsAlone(c)) throw std::logic_error("LoneFold of a character that merges when folded");
  return FoldTable()[c];
}

bool TextEquals(std::u16string_view a, std::u16string_view b) {
  return a == b || FoldText(a) == FoldText(b);
}

std::optional<TextMatch> TextFind(std::u16string_view text, std::u16string_view needle,
                                  std::size_t from, TextScratch& scratch) {
  return Finder(needle, scratch).Find(text, from);
}

std::optional<TextMatch> TextFind(std::u16string_view text, std::u16string_view needle,
                                  std::size_t from) {
  TextScratch scratch;
  return TextFind(text, needle, from, scratch);
}

std::optional<std::size_t> TextStartsWith(std::u16string_view text, std::u16string_view prefix) {
  if (prefix.empty()) return 0;
  const std::u16string p = FoldText(prefix);
  // A folded character comes from at most two characters, so the prefix's fold comes from at
  // most 2 * p.size() of the text; one more shows whether a sound mark merges into its last.
  std::u16string folded;
  std::vector<std::uint32_t> starts;
  FoldTextWithStarts(text.substr(0, 2 * p.size() + 1), folded, starts);
  if (!std::u16string_view(folded).starts_with(p)) return std::nullopt;
  return starts[p.size()];
}

bool TextReplaceAllInPlace(std::u16string& text, std::u16string_view needle,
                           std::u16string_view replacement, TextScratch& scratch) {
  Finder finder(needle, scratch);
  std::optional<TextMatch> match = finder.Find(text, 0);
  if (!match) return false;
  std::u16string& out = scratch.out;
  out.clear();
  std::size_t done = 0;
  while (match) {
    out.append(text, done, match->begin - done);
    out.append(replacement);
    done = match->end;
    match = finder.Find(text, done);
  }
  out.append(text, done, std::u16string::npos);
  text.swap(out);
  return true;
}

bool TextReplaceAllInPlace(std::u16string& text, std::u16string_view needle,
                           std::u16string_view replacement) {
  TextScratch scratch;
  return TextReplaceAllInPlace(text, needle, replacement, scratch);
}

std::u16string TextReplaceAll(std::u16string_view text, std::u16string_view needle,
                              std::u16string_view replacement) {
  std::u16string out(text);
  TextReplaceAllInPlace(out, needle, replacement);
  return out;
}

int TextCompare(std::u16string_view a, std::u16string_view b) {
  if (a == b) return 0;
  return CompareFoldedTexts(FoldText(a), FoldText(b));
}

int CompareFoldedTexts(std::u16string_view fa, std::u16string_view fb) {
  if (fa == fb) return 0;
  const int r = CollateFolded(fa, fb);
  if (r != 0) return r < 0 ? -1 : 1;
  return fa < fb ? -1 : 1;
}

FoldedTextsOrder::FoldedTextsOrder() : FoldedTextsOrder(CollationSortsByKeys()) {}

FoldedTextsOrder::FoldedTextsOrder(bool by_keys) : by_keys_(by_keys) {}

void FoldedTextsOrder::Weigh(std::span<const std::u16string> folded,
                             const std::function<void(std::size_t)>& weighed) {
  folded_ = folded;
  // Two texts take one comparison, which stops where they first differ; keys would weigh
  // both whole.
  keyed_ = by_keys_ && folded.size() > 2;
  if (!keyed_) return;
  if (keys_.size() < folded.size()) keys_.resize(folded.size());
  for (std::size_t k = 0; k < folded.size(); ++k) {
    std::string& key = keys_[k];
    key.clear();
    AppendCollationKey(folded[k], key);
    // After the collation key's one zero byte, the folded code units, big-endian, break ties.
    const std::size_t start = key.size();
    key.resize(start + 2 * folded[k].size());
    char* out = key.data() + start;
    for (char16_t c : folded[k]) {
      *out++ = static_cast<char>(c >> 8);
      *out++ = static_cast<char>(c & 0xFF);
    }
    if (weighed) weighed(folded[k].size());
  }
}

int FoldedTextsOrder::Compare(std::size_t a, std::size_t b) const {
  if (!keyed_) return CompareFoldedTexts(folded_[a], folded_[b]);
  const int c = keys_[a].compare(keys_[b]);
  return (c > 0) - (c < 0);
}

namespace {

// The folded character at or after index `i` that the order weighs, into `c`, with `i` moved to
// it and `width` set to how many characters of the text it takes; false at the text's end.
// `skipped` tells whether skipped characters (hyphens, apostrophes) came before it.
// A ranked character is never skipped, so most characters are told by the ranks alone.
inline bool NextWeighed(const FirstLevelRanks& ranks, const char16_t* folds,
                        std::u16string_view text, std::size_t& i, std::size_t& width, char16_t& c,
                        bool& skipped) {
  skipped = false;
  for (; i < text.size(); i += width) {
    c = FoldedCharacterAt(folds, text, i, width);
    if (ranks.alone[c] != 0 || !IsSkipped(c)) [[likely]]
      return true;
    skipped = true;
  }
  return false;
}

// The ranks of the folded characters from the text's start, for as long as each is ranked and
// followed by a ranked character or by the end: a character outside the ranks could contract
// with the one before it. A mark never does, so one the table cannot rank there (after another
// mark) ends the ranks after the character before it. Skipped characters weigh nothing here and
// are passed over, but a mark after one has no rank: it weighs as the skipped character on
// Windows. Reads only the head it ranks.
std::size_t RankedPrefix(const FirstLevelRanks& ranks, std::u16string_view text, char* out,
                         std::size_t max_bytes) {
  const char16_t* folds = FoldTable();
  std::size_t i = 0, width = 0;
  bool skipped = false;
  char16_t c = 0;
  if (!NextWeighed(ranks, folds, text, i, width, c, skipped)) return 0;
  std::uint8_t rank = skipped && FirstLevelRanks::IsMark(c) ? 0 : ranks.Of(0, c);
  std::size_t n = 0;
  while (rank != 0 && n < max_bytes) {
    i += width;
    std::uint8_t next_rank = 0;
    char16_t d = 0;
    if (NextWeighed(ranks, folds, text, i, width, d, skipped)) {
      next_rank = skipped && FirstLevelRanks::IsMark(d) ? 0 : ranks.Of(c, d);
      if (next_rank == 0) {
        if (FirstLevelRanks::IsMark(d)) out[n++] = static_cast<char>(rank);
        break;
      }
      c = d;
    }
    out[n++] = static_cast<char>(rank);
    rank = next_rank;
  }
  return n;
}

}  // namespace

std::size_t TextSortKeyPrefix(std::u16string_view text, char* out, std::size_t max_bytes,
                              TextScratch& scratch) {
  if (const FirstLevelRanks* ranks = FirstLevelRankTable()) {
    return RankedPrefix(*ranks, text, out, max_bytes);
  }
  FoldInto(text, scratch.folded);
  return CollationKeyPrefix(scratch.folded, out, max_bytes, scratch.key);
}

}  // namespace sorubex
