// Every mode through the sorubex command on a real POSIX disk, for the faults that only a real
// disk shows: a full device, permission bits, a file whose every read fails and links. A failed
// run must exit with 1, name the file and the cause on stderr, print no success line, leave no
// file open and never change its input. (The same faults, and many more, run on the in-memory
// file system on every platform in fault_test.cc.)

#include <gtest/gtest.h>

#include "fault_modes.h"
#include "posix_fault_support.h"
#include "run/scratch_outputs.h"
#include "test_support.h"

namespace sorubex::testing {
namespace {

namespace fs = std::filesystem;

class PosixFaults : public ::testing::TestWithParam<FaultMode> {
 protected:
  PosixFaults() {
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
  CommandResult Run() { return RunCommand(mode(), program(), InputPath()); }

  // The failure as the user sees it.
  void ExpectFailure(const CommandResult& r, const std::string& file, const std::string& cause,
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
  void ExpectInputFailure(const CommandResult& r, const std::string& cause) {
    ExpectFailure(r, mode().input_name, cause, "作成しました");
  }

  ScratchFolder dir;
};

TEST_P(PosixFaults, InputUnreadable) {
  const std::string input = mode().input(3, 0);
  WriteBytes(InputPath(), input);
  fs::permissions(InputPath(), fs::perms::none);
  fs::permissions(program(), fs::perms::all);  // only the input stands in the way
  CommandResult r;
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
TEST_P(PosixFaults, InputReadFails) {
  fs::create_symlink("/proc/self/mem", InputPath());
  ExpectInputFailure(Run(), "読み込めません");
}

TEST_P(PosixFaults, DiskFull) {
  for (const FaultOutput& output : mode().outputs) {
    SCOPED_TRACE(output.name);
    ScratchFolder fresh;
    const std::string input = mode().input(3, 0);
    const fs::path in = mode().input_fixed ? fresh / mode().input_name : InputPath();
    WriteBytes(in, input);
    fs::create_symlink("/dev/full", ScratchFile(fresh / output.name));
    const CommandResult r = RunCommand(mode(), fresh.path(), in);
    ExpectFailure(r, output.name, "ディスクの空き", output.success);
    EXPECT_EQ(ReadBytes(in), input);
  }
}

TEST_P(PosixFaults, ProgramFolderNotWritable) {
  const std::string input = mode().input(3, 0);
  WriteBytes(InputPath(), input);
  fs::permissions(program(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
  CommandResult r;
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
TEST_P(PosixFaults, InputThatIsAnOutputIsRefused) {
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
      const CommandResult r = RunCommand(mode(), fresh.path(), in);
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

INSTANTIATE_TEST_SUITE_P(Modes, PosixFaults, ::testing::ValuesIn(FaultModes()),
                         [](const ::testing::TestParamInfo<FaultMode>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace sorubex::testing
