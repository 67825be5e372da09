/*
 * Checks the help text and the interface language on Windows, where the examples use drive
 * letters, backslashes and %USERPROFILE%. Help is captured by running the command line against
 * string streams, and the language is compared with what the system reports for the current user.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>

#include "app/cli/cli_app.h"
#include "app/cli/user_language.h"

namespace sorubex {
namespace {

std::string HelpOf(std::vector<const char*> argv) {
  std::ostringstream out, err;
  RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return out.str();
}

TEST(CommandLineWin32, HelpExamplesHaveWindowsPaths) {
  const std::string help = HelpOf({"sorubex", "--help"});
  EXPECT_NE(help.find("\n  sorubex price %USERPROFILE%\\Downloads\\y_ALL20240521.zip -C "
                      "C:\\薬の辞書\n"),
            std::string::npos)
      << help;
  EXPECT_EQ(help.find("~/"), std::string::npos) << help;
  const std::string dicsv = HelpOf({"sorubex", "dicsv", "--help"});
  EXPECT_NE(dicsv.find("\n  sorubex dicsv C:\\薬の辞書\\ZORVA_DICs.csv -C C:\\薬の辞書\n"),
            std::string::npos)
      << dicsv;
  EXPECT_EQ(dicsv.find("sorubex price"), std::string::npos) << dicsv;
}

TEST(CommandLineWin32, LanguageOfTheUserInterface) {
  // The expected value is worked out at run time, so the test passes on a Japanese or any other
  // Windows. PRIMARYLANGID drops the sublanguage before the comparison.
  const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
  EXPECT_EQ(UserLanguage(), japanese ? Language::kJapanese : Language::kEnglish);
}

}  // namespace
}  // namespace sorubex
