#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/collation.h"
#include "text/utf.h"

namespace sorubex {
namespace {

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};

struct Collator {
  std::unique_ptr<UCollator, CollatorCloser> collator;
  UErrorCode status = U_ZERO_ERROR;
};

// Opened on first use; a missing collation is kept as its status, for CollationError to tell.
const Collator& Japanese() {
  static const Collator japanese = [] {
    Collator c;
    c.collator.reset(ucol_open("ja", &c.status));
    // Without its own rules ICU falls back to the root collation, which orders kana differently.
    if (c.status == U_USING_DEFAULT_WARNING) {
      c.status = U_MISSING_RESOURCE_ERROR;
    }
    if (U_FAILURE(c.status)) c.collator.reset();
    return c;
  }();
  return japanese;
}

const UCollator* JapaneseCollator() {
  const UCollator* c = Japanese().collator.get();
  if (c == nullptr) throw std::logic_error("text comparison used without its collation");
  return c;
}

// The characters of reading keys and of the codes and quotes around them, as the fold leaves
// them: printable ASCII and the katakana letters.
bool InRankedRepertoire(char16_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0x30A1 && c <= 0x30F6);
}

// Each ranked character's rank from its first-level key alone, and each mark's at a text's
// start, where nothing comes before it; false when the weights need more than one byte of
// ranks. `letters` gets each rank that a letter has, with one such letter, in rank order.
bool RankAlone(const UCollator* first_level, FirstLevelRanks& ranks,
               std::vector<std::pair<std::uint8_t, char16_t>>& letters) {
  std::vector<std::pair<std::string, char16_t>> weights;
  auto weigh = [&](char16_t c) {
    const UChar one = c;
    std::string key(64, '\0');
    const int32_t n =
        ucol_getSortKey(first_level, &one, 1, reinterpret_cast<uint8_t*>(key.data()), 64);
    if (n <= 1 || n > 64) return;  // ignorable, or more than one character should weigh
    key.resize(static_cast<std::size_t>(n));
    weights.emplace_back(std::move(key), c);
  };
  for (std::uint32_t c = 0; c < 65536; ++c) {
    if (InRankedRepertoire(static_cast<char16_t>(c))) weigh(static_cast<char16_t>(c));
  }
  for (char16_t mark : FirstLevelRanks::kMarks) weigh(mark);
  std::sort(weights.begin(), weights.end());
  unsigned rank = 0;
  letters.clear();
  for (std::size_t k = 0; k < weights.size(); ++k) {
    if (k == 0 || weights[k].first != weights[k - 1].first) ++rank;
    if (rank > 255) return false;
    const char16_t c = weights[k].second;
    if (const std::size_t mark = FirstLevelRanks::MarkIndex(c);
        mark < std::size(FirstLevelRanks::kMarks)) {
      ranks.at_start[mark] = static_cast<std::uint8_t>(rank);
      continue;
    }
    ranks.alone[c] = static_cast<std::uint8_t>(rank);
    if (letters.empty() || letters.back().first != rank)
      letters.emplace_back(static_cast<std::uint8_t>(rank), c);
  }
  return true;
}

// Whether the mark after `before` keeps the weight it has alone. A NUL, which weighs nothing,
// between the two parts them: the mark then has nothing before it to take a weight from.
bool KeepsOwnWeight(const UCollator* first_level, char16_t before, char16_t mark) {
  const UChar together[2] = {before, mark};
  const UChar apart[3] = {before, u'\0', mark};
  return ucol_strcoll(first_level, together, 2, apart, 3) == UCOL_EQUAL;
}

// The rank a mark weighs as after `before`: that of the letter which, after `before`, compares
// equal to it at the first level, found by halving the letters' ranks; else its own rank
// `own` where it keeps its own weight there (after ン, say); else 0.
std::uint8_t RankAfter(const UCollator* first_level, char16_t before, char16_t mark,
                       std::uint8_t own,
                       const std::vector<std::pair<std::uint8_t, char16_t>>& letters) {
  const UChar with_mark[2] = {before, mark};
  std::size_t low = 0, high = letters.size();
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const UChar with_letter[2] = {before, letters[mid].second};
    const UCollationResult r = ucol_strcoll(first_level, with_mark, 2, with_letter, 2);
    if (r == UCOL_EQUAL) return letters[mid].first;
    if (r == UCOL_GREATER) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return own != 0 && KeepsOwnWeight(first_level, before, mark) ? own : 0;
}

std::unique_ptr<FirstLevelRanks> BuildFirstLevelRanks() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCollator, CollatorCloser> first_level(ucol_clone(JapaneseCollator(), &status));
  if (U_FAILURE(status)) return nullptr;
  ucol_setStrength(first_level.get(), UCOL_PRIMARY);
  auto ranks = std::make_unique<FirstLevelRanks>();
  std::vector<std::pair<std::uint8_t, char16_t>> letters;
  if (!RankAlone(first_level.get(), *ranks, letters)) return nullptr;
  for (std::size_t k = 0; k < std::size(FirstLevelRanks::kMarks); ++k) {
    ranks->after[k].assign(65536, 0);
    for (std::uint32_t c = 0; c < 65536; ++c) {
      const bool mark =
          FirstLevelRanks::MarkIndex(static_cast<char16_t>(c)) < std::size(FirstLevelRanks::kMarks);
      if (ranks->alone[c] == 0 && !mark) continue;  // nothing ranked comes before a mark there
      ranks->after[k][c] = RankAfter(first_level.get(), static_cast<char16_t>(c),
                                     FirstLevelRanks::kMarks[k], ranks->at_start[k], letters);
    }
  }
  return ranks;
}

const UChar* AsUChar(std::u16string_view s) { return reinterpret_cast<const UChar*>(s.data()); }
int32_t Length(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

}  // namespace

int CollateFolded(std::u16string_view a, std::u16string_view b) {
  return static_cast<int>(
      ucol_strcoll(JapaneseCollator(), AsUChar(a), Length(a), AsUChar(b), Length(b)));
}

void AppendCollationKey(std::u16string_view folded, std::string& key) {
  const std::size_t start = key.size();
  key.resize(start + folded.size() * 4 + 16);
  auto room = [&] { return reinterpret_cast<uint8_t*>(key.data() + start); };
  int32_t n = ucol_getSortKey(JapaneseCollator(), AsUChar(folded), Length(folded), room(),
                              static_cast<int32_t>(key.size() - start));
  if (n > static_cast<int32_t>(key.size() - start)) {
    key.resize(start + static_cast<std::size_t>(n));
    n = ucol_getSortKey(JapaneseCollator(), AsUChar(folded), Length(folded), room(), n);
  }
  key.resize(start + static_cast<std::size_t>(n));  // n counts the final zero byte
}

// ICU's comparison stops at the first difference, past what two texts share; its keys weigh
// every level of every character.
bool CollationSortsByKeys() { return false; }

std::size_t CollationKeyPrefix(std::u16string_view folded, char* out, std::size_t max_bytes,
                               std::string& /*scratch*/) {
  UCharIterator iter;
  uiter_setString(&iter, AsUChar(folded), Length(folded));
  uint32_t state[2] = {0, 0};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n =
      ucol_nextSortKeyPart(JapaneseCollator(), &iter, state, reinterpret_cast<uint8_t*>(out),
                           static_cast<int32_t>(max_bytes), &status);
  return U_SUCCESS(status) && n > 0 ? static_cast<std::size_t>(n) : 0;
}

const FirstLevelRanks* FirstLevelRankTable() {
  static const std::unique_ptr<FirstLevelRanks> ranks = BuildFirstLevelRanks();
  return ranks.get();
}

std::optional<std::u16string> CollationError() {
  const Collator& c = Japanese();
  if (c.collator) return std::nullopt;
  return u"日本語の並べ替え規則（ICU の照合 \"ja\"）を読み込めません（" +
         FromUtf8(u_errorName(c.status)) +
         u"）。ICU のデータ（libicu）が正しくインストールされているか確かめてください。";
}

}  // namespace sorubex
