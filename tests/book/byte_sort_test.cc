#include "book/byte_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace sorubex {
namespace {

ByteOrder AsciiCaseFolded() {
  ByteOrder order = PlainByteOrder();
  for (int c = 'A'; c <= 'Z'; ++c)
    order[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c + 32);
  return order;
}

// The order the sort must give, by a comparison sort: folded bytes, then plain bytes, then the
// order the words came in.
std::vector<std::uint32_t> Expected(const std::vector<std::string_view>& words,
                                    const ByteOrder& order) {
  auto folded = [&order](std::string_view w) {
    std::string f(w);
    for (char& c : f) c = static_cast<char>(order[static_cast<std::uint8_t>(c)]);
    return f;
  };
  std::vector<std::uint32_t> positions(words.size());
  std::iota(positions.begin(), positions.end(), 0u);
  std::stable_sort(positions.begin(), positions.end(), [&](std::uint32_t a, std::uint32_t b) {
    const std::string fa = folded(words[a]);
    const std::string fb = folded(words[b]);
    return fa != fb ? fa < fb : words[a] < words[b];
  });
  return positions;
}

// Words from few letters over long shared beginnings, many repeated: every part of the sort
// (shared bytes, ranges sorted by insertion and by counting, words ending) is met.
std::vector<std::string> Words(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  const std::string letters = "aAbB\x7f\x80\xff";
  const std::vector<std::string> beginnings = {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                               "abcdefghijklmnopqrstuvwxyz", "\xe3\x82\xa2"};
  std::vector<std::string> words;
  for (std::size_t i = 0; i < count; ++i) {
    std::string w = beginnings[random() % beginnings.size()];
    for (std::size_t n = random() % 6; n > 0; --n) w += letters[random() % letters.size()];
    words.push_back(w);
  }
  return words;
}

// The words tagged with their positions, sorted, as those positions.
std::vector<std::uint32_t> Sorted(const std::vector<std::string_view>& words,
                                  const std::vector<std::uint32_t>& positions,
                                  const ByteOrder& order) {
  std::vector<SortWord> sorted;
  for (std::uint32_t p : positions) {
    sorted.push_back({words[p].data(), static_cast<std::uint32_t>(words[p].size()), p});
  }
  SortByBytes(sorted, order);
  std::vector<std::uint32_t> tags;
  for (const SortWord& w : sorted) tags.push_back(w.tag);
  return tags;
}

TEST(ByteSort, AgreesWithAComparisonSortKeepingEqualWordsInTheirOrder) {
  const ByteOrder folded = AsciiCaseFolded();
  for (std::size_t count : {0u, 1u, 2u, 20u, 300u, 5000u}) {
    for (const ByteOrder* order : {&PlainByteOrder(), &folded}) {
      SCOPED_TRACE(::testing::Message() << count << (order == &folded ? " folded" : " plain"));
      const std::vector<std::string> words = Words(count, static_cast<unsigned>(count));
      const std::vector<std::string_view> views(words.begin(), words.end());
      std::vector<std::uint32_t> positions(views.size());
      std::iota(positions.begin(), positions.end(), 0u);
      EXPECT_EQ(Sorted(views, positions, *order), Expected(views, *order));
    }
  }
}

TEST(ByteSort, KeepsTheOrderTheWordsAreGivenInWhereTheyAreEqual) {
  const std::vector<std::string_view> words = {"b", "a", "b", "a", "ab"};
  EXPECT_EQ(Sorted(words, {2, 3, 0, 1, 4}, PlainByteOrder()),
            (std::vector<std::uint32_t>{3, 1, 4, 2, 0}));
}

}  // namespace
}  // namespace sorubex
