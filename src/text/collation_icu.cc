#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/collation.h"
#include "text/first_level_ranks.h"
#include "text/japanese_collator.h"
#include "text/skipped_characters.h"
#include "text/utf.h"

namespace sorubex {
namespace {

struct Collator {
  UniqueCollator root;  // what the image is a tailoring of, kept for as long as the collator
  UniqueCollator collator;
  UErrorCode status = U_ZERO_ERROR;
};

// Opened on first use: ICU's ja collator with the symbols in Windows' order. Made at build time
// and opened from its image; built from the rules (a fifth of a second) only where the ICU of
// this machine cannot read the image. A missing collation is kept as its status, for
// CollationError to tell.
const Collator& Japanese() {
  static const Collator japanese = [] {
    Collator c;
    c.root.reset(ucol_open("", &c.status));
    if (U_SUCCESS(c.status)) {
      c.collator.reset(ucol_openBinary(kJapaneseCollationImage, kJapaneseCollationImageSize,
                                       c.root.get(), &c.status));
      if (U_SUCCESS(c.status)) return c;
    }
    c.status = U_ZERO_ERROR;
    c.collator = OpenJapaneseWithSymbols(c.status);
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

// What the collator at its first level says, for the ranks.
std::unique_ptr<FirstLevelRanks> BuildRanks() {
  UErrorCode status = U_ZERO_ERROR;
  std::shared_ptr<UCollator> first_level(ucol_clone(JapaneseCollator(), &status), ucol_close);
  if (U_FAILURE(status)) return nullptr;
  ucol_setStrength(first_level.get(), UCOL_PRIMARY);
  FirstLevelWeigher weigher;
  weigher.alone = [first_level](char16_t c) {
    const UChar one = c;
    std::string key(64, '\0');
    const int32_t n =
        ucol_getSortKey(first_level.get(), &one, 1, reinterpret_cast<uint8_t*>(key.data()), 64);
    // Ignorable, or more than one character should weigh.
    if (n <= 1 || n > 64) return std::string();
    key.resize(static_cast<std::size_t>(n));
    return key;
  };
  weigher.compare_after = [first_level](char16_t before, char16_t a, char16_t b) {
    const UChar with_a[2] = {before, a}, with_b[2] = {before, b};
    return static_cast<int>(ucol_strcoll(first_level.get(), with_a, 2, with_b, 2));
  };
  // A NUL, which weighs nothing, between the two parts them: the mark then has nothing before
  // it to take a weight from.
  weigher.keeps_own_weight = [first_level](char16_t before, char16_t mark) {
    const UChar together[2] = {before, mark};
    const UChar apart[3] = {before, u'\0', mark};
    return ucol_strcoll(first_level.get(), together, 2, apart, 3) == UCOL_EQUAL;
  };
  return BuildFirstLevelRanks(weigher);
}

const UChar* AsUChar(std::u16string_view s) { return reinterpret_cast<const UChar*>(s.data()); }
int32_t Length(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

int Collate(std::u16string_view a, std::u16string_view b) {
  return static_cast<int>(
      ucol_strcoll(JapaneseCollator(), AsUChar(a), Length(a), AsUChar(b), Length(b)));
}

// ICU weighs every character; the order passes over the skipped ones (hyphens, apostrophes)
// until the rest is equal, as Windows' word sort does. So ICU weighs a text without them, and
// they decide only between texts equal without them.
struct SkippedAt {
  std::uint32_t place;  // how many characters with a weight of their own stand before it
  std::uint8_t rank;
};

struct WithoutSkipped {
  std::u16string kept;
  std::vector<SkippedAt> skipped;
};

// The spacing sound marks that the fold left alone weigh on the letter before them in Windows'
// order, and so take no place.
bool TakesAPlace(char16_t c) { return c != u'\u309B' && c != u'\u309C'; }

void Split(std::u16string_view folded, WithoutSkipped& out) {
  out.kept.clear();
  out.skipped.clear();
  std::uint32_t place = 0;
  for (char16_t c : folded) {
    if (const std::uint8_t rank = SkippedRank(c)) {
      out.skipped.push_back({place, rank});
      continue;
    }
    out.kept.push_back(c);
    if (TakesAPlace(c)) ++place;
  }
}

bool HasSkipped(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return IsSkipped(c); });
}

// Between texts equal without their skipped characters: none first; then, one skipped character
// after another, the one that stands after more characters, then the lower rank; then fewer.
int CompareSkipped(const std::vector<SkippedAt>& a, const std::vector<SkippedAt>& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < common; ++k) {
    if (a[k].place != b[k].place) return a[k].place > b[k].place ? -1 : 1;
    if (a[k].rank != b[k].rank) return a[k].rank < b[k].rank ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Room for the texts without their skipped characters, reused by every comparison of a thread.
WithoutSkipped& SplitRoom(int which) {
  thread_local WithoutSkipped room[2];
  return room[which];
}

int CollateWithoutSkipped(std::u16string_view a, std::u16string_view b) {
  WithoutSkipped& sa = SplitRoom(0);
  WithoutSkipped& sb = SplitRoom(1);
  Split(a, sa);
  Split(b, sb);
  const int r = Collate(sa.kept, sb.kept);
  return r != 0 ? r : CompareSkipped(sa.skipped, sb.skipped);
}

// The bytes of the skipped characters in a key, after the key of the rest: each one's place
// (more characters before it first) and rank, in bytes from 2 up, so that the key's zero byte
// after them ends it before any more of them.
void AppendSkipped(const std::vector<SkippedAt>& skipped, std::string& key) {
  constexpr std::uint32_t kDigits = 254, kPlaces = kDigits * kDigits * kDigits;
  for (const SkippedAt& s : skipped) {
    std::uint32_t v = kPlaces - 1 - std::min(s.place, kPlaces - 1);
    key += static_cast<char>(2 + v / (kDigits * kDigits));
    v %= kDigits * kDigits;
    key += static_cast<char>(2 + v / kDigits);
    key += static_cast<char>(2 + v % kDigits);
    key += static_cast<char>(1 + s.rank);
  }
}

void AppendIcuKey(std::u16string_view text, std::string& key) {
  const std::size_t start = key.size();
  key.resize(start + text.size() * 4 + 16);
  auto room = [&] { return reinterpret_cast<uint8_t*>(key.data() + start); };
  int32_t n = ucol_getSortKey(JapaneseCollator(), AsUChar(text), Length(text), room(),
                              static_cast<int32_t>(key.size() - start));
  if (n > static_cast<int32_t>(key.size() - start)) {
    key.resize(start + static_cast<std::size_t>(n));
    n = ucol_getSortKey(JapaneseCollator(), AsUChar(text), Length(text), room(), n);
  }
  key.resize(start + static_cast<std::size_t>(n));  // n counts the final zero byte
}

}  // namespace

int CollateFolded(std::u16string_view a, std::u16string_view b) {
  // Skipped characters within the head two texts share weigh the same in both, to either
  // order, and so cannot decide: ICU weighs the texts as they are, passing over that head.
  // The last character of the head stays beside the first difference, where a mark after it
  // takes its weight.
  const std::size_t common = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  if ((common == 0 || !IsSkipped(a[common - 1])) && !HasSkipped(a.substr(common)) &&
      !HasSkipped(b.substr(common))) [[likely]]
    return Collate(a, b);
  return CollateWithoutSkipped(a, b);
}

void AppendCollationKey(std::u16string_view folded, std::string& key) {
  if (!HasSkipped(folded)) {
    AppendIcuKey(folded, key);
    return;
  }
  WithoutSkipped& split = SplitRoom(0);
  Split(folded, split);
  AppendIcuKey(split.kept, key);
  // In place of the zero byte, a byte below any weight but above it: a text equal without
  // skipped characters but with some sorts after one with none.
  key.back() = '\x01';
  AppendSkipped(split.skipped, key);
  key += '\0';
}

// ICU's comparison stops at the first difference, past what two texts share; its keys weigh
// every level of every character.
bool CollationSortsByKeys() { return false; }

std::size_t CollationKeyPrefix(std::u16string_view folded, char* out, std::size_t max_bytes,
                               std::string& /*scratch*/) {
  // A prefix of the key of the text without its skipped characters, which the key begins with.
  WithoutSkipped& split = SplitRoom(0);
  if (HasSkipped(folded)) {
    Split(folded, split);
    folded = split.kept;
  }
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
  static const std::unique_ptr<FirstLevelRanks> ranks = BuildRanks();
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
