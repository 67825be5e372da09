// Every mode through the sorubex command, over inputs that are missing, broken or in the wrong
// encoding and outputs that cannot be written. A failed run must exit with 1, name the file and
// the cause on stderr, print no success line, leave no file open and never change its input.

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "fault_modes.h"
#include "fault_support.h"
#include "test_support.h"

namespace sorubex::testing {
namespace {

namespace fs = std::filesystem;

class Faults : public ::testing::TestWithParam<FaultMode> {
 protected:
  Faults() {
    fs::create_directories(program());
    fs::create_directories(inputs());
  }
  const FaultMode& mode() const { return GetParam(); }
  fs::path program() const { return dir / "program"; }
  fs::path inputs() const { return dir / "inputs"; }
  // The fixed name in the program folder, or a file elsewhere that the command names.
  fs::path InputPath() const {
    return mode().input_fixed ? program() / mode().input_name : inputs() / mode().input_name;
  }
  CliResult Run(const fs::path& input) { return RunMode(mode(), program(), input); }
  CliResult Run() { return Run(InputPath()); }

  // The failure as the user sees it.
  void ExpectFailure(const CliResult& r, const std::string& file, const std::string& cause,
                     const std::string& success) {
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find(file), std::string::npos)
        << "the message names no " << file << ": " << r.err;
    EXPECT_NE(r.err.find(cause), std::string::npos)
        << "the message says no " << cause << ": " << r.err;
    EXPECT_EQ((r.out + r.err).find(success), std::string::npos) << "success told: " << r.out;
    EXPECT_EQ(r.files_open_after, r.files_open_before) << "a file is left open";
  }
  // Any "...を作成しました" line would tell the user that something was made.
  void ExpectInputFailure(const CliResult& r, const std::string& cause) {
    ExpectFailure(r, mode().input_name, cause, "作成しました");
  }
  void ExpectCompleted(const CliResult& r) {
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_EQ(r.files_open_after, r.files_open_before) << "a file is left open";
  }

  ScratchFolder dir;
};

TEST_P(Faults, InputMissing) { ExpectInputFailure(Run(), "ありません"); }

TEST_P(Faults, InputIsAFolder) {
  fs::create_directory(InputPath());
  ExpectInputFailure(Run(), "フォルダー");
}

TEST_P(Faults, InputUnreadable) {
  const std::string input = mode().input(3, 0);
  WriteBytes(InputPath(), input);
  fs::permissions(InputPath(), fs::perms::none);
  fs::permissions(program(), fs::perms::all);  // only the input stands in the way
  CliResult r;
  {
    Unprivileged user;
    if (!user.ok()) GTEST_SKIP() << "running as root, and the ids of nobody cannot be taken";
    r = Run();
  }
  fs::permissions(InputPath(), fs::perms::owner_read | fs::perms::owner_write);
  ExpectInputFailure(r, "アクセス");
  EXPECT_EQ(ReadBytes(InputPath()), input);
}

// A file that opens but whose every read fails: the reading of /proc/self/mem at offset 0.
TEST_P(Faults, InputReadFails) {
  fs::create_symlink("/proc/self/mem", InputPath());
  ExpectInputFailure(Run(), "読み込めません");
}

TEST_P(Faults, InputNotShiftJis) {
  const std::string text = mode().input(3, 0);
  std::mt19937 rng(7);
  std::string garbage(64 * 1024, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  struct Case {
    const char* what;
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"UTF-8 with a byte order mark", Utf8(text, true), "UTF-8"},
      {"UTF-8", Utf8(text, false), "UTF-8"},
      {"UTF-16LE with a byte order mark", Utf16(text, true, true), "UTF-16"},
      {"UTF-16BE with a byte order mark", Utf16(text, false, true), "UTF-16"},
      {"UTF-16LE", Utf16(text, true, false), "UTF-16"},
      {"binary garbage", garbage, "Shift_JIS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(InputPath(), c.bytes);
    ExpectInputFailure(Run(), c.cause);
    EXPECT_EQ(ReadBytes(InputPath()), c.bytes);
  }
}

TEST_P(Faults, EmptyInput) {
  WriteBytes(InputPath(), "");
  const CliResult r = Run();
  if (mode().empty_input_fails_on.empty()) {
    ExpectCompleted(r);
  } else {
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find(mode().empty_input_fails_on), std::string::npos) << r.err;
    EXPECT_EQ(r.files_open_after, r.files_open_before);
  }
  EXPECT_TRUE(fs::is_regular_file(InputPath()));
  EXPECT_EQ(fs::file_size(InputPath()), 0u);
}

TEST_P(Faults, OneTenMegabyteLineWithoutLineEnd) {
  constexpr std::size_t kTenMegabytes = 10 << 20;
  std::string input = mode().input(1, kTenMegabytes);
  while (!input.empty() && (input.back() == '\n' || input.back() == '\r')) input.pop_back();
  WriteBytes(InputPath(), input);
  ExpectCompleted(Run());
  EXPECT_GT(fs::file_size(program() / mode().outputs[0].name), kTenMegabytes);
  EXPECT_EQ(ReadBytes(InputPath()), input);
}

TEST_P(Faults, CrOnlyLineEndsReadAsCrLf) {
  const std::string crlf = mode().input(3, 0);
  std::string cr;
  for (char c : crlf) {
    if (c != '\n') cr += c;
  }
  ScratchFolder other;
  const fs::path other_input = mode().input_fixed ? other / mode().input_name : other / "in.txt";
  WriteBytes(other_input, crlf);
  const CliResult reference = RunMode(mode(), other.path(), other_input);
  ASSERT_EQ(reference.status, 0) << reference.err;

  WriteBytes(InputPath(), cr);
  ExpectCompleted(Run());
  for (const FaultOutput& output : mode().outputs) {
    EXPECT_EQ(ReadBytes(program() / output.name), ReadBytes(other / output.name)) << output.name;
  }
  EXPECT_EQ(ReadBytes(InputPath()), cr);
}

TEST_P(Faults, OutputIsAFolder) {
  for (const FaultOutput& output : mode().outputs) {
    SCOPED_TRACE(output.name);
    ScratchFolder fresh;
    const std::string input = mode().input(3, 0);
    const fs::path in = mode().input_fixed ? fresh / mode().input_name : InputPath();
    WriteBytes(in, input);
    fs::create_directory(fresh / output.name);
    const CliResult r = RunMode(mode(), fresh.path(), in);
    ExpectFailure(r, output.name, "フォルダー", output.success);
    EXPECT_EQ(ReadBytes(in), input);
  }
}

TEST_P(Faults, DiskFull) {
  for (const FaultOutput& output : mode().outputs) {
    SCOPED_TRACE(output.name);
    ScratchFolder fresh;
    const std::string input = mode().input(3, 0);
    const fs::path in = mode().input_fixed ? fresh / mode().input_name : InputPath();
    WriteBytes(in, input);
    fs::create_symlink("/dev/full", fresh / output.name);
    const CliResult r = RunMode(mode(), fresh.path(), in);
    ExpectFailure(r, output.name, "ディスクの空き", output.success);
    EXPECT_EQ(ReadBytes(in), input);
  }
}

TEST_P(Faults, ProgramFolderNotWritable) {
  const std::string input = mode().input(3, 0);
  WriteBytes(InputPath(), input);
  fs::permissions(program(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
  CliResult r;
  {
    Unprivileged user;
    if (!user.ok()) GTEST_SKIP() << "running as root, and the ids of nobody cannot be taken";
    r = Run();
  }
  fs::permissions(program(), fs::perms::owner_all);
  ExpectFailure(r, mode().outputs[0].name, "アクセス", "作成しました");
  EXPECT_EQ(ReadBytes(InputPath()), input);
}

// The input reached as one of the outputs, through a hard link, a symbolic link or (where the
// command takes a path) its full path: writing that output would destroy the input.
TEST_P(Faults, InputThatIsAnOutputIsRefused) {
  enum class Way { kHardLink, kSymbolicLink, kFullPath };
  for (Way way : {Way::kHardLink, Way::kSymbolicLink, Way::kFullPath}) {
    if (way == Way::kFullPath && mode().input_fixed) continue;
    for (const FaultOutput& output : mode().outputs) {
      SCOPED_TRACE(output.name + " way " + std::to_string(static_cast<int>(way)));
      ScratchFolder fresh;
      const fs::path target = fresh / output.name;
      const std::string input = mode().input(3, 0);
      WriteBytes(target, input);
      fs::path in = mode().input_fixed ? fresh / mode().input_name : inputs() / "link.txt";
      fs::remove(in);
      if (way == Way::kHardLink) fs::create_hard_link(target, in);
      if (way == Way::kSymbolicLink) fs::create_symlink(target, in);
      if (way == Way::kFullPath) in = target;
      const CliResult r = RunMode(mode(), fresh.path(), in);
      EXPECT_EQ(r.status, 1) << r.out << r.err;
      // Refused with the mode's guard text (modes 1 to 3), or with a message naming the output.
      const bool guard = r.out.find("ファイルを正しく指定してください．") != std::string::npos;
      EXPECT_TRUE(guard || r.err.find(output.name) != std::string::npos) << r.out << r.err;
      EXPECT_EQ((r.out + r.err).find("作成しました"), std::string::npos) << r.out;
      EXPECT_EQ(r.files_open_after, r.files_open_before);
      EXPECT_EQ(ReadBytes(target), input) << "the input was overwritten";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Faults, ::testing::ValuesIn(FaultModes()),
                         [](const ::testing::TestParamInfo<FaultMode>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace sorubex::testing
