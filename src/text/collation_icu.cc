#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/collation.h"
#include "text/first_level_ranks.h"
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
