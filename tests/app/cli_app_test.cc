#include "app/cli/cli_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "archive/zip_test_support.h"
#include "run/frame_texts.h"
#include "test_support.h"
#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"
#include "text/utf.h"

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
  EXPECT_NE(help.out.find("price"), std::string::npos) << help.out;
  Result price_help = RunCli({"price", "--help"});
  EXPECT_EQ(price_help.status, 0);
  EXPECT_NE(price_help.out.find("INPUT"), std::string::npos) << price_help.out;
  // Every mode that reads a file of the user's choice tells that a .zip holding it will do.
  EXPECT_NE(help.out.find(".zip"), std::string::npos) << help.out;
  for (const auto& [mode, member] :
       {std::pair{"di", ".txt"}, std::pair{"dicsv", ".csv"}, std::pair{"price", ".csv"}}) {
    const std::string mode_help = RunCli({mode, "--help"}).out;
    EXPECT_NE(mode_help.find(std::string("or a .zip holding it (its only file, or its one ") +
                             member + " file)"),
              std::string::npos)
        << mode_help;
  }
  Result version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "sorubex 1.4.1\n");
}

// CLI11 would take "/..." for an option on Windows and then miss the input.
TEST(CommandLine, AnInputFromTheRootIsNoOption) {
  testing::ScratchFolder dir;
  const Result r = RunCli({"price", "/no-such-folder/y.csv", "-C", dir.path().string()});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("y.csv"), std::string::npos) << r.err;
}

TEST(CommandLine, UsageErrorsExitWithTwo) {
  EXPECT_EQ(RunCli({}).status, 2);
  EXPECT_EQ(RunCli({"nosuchmode"}).status, 2);
  EXPECT_EQ(RunCli({"mydic", "-C", "/nonexistent/folder"}).status, 2);
  EXPECT_EQ(RunCli({"price"}).status, 2);  // INPUT is required
  EXPECT_EQ(RunCli({"price", "y.csv", "-C", "/nonexistent/folder"}).status, 2);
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

// Runs with the current directory changed, as a user in another folder would.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder)
      : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

TEST(CommandLine, PriceReadsInputFromTheCurrentFolderAndWritesIntoTheProgramFolder) {
  testing::ScratchFolder work, program;
  std::filesystem::create_directory(work / "data");
  testing::WriteBytes(work / "data" / "y.csv", testing::FixtureBytes("price/cases.csv"));
  Result r;
  {
    InFolder in(work.path());
    r = RunCli({"price", "data/y.csv", "-C", program.path().string()});
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  for (const char* name : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
    EXPECT_EQ(testing::ReadBytes(program / name),
              testing::FixtureBytes(std::string("price/cases.expected.") + name))
        << name;
    EXPECT_FALSE(std::filesystem::exists(work / name)) << name;
  }
  EXPECT_NE(r.out.find(" YAKKA.csvをソートしてYAKKAs.csvを作成しました．"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("YAKKAs.htmを作成しました．"), std::string::npos) << r.out;
}

// The price master packed in the archive it is downloaded as: the same outputs as from the CSV;
// an archive cut short, as a broken download leaves it, is a failure that names it.
TEST(CommandLine, PriceReadsTheArchiveAsDownloaded) {
  testing::ScratchFolder work, program;
  const std::string csv = testing::FixtureBytes("price/cases.csv");
  const std::string archive = testing::BuildZip({{"y_ALL20240521.csv", csv}}).bytes;
  testing::WriteBytes(work / "y_ALL20240521.ZIP", archive);
  testing::WriteBytes(work / "cut.zip", archive.substr(0, archive.size() / 2));
  Result r, cut;
  {
    InFolder in(work.path());
    r = RunCli({"price", "y_ALL20240521.ZIP", "-C", program.path().string()});
    cut = RunCli({"price", "cut.zip", "-C", work.path().string()});
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  for (const char* name : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
    EXPECT_EQ(testing::ReadBytes(program / name),
              testing::FixtureBytes(std::string("price/cases.expected.") + name))
        << name;
  }
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("圧縮ファイル「cut.zip」"), std::string::npos) << cut.err;
  EXPECT_NE(cut.err.find("ダウンロードし直してください"), std::string::npos) << cut.err;
  EXPECT_FALSE(std::filesystem::exists(work / "YAKKA.csv"));
}

TEST(CommandLine, PriceRefusalAndFailureExitWithOne) {
  testing::ScratchFolder dir;
  Result refused = RunCli({"price", "YAKKAs.htm", "-C", dir.path().string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("入力ファイルを正しく指定してください．"), std::string::npos)
      << refused.out;
  const std::string missing = (dir / "nosuch.csv").string();
  Result failed = RunCli({"price", missing, "-C", dir.path().string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("nosuch.csv"), std::string::npos) << failed.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "YAKKA.csv"));
}

TEST(CommandLine, DiReadsInputFromTheCurrentDirectoryAndWritesIntoTheFolder) {
  testing::ScratchFolder work;
  testing::ScratchFolder program;
  std::filesystem::create_directory(work / "in");
  testing::WriteBytes(work / "in" / "DI0001.TXT", testing::FixtureBytes("di/records.txt"));
  Result r;
  {
    InFolder cd(work.path());
    r = RunCli({"di", "in/DI0001.TXT", "--all-items", "--count", "-C", program.path().string()});
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(testing::ReadBytes(program / "ZORVA_DIC.htm"),
            testing::FixtureBytes("di/records.all.expected.htm"));
  EXPECT_EQ(testing::ReadBytes(program / "ZORVA_DICs.csv"),
            testing::FixtureBytes("di/records.all.expected_sorted.csv"));
  EXPECT_EQ(testing::ReadBytes(program / "ZORVA_DICs.htm"),
            testing::FixtureBytes("di/records.all.expected_sorted.htm"));
  EXPECT_NE(r.out.find("ZORVA_DICs.htm を作成しました．"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" ZORVA_DIC.csvをソートしてZORVA_DICs.csvを作成しました．"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(std::filesystem::exists(work / "ZORVA_DIC.htm"));
}

TEST(CommandLine, DiWithoutTheSortIsANormalEnd) {
  testing::ScratchFolder dir;
  testing::WriteBytes(dir / "DI0001.TXT", testing::FixtureBytes("di/records.txt"));
  Result r = RunCli({"di", (dir / "DI0001.TXT").string(), "--no-sort", "-C", dir.path().string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(r.out.find("何らかのエラーが発生しました．"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" ZORVA_DIC.htm,ZORVA_DIC.csvを作成しました．"), std::string::npos) << r.out;
  EXPECT_EQ(testing::ReadBytes(dir / "ZORVA_DIC.csv"),
            testing::FixtureBytes("di/records.expected.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DICs.csv"));
}

TEST(CommandLine, DiCsvRebuildsTheChosenFile) {
  testing::ScratchFolder work;
  testing::ScratchFolder program;
  testing::WriteBytes(work / "rows.csv", testing::FixtureBytes("dicsv/cases.csv"));
  Result r;
  {
    InFolder cd(work.path());
    r = RunCli({"dicsv", "rows.csv", "--count", "-C", program.path().string()});
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(testing::ReadBytes(program / "ZORVA_DIC2.htm"),
            testing::FixtureBytes("dicsv/cases.expected.htm"));
  EXPECT_NE(r.out.find("ZORVA_DIC2.htm を作成しました．"), std::string::npos) << r.out;
}

TEST(CommandLine, DiCsvFailureSaysWhatFailedAndExitsWithOne) {
  testing::ScratchFolder dir;
  testing::WriteBytes(dir / "rows.csv", "\r\n");
  Result r = RunCli({"dicsv", (dir / "rows.csv").string(), "-C", dir.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("rows.csv"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("1 行目"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("何らかのエラーが発生しました．"), std::string::npos) << r.out;
  EXPECT_EQ(RunCli({"dicsv"}).status, 2);
}

TEST(CommandLine, DiUsageAndFailures) {
  testing::ScratchFolder dir;
  EXPECT_EQ(RunCli({"di"}).status, 2);  // INPUT is required
  EXPECT_EQ(RunCli({"di", "x.txt", "--sort", "--no-sort"}).status, 2);
  Result missing = RunCli({"di", (dir / "nothing.TXT").string(), "-C", dir.path().string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nothing.TXT"), std::string::npos) << missing.err;
  Result refused = RunCli({"di", "ZORVA_DIC.csv", "-C", dir.path().string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("入力ファイルを正しく指定してください．"), std::string::npos)
      << refused.out;
}

// What a run throws (a failed allocation, a worker's exception) ends it with a message and
// status 1, the earlier output kept, as the window does.
TEST(CliRun, AnythingARunThrowsEndsWithAMessageAndStatusOne) {
  MemoryFileSystem files;
  files.AddFile("/p/MY_DICs.csv", "\"a\",\"b\",\"c\",\"d\"\r\n\"e\",\"f\",\"g\",\"h\"\r\n");
  files.AddFile("/p/MY_DICs.htm", "old");
  RecordingFrame frame;
  frame.state.program_folder = "/p";
  frame.state.mode = Mode::kMyDic;
  frame.OnPump(2, [](FormState&) { throw std::bad_alloc(); });
  EXPECT_EQ(RunModeForExitStatus(frame, files), kExitNotCompleted);
  EXPECT_EQ(frame.failures, std::vector<std::string>{ToUtf8(kRunBrokeMessage)});
  EXPECT_FALSE(frame.running);
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
  EXPECT_EQ(files.Bytes("/p/MY_DICs.htm"), "old");
  EXPECT_EQ(files.FileNames(),
            (std::vector<std::filesystem::path>{"/p/MY_DICs.csv", "/p/MY_DICs.htm"}));
  EXPECT_EQ(files.open_files(), 0);

  // A run that does not throw keeps its own status.
  RecordingFrame again;
  again.state = frame.state;
  EXPECT_EQ(RunModeForExitStatus(again, files), kExitCompleted);
}

}  // namespace
}  // namespace sorubex
