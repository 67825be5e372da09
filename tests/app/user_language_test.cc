/*
 * Checks the choice between Japanese and English, from the values of the locale variables and from
 * a Windows UI language identifier. The functions take these values as arguments, so the tests
 * leave the process's environment alone.
 */
#include "app/cli/user_language.h"

#include <gtest/gtest.h>

namespace sorubex {
namespace {

TEST(UserLanguage, LocaleVariablesInTheirOrder) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
  };
  constexpr Language ja = Language::kJapanese, en = Language::kEnglish;
  // The first value that is not empty decides alone; with all three empty the answer is Japanese.
  const Case cases[] = {
      {"", "", "", ja},
      {"", "", "ja_JP.UTF-8", ja},
      {"", "", "C", en},
      {"", "", "C.UTF-8", en},
      {"", "", "POSIX", en},
      {"", "", "en_US.UTF-8", en},
      {"C", "", "ja_JP.UTF-8", en},            // LC_ALL first
      {"", "en_GB.UTF-8", "ja_JP.UTF-8", en},  // then LC_MESSAGES
      {"ja_JP.eucJP", "C", "C", ja},
      {"", "ja_JP", "C", ja},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageOfLocaleVariables(c.lc_all, c.lc_messages, c.lang), c.expected)
        << c.lc_all << "|" << c.lc_messages << "|" << c.lang;
  }
}

// The low ten bits of an identifier are its primary language: 0x0411 & 0x3FF is 0x11, Japanese.
// Zero gives English, unlike empty locale variables.
TEST(UserLanguage, WindowsUiLanguages) {
  EXPECT_EQ(LanguageOfUiLanguage(0x0411), Language::kJapanese);  // ja-JP
  EXPECT_EQ(LanguageOfUiLanguage(0x0409), Language::kEnglish);   // en-US
  EXPECT_EQ(LanguageOfUiLanguage(0x0809), Language::kEnglish);   // en-GB
  EXPECT_EQ(LanguageOfUiLanguage(0x0804), Language::kEnglish);   // zh-CN
  EXPECT_EQ(LanguageOfUiLanguage(0x0000), Language::kEnglish);
}

}  // namespace
}  // namespace sorubex
