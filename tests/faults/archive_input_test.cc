// Modes 1 to 3 given a .zip in place of their input, as the window and the command line hand it
// over: the member the mode reads converts exactly as the file it holds, the bar follows the
// archive, and every fault of the archive ends the run failed, naming the archive, the member
// and the cause, with no output told complete, no file left open and the archive unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "archive/zip_test_support.h"
#include "fault_modes.h"
#include "price/large_run_frame.h"
#include "test_support.h"
#include "testing/memory_file_system.h"
#include "text/utf.h"

namespace sorubex::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kUtf8Flag = 1 << 11;

// 実行 with the mode selected and `input` chosen, OK to the sort; the sort's millions of pumps
// are not recorded.
ModeRun RunMode(const FaultMode& mode, MemoryFileSystem& files, const fs::path& input) {
  return RunOnFiles(mode, files, input, std::make_unique<LargeRunFrame>());
}

// The modes that take an input file of the user's choice.
std::vector<FaultMode> ChosenInputModes() {
  std::vector<FaultMode> modes;
  for (const FaultMode& mode : FaultModes()) {
    if (!mode.input_fixed) modes.push_back(mode);
  }
  return modes;
}

class ArchiveInput : public ::testing::TestWithParam<FaultMode> {
 protected:
  ArchiveInput() { files.AddFolder(kProgram); }
  const FaultMode& mode() const { return GetParam(); }
  // The member is named as the plain input is (DI0001.TXT, ZORVA_DIC.csv, y.csv).
  const std::string& member() const { return mode().input_name; }
  std::string Extension() const { return member().substr(member().rfind('.')); }
  // Another file that archives hold beside it: of the other extension, named in CP932.
  std::string Other() const {
    return Cp932(Extension() == ".TXT" ? "一覧.csv" : "お読みください.txt");
  }
  fs::path ArchivePath(const char* name = "受信.zip") const { return kInputs / Utf8Path(name); }

  // The outputs of the mode's run on the plain file, and what it told.
  std::map<std::string, std::optional<std::string>> PlainOutputs(const std::string& input,
                                                                 std::string* told = nullptr) {
    MemoryFileSystem plain;
    plain.AddFolder(kProgram);
    plain.AddFile(kInputs / member(), input);
    const ModeRun r = RunMode(mode(), plain, kInputs / member());
    EXPECT_EQ(r.outcome, RunOutcome::kCompleted) << r.Told();
    if (told) *told = r.Told();
    return Outputs(plain);
  }
  std::map<std::string, std::optional<std::string>> Outputs(const MemoryFileSystem& on) const {
    std::map<std::string, std::optional<std::string>> outputs;
    for (const FaultOutput& output : mode().outputs) {
      outputs[output.name] = on.Bytes(kProgram / output.name);
    }
    return outputs;
  }

  MemoryFileSystem files;
};

// Deflated or stored, alone or beside files the mode does not read, under a name in any case:
// every output is byte for byte that of the run on the file itself, and so is what the user is
// told but for the input's name.
TEST_P(ArchiveInput, ConvertsExactlyAsTheFileItHolds) {
  const std::string input = mode().input(40, 0);
  std::string plain_told;
  const auto expected = PlainOutputs(input, &plain_told);
  const struct {
    const char* what;
    const char* name;
    std::vector<TestMember> members;
  } cases[] = {
      {"deflated", "受信.zip", {{member(), input}}},
      {"stored", "受信.ZIP", {{member(), input, 0}}},
      {"beside others",
       "受信.Zip",
       {{Other(), "other"},
        {"data/", "", 0},
        {"data/" + member(), input},
        {"logo.png", "\x89PNG"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem on;
    on.AddFolder(kProgram);
    const std::string archive = BuildZip(c.members).bytes;
    on.AddFile(ArchivePath(c.name), archive);
    const ModeRun r = RunMode(mode(), on, ArchivePath(c.name));
    EXPECT_EQ(r.outcome, RunOutcome::kCompleted) << r.Told();
    EXPECT_EQ(r.Told(), plain_told);
    EXPECT_EQ(r.files_open, 0);
    EXPECT_TRUE(Outputs(on) == expected) << "the outputs differ from those of the file";
    EXPECT_EQ(on.Bytes(ArchivePath(c.name)), archive) << "the archive was changed";
    // Nothing unpacked is left beside it.
    EXPECT_FALSE(on.Exists(kInputs / member()));
    EXPECT_FALSE(on.Exists(kProgram / member()));
  }
}

// The bar runs over the archive's size, following the packed bytes read, and is filled at the
// end of the pass.
TEST_P(ArchiveInput, TheBarFollowsThePackedBytes) {
  const std::string input = mode().input(3000, 0);
  TestMember packed{member(), input};
  packed.packed = RawDeflate(input);
  packed.packed_given = true;
  const std::string archive = BuildZip({packed}).bytes;
  files.AddFile(ArchivePath(), archive);
  const ModeRun r = RunMode(mode(), files, ArchivePath());
  ASSERT_EQ(r.outcome, RunOutcome::kCompleted) << r.Told();
  const std::vector<std::string>& calls = r.frame->calls;
  const auto begin =
      std::find(calls.begin(), calls.end(), "BeginRun " + std::to_string(archive.size()));
  ASSERT_NE(begin, calls.end()) << "the bar is not scaled to the archive";
  const auto finish = std::find(begin, calls.end(), "FinishRun");
  ASSERT_NE(finish, calls.end());
  std::vector<std::int64_t> values;
  for (auto call = begin; call != finish; ++call) {
    if (call->rfind("SetProgress ", 0) == 0) values.push_back(std::stoll(call->substr(12)));
  }
  ASSERT_GE(values.size(), 3000u);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_LT(values.front(), values.back() / 2) << "the bar did not move with the reading";
  EXPECT_LE(values.back(), static_cast<std::int64_t>(archive.size()));
  // Once the last line is handled every packed byte is read; modes 1 and 2 then fill the bar.
  EXPECT_NE(
      std::find(values.begin(), values.end(), static_cast<std::int64_t>(packed.packed.size())),
      values.end());
}

// Each fault, told in a message that names the archive, the member where one was chosen, and the
// cause. A fault found before the first line leaves the outputs of an earlier run alone.
TEST_P(ArchiveInput, EveryFaultFailsTheRunAndNamesArchiveMemberAndCause) {
  const std::string input = mode().input(40, 0);
  const std::string ext = Extension();
  const BuiltZip sound = BuildZip({{member(), input}});
  // Stored and larger than the end of an archive that is read with its directory, so that a bad
  // spot in its data is met only while the member is read.
  const BuiltZip large = BuildZip({{member(), mode().input(1500, 0), 0}});
  const auto truncated = [&](std::size_t keep) { return sound.bytes.substr(0, keep); };
  BuiltZip wrong_crc = sound;
  Put32(wrong_crc.bytes, wrong_crc.local_headers[0] + 14, 0xDEADBEEF);
  Put32(wrong_crc.bytes, wrong_crc.central_headers[0] + 16, 0xDEADBEEF);
  const std::string several = BuildZip({{Cp932("薬価基準" + ext), input},
                                        {"薬価基準（改定）" + ext, input, 8, kUtf8Flag},
                                        {Other(), "other"}})
                                  .bytes;
  const struct {
    const char* what;
    std::string bytes;
    std::string member;  // named in the message; empty where none was chosen
    std::string cause;
    bool before_outputs;
    std::int64_t fail_read_at = -1;
  } cases[] = {
      {"0 bytes", "", "", "空（0 バイト）", true},
      {"cut after its first header", truncated(40), "", "末尾が欠けています", true},
      {"cut half way", truncated(sound.bytes.size() / 2), "", "末尾が欠けています", true},
      {"cut in its end record", truncated(sound.bytes.size() - 5), "", "末尾が欠けています", true},
      {"not an archive", input, "", "ZIP 形式ではない", true},
      {"a wrong CRC-32", wrong_crc.bytes, member(), "検査値（CRC-32）が記録と一致しません", false},
      {"an encrypted member", BuildZip({{member(), input, 8, 1}}).bytes, member(), "パスワード",
       true},
      {"a method not read", BuildZip({{member(), input, 12}}).bytes, member(), "BZIP2", true},
      // The names come out right from CP932 and from UTF-8 alike.
      {"several that fit", several, "", "「薬価基準" + ext + "」「薬価基準（改定）" + ext + "」",
       true},
      {"a folder only", BuildZip({{"data/", "", 0}}).bytes, "", "ファイルが入っていません", true},
      {"unreadable in the member's data", large.bytes, member(), "読み込めません", false,
       static_cast<std::int64_t>(large.directory / 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem on;
    for (const FaultOutput& output : mode().outputs) on.AddFile(kProgram / output.name, "old");
    on.AddFile(ArchivePath(), c.bytes);
    if (c.fail_read_at >= 0) on.FailReadAt(ArchivePath(), c.fail_read_at);
    const ModeRun r = RunMode(mode(), on, ArchivePath());
    EXPECT_EQ(r.outcome, RunOutcome::kFailed) << r.Told();
    const std::string failures = r.Failures();
    EXPECT_NE(failures.find("受信.zip"), std::string::npos) << failures;
    if (!c.member.empty()) {
      EXPECT_NE(failures.find("「" + member() + "」"), std::string::npos) << failures;
    }
    EXPECT_NE(failures.find(c.cause), std::string::npos) << failures;
    EXPECT_EQ(r.Told().find("作成しました"), std::string::npos) << "success told: " << r.Told();
    EXPECT_FALSE(r.frame->running);
    EXPECT_EQ(r.files_open, 0) << "a file is left open";
    EXPECT_EQ(on.Bytes(ArchivePath()), c.bytes) << "the archive was changed";
    if (c.before_outputs) {
      for (const FaultOutput& output : mode().outputs) {
        EXPECT_EQ(on.Bytes(kProgram / output.name), "old") << output.name;
      }
    }
  }
}

// The guard that keeps the run from reading one of its own outputs looks at the archive's path:
// an archive that is an output under another name is refused before anything is written.
TEST_P(ArchiveInput, AnArchiveThatIsAnOutputIsRefused) {
  const std::string archive = BuildZip({{member(), mode().input(3, 0)}}).bytes;
  for (const FaultOutput& output : mode().outputs) {
    SCOPED_TRACE(output.name);
    MemoryFileSystem on;
    const fs::path target = kProgram / output.name;
    on.AddFile(target, archive);
    on.AddLink(ArchivePath(), target);
    const ModeRun r = RunMode(mode(), on, ArchivePath());
    EXPECT_EQ(r.outcome, RunOutcome::kRefused) << r.Told();
    EXPECT_NE(r.Told().find("ファイルを正しく指定してください．"), std::string::npos) << r.Told();
    EXPECT_EQ(r.files_open, 0);
    EXPECT_EQ(on.Bytes(target), archive) << "the output that is the archive was written";
  }
}

const auto kModeName = [](const ::testing::TestParamInfo<FaultMode>& info) {
  return info.param.name;
};
INSTANTIATE_TEST_SUITE_P(Modes, ArchiveInput, ::testing::ValuesIn(ChosenInputModes()), kModeName);

}  // namespace
}  // namespace sorubex::testing
