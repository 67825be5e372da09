// The written dictionary looked up with sdcv, as a user types words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/stardict_files.h"
#include "book/stardict_fixture.h"
#include "book/stardict_writer.h"
#include "reading/kana_key.h"
#include "test_support.h"

namespace sorubex {
namespace {

using testing::Answer;
using testing::Disk;
using testing::ScratchFolder;

constexpr CalendarDate kDate{2024, 5, 21};

struct LookUpCase {
  std::string typed;
  std::string headword;  // empty: nothing is found
  std::string definition;
};

TEST(StarDictLookUp, SdcvFindsEachEntryByWhatAUserTypes) {
  if (testing::SdcvProgram().empty()) GTEST_SKIP() << "no sdcv on this machine";
  ScratchFolder dir;
  IoError error{};
  ASSERT_TRUE(WriteStarDict(Disk(), dir.path(), u"TEST_DICs", u"テスト辞書",
                            testing::FixtureEntries(), kDate, error));
  const LookUpCase cases[] = {
      {"ロキソニン錠", "ロキソニン錠", "<p>鎮痛</p>"},                    // the headword
      {"アスピリン錠100mg", "アスピリン錠100mg", testing::kAspirinHtml},  // without its markup
      {"あすぴりん", "アスピリン錠100mg", testing::kAspirinHtml},         // a hiragana key
      {"アスピリン", "アスピリン錠100mg", testing::kAspirinHtml},         // its katakana
      {"ｶﾞｽﾀｰ", "ガスター錠", "<p>胃</p>"},                               // a half-width kana key
      {"がすたー", "ガスター錠", "<p>胃</p>"},                            // ... in hiragana
      {"ｱｽﾋﾟﾘﾝ", "アスピリン錠100mg", testing::kAspirinHtml},  // a hiragana key typed half-width
      {"ﾛｷｿﾆﾝ", "ロキソニン錠", "<p>鎮痛</p>"},
      {"abcｻﾝ", "ＡＢＣ散", "<p>散剤</p>"},       // half-width kana and Latin
      {"abcさん", "ＡＢＣ散", "<p>散剤</p>"},     // full-width Latin typed narrow, in lower case
      {"ａｂｃサン", "ＡＢＣ散", "<p>散剤</p>"},  // in lower case, full width
      {"Zeta", "zeta", "<p>latin</p>"},           // a Latin key in another case
      {"ビタミンC", "ビタミンＣ", "<p>ビタミンＣ</p>"},  // an entry without definition
      {"ないことば", "", ""},                            // a miss
  };
  std::vector<std::string> typed;
  for (const LookUpCase& c : cases) typed.push_back(c.typed);
  const std::vector<std::vector<Answer>> answers = testing::LookUp(dir.path() / "StarDict", typed);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const LookUpCase& c = cases[i];
    if (c.headword.empty()) {
      EXPECT_TRUE(answers[i].empty()) << c.typed;
      continue;
    }
    ASSERT_EQ(answers[i].size(), 1u) << c.typed;
    EXPECT_EQ(answers[i][0].word, c.headword) << c.typed;
    EXPECT_EQ(answers[i][0].definition, c.definition) << c.typed;
  }
}

TEST(StarDictLookUp, AKeyOfSeveralEntriesFindsOneOfThem) {
  // sdcv shows one article a dictionary for a word; GoldenDict lists every entry of the key.
  if (testing::SdcvProgram().empty()) GTEST_SKIP() << "no sdcv on this machine";
  ScratchFolder dir;
  IoError error{};
  ASSERT_TRUE(WriteStarDict(Disk(), dir.path(), u"TEST_DICs", u"テスト辞書",
                            testing::FixtureEntries(), kDate, error));
  const std::vector<std::vector<Answer>> answers =
      testing::LookUp(dir.path() / "StarDict", {"かろなーる", "カロナール"});
  for (const std::vector<Answer>& answer : answers) {
    ASSERT_EQ(answer.size(), 1u);
    const std::string& word = answer[0].word;
    EXPECT_TRUE(word == "カロナール錠200" || word == "カロナール錠300") << word;
    EXPECT_EQ(answer[0].definition, "<p>" + word.substr(word.size() - 3) + "mg</p>");
  }
}

// A kana spelling of a number: 0 to 9 as あ to こ.
std::string KanaNumber(int n) {
  static const char* const digits[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
  std::string kana;
  do {
    kana = digits[n % 10] + kana;
    n /= 10;
  } while (n > 0);
  return kana;
}

TEST(StarDictLookUp, AmongThousandsOfEntriesEveryWordFindsItsEntry) {
  if (testing::SdcvProgram().empty()) GTEST_SKIP() << "no sdcv on this machine";
  constexpr int kEntries = 6000;
  std::vector<DictionaryEntry> entries;
  std::vector<std::string> typed;
  std::vector<std::string> headwords;
  for (int n = 0; n < kEntries; ++n) {
    // Latin headwords in both cases, which the readers' search order interleaves.
    const std::string headword = n % 4 == 1   ? "Tab" + std::to_string(n)
                                 : n % 4 == 2 ? "tab" + std::to_string(n)
                                              : "薬品" + std::to_string(n) + "錠";
    const std::string key = "くすり" + KanaNumber(n);
    std::vector<std::string> keys = {key};
    const std::string number = std::to_string(n);
    if (n % 3 == 0) keys.push_back("ＭＧ" + ToUtf8(ToWide(FromUtf8(number))));
    entries.push_back(testing::Utf8Entry(headword, keys, {"第" + number + "項<BR>" + headword}));
    for (const std::string& word : {headword, key, ToUtf8(ToKatakana(FromUtf8(key)))}) {
      typed.push_back(word);
      headwords.push_back(headword);
    }
    if (n % 3 == 0) {
      typed.push_back("mg" + number);
      headwords.push_back(headword);
    }
  }
  ScratchFolder dir;
  IoError error{};
  ASSERT_TRUE(WriteStarDict(Disk(), dir.path(), u"LARGE", u"大きな辞書", entries, kDate, error));
  const std::vector<std::vector<Answer>> answers = testing::LookUp(dir.path() / "StarDict", typed);
  int wrong = 0;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const bool right = answers[i].size() == 1 && answers[i][0].word == headwords[i] &&
                       answers[i][0].definition.ends_with("<br>" + headwords[i] + "</p>");
    if (!right && ++wrong <= 5) ADD_FAILURE() << typed[i] << " does not find " << headwords[i];
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace sorubex
