/*
 * Checks the command line's help text and its choice of language on a system with POSIX paths and
 * locale variables. The help tests run the whole command line in-process and search what it wrote
 * to its output stream. The language tests change the process environment through a scoped object,
 * so each case sits in its own block and the old values are back before the next one starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "app/cli/cli_app.h"
#include "app/cli/user_language.h"

namespace sorubex {
namespace {

// Returns the normal output alone: the exit code and the error stream are dropped, so help written
// to the error stream would come back as an empty string.
std::string HelpOf(std::vector<const char*> argv) {
  std::ostringstream out, err;
  RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return out.str();
}

TEST(CommandLinePosix, HelpExamplesHavePosixPaths) {
  const std::string help = HelpOf({"sorubex", "--help"});
  EXPECT_NE(help.find("\n  sorubex price ~/Downloads/y_ALL20240521.zip -C ~/dic\n"),
            std::string::npos)
      << help;
  EXPECT_EQ(help.find('\\'), std::string::npos) << help;
  // A subcommand's help shows its own examples only.
  const std::string price = HelpOf({"sorubex", "price", "--help"});
  EXPECT_NE(price.find("\n  sorubex price y.csv -C ~/dic\n"), std::string::npos) << price;
  EXPECT_EQ(price.find("sorubex di DI2412.TXT"), std::string::npos) << price;
}

// Sets the three locale variables for one test and puts back what was there.
class LocaleVariables {
 public:
  LocaleVariables(const char* lc_all, const char* lc_messages, const char* lang) {
    for (int i = 0; i < 3; ++i) {
      // The value is copied into a string because setenv or unsetenv may invalidate the pointer
      // from getenv. An unset variable is kept as nullopt, apart from one set to an empty text.
      const char* before = std::getenv(kNames[i]);
      before_[i] = before ? std::optional<std::string>(before) : std::nullopt;
    }
    Set(0, lc_all);
    Set(1, lc_messages);
    Set(2, lang);
  }
  ~LocaleVariables() {
    for (int i = 0; i < 3; ++i) Set(i, before_[i] ? before_[i]->c_str() : nullptr);
  }

 private:
  static void Set(int i, const char* value) {
    if (value) {
      setenv(kNames[i], value, 1);
    } else {
      unsetenv(kNames[i]);
    }
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> before_[3];
};

TEST(CommandLinePosix, LanguageFromTheEnvironment) {
  {
    LocaleVariables set(nullptr, nullptr, "ja_JP.UTF-8");
    EXPECT_EQ(UserLanguage(), Language::kJapanese);
  }
  {
    LocaleVariables set(nullptr, nullptr, "C");
    EXPECT_EQ(UserLanguage(), Language::kEnglish);
  }
  {
    // LC_ALL outranks LANG, so English wins although LANG asks for Japanese.
    LocaleVariables set("en_US.UTF-8", nullptr, "ja_JP.UTF-8");
    EXPECT_EQ(UserLanguage(), Language::kEnglish);
  }
  {
    // With no variable set the answer is Japanese, unlike the explicit "C" above.
    LocaleVariables set(nullptr, nullptr, nullptr);
    EXPECT_EQ(UserLanguage(), Language::kJapanese);
  }
}

}  // namespace
}  // namespace sorubex
