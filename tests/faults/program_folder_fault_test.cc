// A window whose program folder cannot be written: every run would fail, so it is refused at
// start-up with a message that says where the program must be instead.

#include <gtest/gtest.h>

#include "app/form/program_folder.h"
#include "posix_fault_support.h"
#include "test_support.h"
#include "text/utf.h"

namespace sorubex::testing {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec;

// Gives each test an existing program folder without write permission, inside a scratch folder of
// its own.
class UnwritableProgramFolder : public ::testing::Test {
 protected:
  UnwritableProgramFolder() {
    fs::create_directories(program());
    fs::permissions(program(), kReadOnlyFolder);
  }
  ~UnwritableProgramFolder() override {
    // Both are put back here because scratch_ is a member and is destroyed only after this body.
    fs::permissions(program(), fs::perms::owner_all);
    fs::current_path(start_);
  }
  fs::path program() const { return scratch_.path() / u8"プログラム"; }

  // Taken as the fixture is built, before a test can change the current folder, which the whole
  // process shares.
  const fs::path start_ = fs::current_path();
  ScratchFolder scratch_;
};

TEST_F(UnwritableProgramFolder, TheExecutablesFolderIsRefusedSayingWhereTheProgramMustBe) {
  ProgramFolder entered;
  {
    // Root's rights are given up for the call alone; the checks and the fixture's destructor run
    // with the old ids again.
    Unprivileged user;
    if (!user.ok()) GTEST_SKIP() << "running as root, and the ids of nobody cannot be taken";
    entered = EnterProgramFolder({}, program());
  }
  EXPECT_TRUE(entered.folder.empty());
  const std::string message = ToUtf8(entered.error);
  // The folder has a Japanese name, so this also shows that the path comes through the conversions
  // whole.
  EXPECT_NE(message.find("「" + ToUtf8(program().u16string()) + "」に書き込めません"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("自分で書き込めるフォルダー"), std::string::npos) << message;
  EXPECT_TRUE(fs::equivalent(fs::current_path(), start_));  // not moved
  // Finding out that the folder cannot be written must leave no file in it.
  EXPECT_TRUE(fs::is_empty(program()));
}

TEST_F(UnwritableProgramFolder, AFolderNamedIsRefusedAskingForAnother) {
  ProgramFolder entered;
  {
    Unprivileged user;
    if (!user.ok()) GTEST_SKIP() << "running as root, and the ids of nobody cannot be taken";
    // This time the folder is named in the first argument, so the message must ask for another
    // one.
    entered = EnterProgramFolder({program(), {}}, "/nowhere");
  }
  EXPECT_TRUE(entered.folder.empty());
  const std::string message = ToUtf8(entered.error);
  EXPECT_NE(message.find("」に書き込めません"), std::string::npos) << message;
  EXPECT_NE(message.find("書き込めるフォルダーを指定してください"), std::string::npos) << message;
}

}  // namespace
}  // namespace sorubex::testing
