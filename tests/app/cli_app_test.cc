#include "app/cli/cli_app.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_support.h"

namespace sorubex {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "sorubex");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLine, HelpAndVersion) {
  Result help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("mydic"), std::string::npos) << help.out;
  Result version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "sorubex 1.4.1\n");
}

TEST(CommandLine, UsageErrorsExitWithTwo) {
  EXPECT_EQ(RunCli({}).status, 2);
  EXPECT_EQ(RunCli({"nosuchmode"}).status, 2);
  EXPECT_EQ(RunCli({"mydic", "-C", "/nonexistent/folder"}).status, 2);
}

TEST(CommandLine, MyDicWritesIntoTheFolderAndLogs) {
  testing::ScratchFolder dir;
  testing::WriteBytes(dir / "MY_DICs.csv", testing::FixtureBytes("mydic/example.csv"));
  Result r = RunCli({"mydic", "-C", dir.path().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::ReadBytes(dir / "MY_DICs.htm"),
            testing::FixtureBytes("mydic/example.expected.htm"));
  EXPECT_NE(r.out.find("開始："), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" MY_DICs.csvからMY_DICs.htmを作成しました．"), std::string::npos) << r.out;
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(CommandLine, FailureExitsWithOneAndSaysWhyOnStderr) {
  testing::ScratchFolder dir;
  Result r = RunCli({"mydic", "-C", dir.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("MY_DICs.csv"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sorubex
