// Every mode, run as the window runs it, over inputs that are missing, cannot be opened or read,
// are broken or in the wrong encoding, and outputs that cannot be created or written, all on the
// in-memory file system so that the same faults happen on every platform. A failed run must end
// as failed, name the file and the cause, tell no success, leave no file open and never change
// its input.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "fault_modes.h"
#include "fault_support.h"
#include "run/scratch_outputs.h"
#include "test_support.h"
#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"
#include "text/utf.h"

namespace sorubex::testing {
namespace {

namespace fs = std::filesystem;

class Faults : public ::testing::TestWithParam<FaultMode> {
 protected:
  Faults() { files.AddFolder(kProgram); }
  const FaultMode& mode() const { return GetParam(); }
  // The fixed name in the program folder, or a file elsewhere that the run is given.
  fs::path InputPath() const {
    return (mode().input_fixed ? kProgram : kInputs) / mode().input_name;
  }
  // Three records of kana and kanji.
  std::string Input() const { return mode().input(3, 0); }
  ModeRun RunMode() { return RunOnFiles(mode(), files, InputPath()); }

  // The failure as the user sees it.
  void ExpectFailure(const ModeRun& r, const std::string& file, const std::string& cause,
                     const std::string& success) {
    EXPECT_EQ(r.outcome, RunOutcome::kFailed) << r.Told();
    EXPECT_NE(r.Failures().find(file), std::string::npos)
        << "the failure names no " << file << ": " << r.Told();
    EXPECT_NE(r.Failures().find(cause), std::string::npos)
        << "the failure says no " << cause << ": " << r.Told();
    EXPECT_EQ(r.Told().find(success), std::string::npos) << "success told: " << r.Told();
    EXPECT_FALSE(r.frame->running);
    EXPECT_EQ(r.files_open, 0) << "a file is left open";
  }
  // Any "...を作成しました" would tell the user that something was made.
  void ExpectInputFailure(const ModeRun& r, const std::string& cause) {
    ExpectFailure(r, mode().input_name, cause, "作成しました");
  }
  void ExpectCompleted(const ModeRun& r) {
    EXPECT_EQ(r.outcome, RunOutcome::kCompleted) << r.Told();
    EXPECT_TRUE(r.frame->failures.empty()) << r.Told();
    EXPECT_EQ(r.files_open, 0) << "a file is left open";
  }
  void ExpectInputUnchanged(const std::string& bytes) {
    EXPECT_EQ(files.Bytes(InputPath()), bytes) << "the input was changed";
  }

  MemoryFileSystem files;
};

TEST_P(Faults, InputMissing) { ExpectInputFailure(RunMode(), "ありません"); }

TEST_P(Faults, InputIsAFolder) {
  files.AddFolder(InputPath());
  ExpectInputFailure(RunMode(), "フォルダー");
}

// Access denied, or held by another program: nothing is created or emptied.
TEST_P(Faults, InputCannotBeOpened) {
  for (const auto& [cause, said] : {std::pair{EACCES, "アクセス"}, std::pair{EBUSY, "使用中"}}) {
    SCOPED_TRACE(said);
    for (const FaultOutput& output : mode().outputs) files.AddFile(kProgram / output.name, "old");
    files.AddFile(InputPath(), Input());
    files.FailOpen(InputPath(), cause);
    ExpectInputFailure(RunMode(), said);
    ExpectInputUnchanged(Input());
    for (const FaultOutput& output : mode().outputs) {
      EXPECT_EQ(files.Bytes(kProgram / output.name), "old") << output.name;
    }
  }
}

// A read that fails at the first byte, or within the second record: the failure names the line
// it stopped on.
TEST_P(Faults, InputReadFails) {
  const std::string input = Input();
  const std::size_t second_record = input.size() / 3 + 5;
  for (std::size_t at : {std::size_t{0}, second_record}) {
    SCOPED_TRACE("the read fails at byte " + std::to_string(at));
    files.AddFile(InputPath(), input);
    files.FailReadAt(InputPath(), static_cast<std::int64_t>(at));
    const ModeRun r = RunMode();
    ExpectInputFailure(r, "読み込めません");
    EXPECT_NE(r.Failures().find("行目"), std::string::npos) << r.Told();
    ExpectInputUnchanged(input);
  }
}

TEST_P(Faults, InputNotShiftJis) {
  const std::string text = Input();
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
    files.AddFile(InputPath(), c.bytes);
    ExpectInputFailure(RunMode(), c.cause);
    ExpectInputUnchanged(c.bytes);
  }
}

TEST_P(Faults, EmptyInput) {
  files.AddFile(InputPath(), "");
  const ModeRun r = RunMode();
  if (mode().empty_input_fails_on.empty()) {
    ExpectCompleted(r);
  } else {
    EXPECT_EQ(r.outcome, RunOutcome::kFailed) << r.Told();
    EXPECT_NE(r.Failures().find(mode().empty_input_fails_on), std::string::npos) << r.Told();
    EXPECT_EQ(r.files_open, 0);
  }
  ExpectInputUnchanged("");
}

TEST_P(Faults, OneTenMegabyteLineWithoutLineEnd) {
  constexpr std::size_t kTenMegabytes = 10 << 20;
  std::string input = mode().input(1, kTenMegabytes);
  while (!input.empty() && (input.back() == '\n' || input.back() == '\r')) input.pop_back();
  files.AddFile(InputPath(), input);
  ExpectCompleted(RunMode());
  EXPECT_GT(files.Bytes(kProgram / mode().outputs[0].name)->size(), kTenMegabytes);
  ExpectInputUnchanged(input);
}

TEST_P(Faults, CrOnlyLineEndsReadAsCrLf) {
  const std::string crlf = Input();
  std::string cr;
  for (char c : crlf) {
    if (c != '\n') cr += c;
  }
  MemoryFileSystem other;
  other.AddFolder(kProgram);
  other.AddFile(InputPath(), crlf);
  const ModeRun reference = RunOnFiles(mode(), other, InputPath());
  ASSERT_EQ(reference.outcome, RunOutcome::kCompleted) << reference.Told();

  files.AddFile(InputPath(), cr);
  ExpectCompleted(RunMode());
  for (const FaultOutput& output : mode().outputs) {
    EXPECT_EQ(files.Bytes(kProgram / output.name), other.Bytes(kProgram / output.name))
        << output.name;
  }
  ExpectInputUnchanged(cr);
}

// Each output in turn made impossible to create or to write; the run names it and never tells
// of its success, nor of the success of any output after it.
class OutputFaults : public Faults {
 protected:
  // A fault met only when the finished file is put in place comes after the log has told that
  // its pass ended (`at_rename`); the file is still never replaced.
  template <typename Fault>
  void ForEachOutput(const std::string& cause, Fault fault, int records = 3,
                     bool at_rename = false) {
    const std::string input = mode().input(records, 0);
    for (const FaultOutput& output : mode().outputs) {
      SCOPED_TRACE(output.name);
      MemoryFileSystem fresh;
      fresh.AddFolder(kProgram);
      fresh.AddFile(InputPath(), input);
      fault(fresh, kProgram / output.name);
      const ModeRun r = RunOnFiles(mode(), fresh, InputPath());
      ExpectFailure(r, output.name, cause, at_rename ? "ファイルを作成しました．" : output.success);
      EXPECT_EQ(fresh.Bytes(InputPath()), input) << "the input was changed";
    }
  }
};

TEST_P(OutputFaults, OutputIsAFolder) {
  ForEachOutput(
      "フォルダー", [](MemoryFileSystem& f, const fs::path& out) { f.AddFolder(out); }, 3, true);
}

TEST_P(OutputFaults, OutputCannotBeCreated) {
  for (const auto& [cause, said] : {std::pair{EACCES, "アクセス"}, std::pair{EBUSY, "使用中"}}) {
    SCOPED_TRACE(said);
    ForEachOutput(said, [cause = cause](MemoryFileSystem& f, const fs::path& out) {
      f.FailOpen(ScratchFile(out), cause);
    });
  }
}

TEST_P(OutputFaults, DiskFull) {
  ForEachOutput("ディスクの空き",
                [](MemoryFileSystem& f, const fs::path& out) { f.FailWrite(ScratchFile(out), 1); });
}

// The disk fills up part way through an output of several writes.
TEST_P(OutputFaults, DiskFullPartWay) {
  ForEachOutput(
      "ディスクの空き",
      [](MemoryFileSystem& f, const fs::path& out) { f.FailWrite(ScratchFile(out), 2); }, 600);
}

// The input reached as one of the outputs, through another name of the same file or (where the
// run takes a path) its full path spelled another way: writing that output would destroy it.
TEST_P(Faults, InputThatIsAnOutputIsRefused) {
  enum class Way { kLink, kFullPath };
  for (Way way : {Way::kLink, Way::kFullPath}) {
    if (way == Way::kFullPath && mode().input_fixed) continue;
    for (const FaultOutput& output : mode().outputs) {
      SCOPED_TRACE(output.name + (way == Way::kLink ? " by a link" : " by its full path"));
      MemoryFileSystem fresh;
      const fs::path target = kProgram / output.name;
      const std::string input = Input();
      fresh.AddFile(target, input);
      fs::path in = mode().input_fixed ? kProgram / mode().input_name : kInputs / "link.txt";
      if (way == Way::kLink) fresh.AddLink(in, target);
      if (way == Way::kFullPath) in = kProgram / "." / output.name;
      const ModeRun r = RunOnFiles(mode(), fresh, in);
      // Refused with the mode's guard text (modes 1 to 3), or failed naming the output.
      const bool guard = r.Told().find("ファイルを正しく指定してください．") != std::string::npos;
      EXPECT_TRUE(r.outcome == RunOutcome::kRefused || r.outcome == RunOutcome::kFailed)
          << r.Told();
      EXPECT_TRUE(guard || r.Failures().find(output.name) != std::string::npos) << r.Told();
      EXPECT_EQ(r.Told().find("作成しました"), std::string::npos) << r.Told();
      EXPECT_EQ(r.files_open, 0);
      EXPECT_EQ(fresh.Bytes(target), input) << "the input was overwritten";
    }
  }
}

const auto kModeName = [](const ::testing::TestParamInfo<FaultMode>& info) {
  return info.param.name;
};
INSTANTIATE_TEST_SUITE_P(Modes, Faults, ::testing::ValuesIn(FaultModes()), kModeName);
INSTANTIATE_TEST_SUITE_P(Modes, OutputFaults, ::testing::ValuesIn(FaultModes()), kModeName);

}  // namespace
}  // namespace sorubex::testing

namespace sorubex::testing {
namespace {

// Every fault a run can meet while it writes, one at a time: the nth write or the flush of each
// output's scratch file, the nth rename, a cancel at the nth pump. Each output is then either its
// old bytes or those of a completed run, the files that belong together agree, no scratch file is
// left, and only a completed run replaced the last of them.
class OldOutputs : public Faults {
 protected:
  // The outputs that are put in place together, in order.
  std::vector<std::vector<std::string>> Groups() const {
    std::vector<std::string> names;
    for (const FaultOutput& output : mode().outputs) names.push_back(output.name);
    if (mode().name == "di") return {{names[0], names[1]}, {names[2], names[3]}};
    return {names};
  }
  void Prepare(MemoryFileSystem& f) const {
    f.AddFolder(kProgram);
    f.AddFile(InputPath(), Input());
    for (const FaultOutput& output : mode().outputs) {
      f.AddFile(kProgram / output.name, "last month's " + output.name + "\r\n");
    }
  }
  void Check(MemoryFileSystem& f, const ModeRun& r, const MemoryFileSystem& completed) const {
    EXPECT_EQ(r.files_open, 0);
    for (const fs::path& name : f.FileNames()) {
      EXPECT_EQ(name.string().find(".sorubex-"), std::string::npos) << name << " left behind";
    }
    bool last_group_new = false;
    for (const std::vector<std::string>& group : Groups()) {
      int fresh = 0;
      for (const std::string& name : group) {
        const std::optional<std::string> bytes = f.Bytes(kProgram / name);
        const bool old = bytes == "last month's " + name + "\r\n";
        const bool made = bytes == completed.Bytes(kProgram / name);
        EXPECT_TRUE(old || made) << name << " is neither old nor complete";
        fresh += made ? 1 : 0;
      }
      EXPECT_TRUE(fresh == 0 || fresh == static_cast<int>(group.size()))
          << group.front() << "'s group does not agree";
      last_group_new = fresh > 0;
    }
    EXPECT_EQ(last_group_new, r.outcome == RunOutcome::kCompleted) << r.Told();
    if (r.outcome == RunOutcome::kFailed) {
      EXPECT_NE(r.Told().find("以前のファイルはそのまま残っています"), std::string::npos)
          << r.Told();
    }
    if (r.outcome == RunOutcome::kCancelled) {
      EXPECT_NE(r.Told().find("処理を中断しました。以前のファイルはそのまま残っています。"),
                std::string::npos)
          << r.Told();
    }
  }
};

TEST_P(OldOutputs, SurviveEveryFaultAndACompletedRunReplacesThem) {
  MemoryFileSystem completed;
  Prepare(completed);
  const ModeRun done = RunOnFiles(mode(), completed, InputPath());
  ASSERT_EQ(done.outcome, RunOutcome::kCompleted) << done.Told();
  Check(completed, done, completed);
  const int renames = completed.renames();
  const int pumps = done.frame->pumps;
  ASSERT_GT(renames, 0);

  using Fault = std::function<void(MemoryFileSystem&)>;
  std::vector<std::pair<std::string, Fault>> faults;
  for (const FaultOutput& output : mode().outputs) {
    const fs::path scratch = ScratchFile(kProgram / output.name);
    for (int nth = 1; nth <= 2; ++nth) {
      faults.emplace_back("write " + std::to_string(nth) + " of " + output.name,
                          [=](MemoryFileSystem& f) { f.FailWrite(scratch, nth); });
    }
    faults.emplace_back("flush of " + output.name,
                        [=](MemoryFileSystem& f) { f.FailFlush(scratch); });
    faults.emplace_back("held open: " + output.name, [name = output.name](MemoryFileSystem& f) {
      f.FailOpen(kProgram / name, EBUSY);
    });
  }
  for (int nth = 1; nth <= renames; ++nth) {
    faults.emplace_back("rename " + std::to_string(nth),
                        [=](MemoryFileSystem& f) { f.FailRename(nth); });
  }
  for (const auto& [what, fault] : faults) {
    SCOPED_TRACE(what);
    MemoryFileSystem f;
    Prepare(f);
    fault(f);
    const ModeRun r = RunOnFiles(mode(), f, InputPath());
    Check(f, r, completed);
    if (what.starts_with("held open")) {
      EXPECT_NE(r.Failures().find("閉じて"), std::string::npos) << r.Told();
    }
  }
  for (int pump = 1; pump <= pumps; pump += 1 + pumps / 200) {
    SCOPED_TRACE("cancel at pump " + std::to_string(pump));
    MemoryFileSystem f;
    Prepare(f);
    auto frame = std::make_unique<RecordingFrame>();
    frame->CancelAtPump(pump);
    const ModeRun r = RunOnFiles(mode(), f, InputPath(), std::move(frame));
    Check(f, r, completed);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, OldOutputs, ::testing::ValuesIn(FaultModes()), kModeName);

}  // namespace
}  // namespace sorubex::testing
