/*
 * Checks which known command or option a mistyped word is matched to, and that a word too unlike
 * all of them is matched to none.
 */
#include "app/cli/nearest_name.h"

#include <gtest/gtest.h>

#include <string>

namespace sorubex {
namespace {

TEST(NearestName, TyposFindTheNameAndStrangersNone) {
  constexpr std::string_view kCommands[] = {"di", "dicsv", "price", "mydic"};
  // An empty second string means that no name may be found, as value_or("") below gives "" for
  // that.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"pricee", "price"}, {"prcie", "price"}, {"PRICE", "price"}, {"pric", "price"},
      {"dcsv", "dicsv"},   {"mydik", "mydic"}, {"id", "di"},       {"d", "di"},
      {"y.csv", ""},       {"dicsvxx", ""},    {"book", ""},       {"", ""},
  };
  for (const auto& [typed, expected] : cases) {
    EXPECT_EQ(std::string(NearestName(typed, kCommands).value_or("")), expected) << typed;
  }
  constexpr std::string_view kOptions[] = {"-h", "--help", "--count", "-C", "--directory"};
  EXPECT_EQ(NearestName("--cuont", kOptions), "--count");
  EXPECT_EQ(NearestName("--dirctory", kOptions), "--directory");
  // "-h" also differs from "-c" in one character and comes first in the list, yet the name
  // differing only in case must win.
  EXPECT_EQ(NearestName("-c", kOptions), "-C");
  EXPECT_FALSE(NearestName("--sort", kOptions));
}

}  // namespace
}  // namespace sorubex
