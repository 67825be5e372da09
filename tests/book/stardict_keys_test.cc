#include "book/stardict_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf.h"

namespace sorubex {
namespace {

std::vector<std::string> Spellings(const std::string& key) {
  std::vector<std::string> spellings;
  for (const std::u16string& spelling : KeySpellings(FromUtf8(key))) {
    spellings.push_back(ToUtf8(spelling));
  }
  return spellings;
}

// The same through a list that has held other keys' spellings before.
std::vector<std::string> Spellings(KeySpellingList& list, const std::string& key) {
  list.Make(FromUtf8(key));
  std::vector<std::string> spellings;
  for (std::size_t i = 0; i < list.size(); ++i) spellings.push_back(ToUtf8(list[i]));
  return spellings;
}

struct SpellingCase {
  std::string key;
  std::vector<std::string> spellings;
};

TEST(StarDictKeys, KeyAsWrittenWithItsKanaAndAsciiTwins) {
  const SpellingCase cases[] = {
      {"かな", {"かな", "カナ", "ｶﾅ"}},
      {"カナ", {"カナ", "かな", "ｶﾅ"}},
      {"がすたー", {"がすたー", "ガスター", "ｶﾞｽﾀｰ"}},  // sound marks and ー as typed half-width
      {"ぱヷ", {"ぱヷ", "パヷ", "ﾊﾟﾜﾞ"}},
      {"ｶﾞｲﾄﾞ", {"ｶﾞｲﾄﾞ", "がいど", "ガイド"}},  // sound marks merged
      {"ｱﾞ", {"ｱﾞ", "あ゛", "ア゛"}},            // no voiced form: the mark stays
      {"ヴぃ", {"ヴぃ", "ゔぃ", "ヴィ", "ｳﾞｨ"}},
      {"ＡＢＣさん", {"ＡＢＣさん", "ＡＢＣサン", "ABCｻﾝ", "ABCさん", "ABCサン"}},
      {"ビタミンＢ１　錠",
       {"ビタミンＢ１　錠", "びたみんＢ１　錠", "ﾋﾞﾀﾐﾝB1 錠", "ビタミンB1 錠", "びたみんB1 錠"}},
      {"abc", {"abc"}},  // half-width Latin stays as it is
      {"ｱｲｳabc", {"ｱｲｳabc", "あいうabc", "アイウabc"}},
      {"ー・", {"ー・", "ｰ･"}},
      {"ゐ「ヶ」", {"ゐ「ヶ」", "ゐ「ゖ」", "ヰ「ヶ」", "ヰ｢ヶ｣"}},  // no half-width ヰ or ヶ
      {"", {}},
  };
  KeySpellingList list;
  for (const SpellingCase& c : cases) {
    EXPECT_EQ(Spellings(c.key), c.spellings) << c.key;
    EXPECT_EQ(Spellings(list, c.key), c.spellings) << c.key;
  }
}

}  // namespace
}  // namespace sorubex
