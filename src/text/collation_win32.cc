#include <windows.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "text/collation.h"
#include "text/first_level_ranks.h"

namespace sorubex {
namespace {

constexpr const wchar_t* kLocale = L"ja-JP";
// The fold already equates these; the flags keep the collation from telling apart what is left.
constexpr DWORD kFlags = NORM_IGNORECASE | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH;

// Every char16_t is one UTF-16 unit, which is what wchar_t holds on Windows.
const wchar_t* Wide(std::u16string_view s) { return reinterpret_cast<const wchar_t*>(s.data()); }
int Length(std::u16string_view s) { return static_cast<int>(s.size()); }

[[noreturn]] void Fail() { throw std::logic_error("text comparison used without its collation"); }

// The whole sort key into `key` from `start` on, with its final zero byte. Windows takes no
// empty text by its length; the empty text is the one a terminating zero ends at once.
void SortKey(std::u16string_view folded, std::string& key, std::size_t start) {
  const wchar_t* text = folded.empty() ? L"" : Wide(folded);
  const int length = folded.empty() ? -1 : Length(folded);
  auto map = [&](int room) {
    return LCMapStringEx(kLocale, LCMAP_SORTKEY | kFlags, text, length,
                         room == 0 ? nullptr : reinterpret_cast<LPWSTR>(key.data() + start), room,
                         nullptr, nullptr, 0);
  };
  key.resize(start + folded.size() * 8 + 16);
  int n = map(static_cast<int>(key.size() - start));
  if (n == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    key.resize(start + static_cast<std::size_t>(map(0)));
    n = map(static_cast<int>(key.size() - start));
  }
  if (n == 0) Fail();
  key.resize(start + static_cast<std::size_t>(n));
}

// The first level of a text's key: its characters' weights, up to the key's first byte 1.
std::string FirstLevel(std::u16string_view text) {
  std::string key;
  SortKey(text, key, 0);
  key.resize(std::min(key.find('\x01'), key.size()));
  return key;
}

// What the keys' first level says, for the ranks. Keys are not compressed: a text's first level
// is its characters' weights one after another, where each keeps its own.
std::unique_ptr<FirstLevelRanks> BuildRanks() {
  FirstLevelWeigher weigher;
  weigher.alone = [](char16_t c) { return FirstLevel(std::u16string_view(&c, 1)); };
  weigher.compare_after = [](char16_t before, char16_t a, char16_t b) {
    const char16_t with_a[2] = {before, a}, with_b[2] = {before, b};
    return FirstLevel({with_a, 2}).compare(FirstLevel({with_b, 2}));
  };
  weigher.keeps_own_weight = [](char16_t before, char16_t mark) {
    const char16_t together[2] = {before, mark};
    return FirstLevel({together, 2}) == FirstLevel({&before, 1}) + FirstLevel({&mark, 1});
  };
  return BuildFirstLevelRanks(weigher);
}

}  // namespace

void AppendCollationKey(std::u16string_view folded, std::string& key) {
  SortKey(folded, key, key.size());
}

bool CollationSortsByKeys() { return true; }

int CollateFolded(std::u16string_view a, std::u16string_view b) {
  const int r =
      CompareStringEx(kLocale, kFlags, Wide(a), Length(a), Wide(b), Length(b), nullptr, nullptr, 0);
  if (r == 0) Fail();
  return r - CSTR_EQUAL;
}

// Only where the rank table cannot be built, which this repertoire's fewer than 255 weights
// never cause: so the whole key, made plainly.
std::size_t CollationKeyPrefix(std::u16string_view folded, char* out, std::size_t max_bytes,
                               std::string& key) {
  SortKey(folded, key, 0);
  const std::size_t n = std::min(max_bytes, key.size() - 1);  // without the final zero byte
  std::copy_n(key.data(), n, out);
  return n;
}

const FirstLevelRanks* FirstLevelRankTable() {
  static const std::unique_ptr<FirstLevelRanks> ranks = BuildRanks();
  return ranks.get();
}

std::optional<std::u16string> CollationError() {
  if (IsValidLocaleName(kLocale) &&
      CompareStringEx(kLocale, kFlags, L"\x3042", 1, L"\x30A2", 1, nullptr, nullptr, 0) != 0) {
    return std::nullopt;
  }
  return u"Windows に日本語（ja-JP）の並べ替え規則がありません。"
         u"Windows の言語設定に日本語を追加してください。";
}

}  // namespace sorubex
