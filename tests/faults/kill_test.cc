// A run killed halfway (SIGKILL: nothing is cleaned up) must leave the earlier outputs whole, and
// nothing behind that stops the same run, started again in the same folder, from completing with
// the right files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "fault_modes.h"
#include "posix_fault_support.h"
#include "run/scratch_outputs.h"
#include "test_support.h"

extern char** environ;

namespace sorubex::testing {
namespace {

namespace fs = std::filesystem;

// Starts the built sorubex command with its output thrown away.
pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = SORUBEX_BINARY;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

std::uintmax_t SizeOf(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

class KilledRun : public ::testing::TestWithParam<FaultMode> {};

TEST_P(KilledRun, TheSameRunAgainCompletes) {
  const FaultMode& mode = GetParam();
  const std::string input = mode.input(mode.large_records, 0);
  ScratchFolder dir;
  const fs::path in = mode.input_fixed ? dir / mode.input_name : dir / "in" / mode.input_name;
  fs::create_directories(in.parent_path());
  WriteBytes(in, input);
  WriteEarlierOutputs(mode, dir.path());

  // Killed once the first output's scratch file holds some of its entries.
  const fs::path watched = ScratchFile(dir / mode.outputs[0].name);
  const pid_t pid = Spawn(ModeArguments(mode, dir.path(), in));
  ASSERT_GT(pid, 0) << "cannot start " << SORUBEX_BINARY;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  bool exited = false;
  while (SizeOf(watched) < 64 * 1024 && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!exited) {
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
  }
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the run ended before it could be killed: make the input larger";

  // The files of a run that was never disturbed.
  ScratchFolder clean;
  const fs::path clean_in = mode.input_fixed ? clean / mode.input_name : in;
  if (mode.input_fixed) WriteBytes(clean_in, input);
  ASSERT_EQ(RunCommand(mode, clean.path(), clean_in).status, 0);
  ExpectNoOutputCutShort(mode, dir.path(), clean.path());

  const CommandResult again = RunCommand(mode, dir.path(), in);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(again.err.empty()) << again.err;
  EXPECT_EQ(ReadBytes(in), input);
  // Byte for byte the files of the undisturbed run, and nothing beside them.
  for (const FaultOutput& output : mode.outputs) {
    EXPECT_TRUE(ReadBytes(dir / output.name) == ReadBytes(clean / output.name)) << output.name;
  }
  ExpectNoScratchFiles(dir.path());
}

INSTANTIATE_TEST_SUITE_P(Modes, KilledRun, ::testing::ValuesIn(FaultModes()),
                         [](const ::testing::TestParamInfo<FaultMode>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace sorubex::testing
