/*
 * Checks how the window's command line becomes a program folder and how that folder is entered.
 * ParseWindowArguments turns the arguments into an optional folder or a usage error, and
 * EnterProgramFolder takes that result together with a default folder, creates what is missing and
 * makes it the current folder of the process. The second half changes that process-wide state, so
 * its fixture puts it back after each test.
 */
#include "app/form/program_folder.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/utf.h"

namespace sorubex {
namespace {

namespace fs = std::filesystem;

// One command line with its expected result; no folder and no error together mean that the default
// is to be used.
struct ArgumentsCase {
  std::vector<std::u16string> arguments;
  std::optional<fs::path> folder;
  bool usage_error;
};

TEST(ParseWindowArguments, AFolderAloneOrAfterC) {
  const fs::path home = "/home/yakuzai";
  // The accepted spellings come first, then the refused ones: an option without its value, an
  // empty value, more than one folder, an unknown option.
  const ArgumentsCase cases[] = {
      {{}, std::nullopt, false},
      {{u"/srv/dic"}, fs::path("/srv/dic"), false},
      {{u"-C", u"/srv/dic"}, fs::path("/srv/dic"), false},
      {{u"-C/srv/dic"}, fs::path("/srv/dic"), false},
      {{u"--directory", u"dic"}, fs::path("dic"), false},
      {{u"--directory=辞書"}, fs::path(u"辞書"), false},
      {{u"-C", u"~/SORUBEX"}, home / "SORUBEX", false},  // as a desktop entry passes it
      {{u"~"}, home, false},
      {{u"~yakuzai/x"}, fs::path("~yakuzai/x"), false},  // another user's: taken as written
      {{u"-"}, fs::path("-"), false},
      {{u"-C"}, std::nullopt, true},
      {{u"-C", u""}, std::nullopt, true},
      {{u"a", u"b"}, std::nullopt, true},
      {{u"-C", u"a", u"b"}, std::nullopt, true},
      {{u"--help"}, std::nullopt, true},
      {{u"-x"}, std::nullopt, true},
  };
  for (const ArgumentsCase& c : cases) {
    std::string shown;
    for (const std::u16string& a : c.arguments) shown += "[" + ToUtf8(a) + "]";
    SCOPED_TRACE(shown);
    const WindowArguments parsed = ParseWindowArguments(c.arguments, home);
    // Compares optionals, so a missing folder and an empty path would not pass for each other.
    EXPECT_EQ(parsed.folder, c.folder);
    EXPECT_EQ(!parsed.error.empty(), c.usage_error);
    if (c.usage_error) {
      // The usage text has to mention the option it explains.
      EXPECT_NE(ToUtf8(parsed.error).find("-C"), std::string::npos);
    }
  }
  // Without a home folder the "~" stays.
  EXPECT_EQ(ParseWindowArguments({u"~/SORUBEX"}, {}).folder, fs::path("~/SORUBEX"));
}

class EnterProgramFolderTest : public ::testing::Test {
 protected:
  // Leaves the scratch folder before the members are destroyed; otherwise scratch_ would be
  // removed while it is still the current folder.
  ~EnterProgramFolderTest() override { fs::current_path(start_); }
  const fs::path start_ = fs::current_path();
  testing::ScratchFolder scratch_;
};

TEST_F(EnterProgramFolderTest, WithoutAFolderTheExecutablesFolderBecomesCurrent) {
  // Empty braces give arguments with neither a folder nor an error, which selects the second
  // parameter.
  const ProgramFolder entered = EnterProgramFolder({}, scratch_.path());
  EXPECT_TRUE(entered.error.empty());
  EXPECT_EQ(entered.folder, scratch_.path());
  // Asks whether both paths lead to the same folder, so a link in the temporary path does no harm.
  EXPECT_TRUE(fs::equivalent(fs::current_path(), scratch_.path()));
  // Whether it can be written was tried without leaving anything behind.
  EXPECT_TRUE(fs::is_empty(scratch_.path()));
}

TEST_F(EnterProgramFolderTest, AFolderNamedIsCreatedWhenMissingAndMadeAbsolute) {
  // The relative name below is resolved against the current folder, so this must come first.
  fs::current_path(scratch_.path());
  const ProgramFolder entered = EnterProgramFolder({fs::path(u"出力/SORUBEX/"), {}}, "/nowhere");
  ASSERT_TRUE(entered.error.empty()) << ToUtf8(entered.error);
  EXPECT_TRUE(entered.folder.is_absolute());
  // The name was given with a trailing slash, and a path ending in one has an empty filename; the
  // result must therefore have lost it.
  EXPECT_EQ(entered.folder.filename(), fs::path("SORUBEX"));
  EXPECT_TRUE(fs::is_directory(scratch_.path() / u"出力" / "SORUBEX"));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), scratch_.path() / u"出力" / "SORUBEX"));
  // A folder that is there is taken as it is, its files kept.
  testing::WriteBytes(entered.folder / "MY_DICs.csv", "x");
  // The first call moved into the new folder; going back makes the second call enter it again.
  fs::current_path(scratch_.path());
  EXPECT_EQ(EnterProgramFolder({entered.folder, {}}, "/nowhere").folder, entered.folder);
  EXPECT_EQ(testing::ReadBytes(entered.folder / "MY_DICs.csv"), "x");
}

TEST_F(EnterProgramFolderTest, AFileOrAnUncreatableFolderIsRefusedWithItsName) {
  testing::WriteBytes(scratch_ / "file", "x");
  const ProgramFolder file = EnterProgramFolder({scratch_ / "file", {}}, "/nowhere");
  EXPECT_TRUE(file.folder.empty());
  EXPECT_NE(ToUtf8(file.error).find("file」はフォルダーではありません"), std::string::npos)
      << ToUtf8(file.error);
  // The parent is an ordinary file, so the folder cannot be made and the message names the full
  // path.
  const ProgramFolder below = EnterProgramFolder({scratch_ / "file" / "sub", {}}, "/nowhere");
  EXPECT_TRUE(below.folder.empty());
  EXPECT_NE(ToUtf8(below.error).find("sub」を作成できません"), std::string::npos)
      << ToUtf8(below.error);
  EXPECT_TRUE(fs::equivalent(fs::current_path(), start_));  // not moved
  // A usage error is passed on as it is, and the default folder is not entered in its place.
  const ProgramFolder usage = EnterProgramFolder(ParseWindowArguments({u"a", u"b"}, {}), "/x");
  EXPECT_TRUE(usage.folder.empty());
  EXPECT_NE(ToUtf8(usage.error).find("使い方"), std::string::npos);
  EXPECT_TRUE(fs::equivalent(fs::current_path(), start_));
}

}  // namespace
}  // namespace sorubex
