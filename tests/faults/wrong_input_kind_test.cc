// Each mode given a file of another mode's kind, as a user does who leaves the previous mode's
// file in the box: the run fails before any output is made, naming the file, the line that does
// not fit and the kind of file the mode reads; the window and the command line alike. A file of
// the mode's own kind goes through.
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli/cli_app.h"
#include "archive/zip_test_support.h"
#include "fault_modes.h"
#include "test_support.h"
#include "testing/memory_file_system.h"
#include "text/utf.h"

namespace sorubex::testing {
namespace {

namespace fs = std::filesystem;

const FaultMode& ModeNamed(const std::string& name) {
  for (const FaultMode& mode : FaultModes()) {
    if (mode.name == name) return mode;
  }
  ADD_FAILURE() << "no mode " << name;
  return FaultModes().front();
}

std::string Fixture(const std::string& name) { return ReadBytes(TestData("input_kind/" + name)); }

constexpr char kNotDiText[] = "は、DI のテキストの行ではありません。";
constexpr char kNotDiCsv[] = "は、DI 辞書の CSV の行ではありません。";
constexpr char kNotPriceMaster[] = "は、医薬品マスターの行ではありません。";

struct WrongPairing {
  const char* mode;
  const char* input;  // a file of input_kind/, or an archive holding one ("x.zip:FILE")
  int line;           // the line named
  const char* told;
  const char* expected;  // what the message says the mode reads
};

const WrongPairing kWrongPairings[] = {
    {"dicsv", "DI0001.TXT", 1, kNotDiCsv, "ZORVA_DIC.csv、ZORVA_DICs.csv"},
    {"price", "DI0001.TXT", 1, kNotPriceMaster, "医薬品マスター（y.csv）"},
    {"price", "DI0002.TXT", 3, kNotPriceMaster, "医薬品マスター（y.csv）"},  // after empty lines
    {"di", "ZORVA_DIC.csv", 1, kNotDiText, "DI のテキスト（DI****.TXT）"},
    {"price", "ZORVA_DIC.csv", 1, kNotPriceMaster, "医薬品マスター（y.csv）"},
    {"di", "y.csv", 1, kNotDiText, "DI のテキスト（DI****.TXT）"},
    {"dicsv", "y.csv", 1, kNotDiCsv, "ZORVA_DIC.csv、ZORVA_DICs.csv"},
    {"dicsv", "受信.zip:DI0001.TXT", 1, kNotDiCsv, "ZORVA_DIC.csv、ZORVA_DICs.csv"},
};

struct Input {
  std::string name;
  std::string member;  // of an archive; empty for a file
  std::string bytes;
};

// The fixture, or an archive holding it.
Input InputOf(const std::string& input) {
  const std::size_t colon = input.find(':');
  if (colon == std::string::npos) return {input, "", Fixture(input)};
  const std::string member = input.substr(colon + 1);
  return {input.substr(0, colon), member, BuildZip({{member, Fixture(member)}}).bytes};
}

class WrongInputKind : public ::testing::TestWithParam<WrongPairing> {};

TEST_P(WrongInputKind, IsRefusedBeforeAnyOutputNamingTheLineAndTheKindExpected) {
  const WrongPairing& p = GetParam();
  const FaultMode& mode = ModeNamed(p.mode);
  const auto [name, member, bytes] = InputOf(p.input);
  const std::string line = " " + std::to_string(p.line) + " 行目「";
  // Outputs of an earlier run are left as they were, and none is made where there was none.
  for (const bool earlier_outputs : {true, false}) {
    SCOPED_TRACE(earlier_outputs ? "over earlier outputs" : "in an empty folder");
    MemoryFileSystem files;
    files.AddFolder(kProgram);
    if (earlier_outputs) {
      for (const FaultOutput& output : mode.outputs) files.AddFile(kProgram / output.name, "old");
    }
    const fs::path input = kInputs / Utf8Path(name);
    files.AddFile(input, bytes);
    const ModeRun r = RunOnFiles(mode, files, input);
    EXPECT_EQ(r.outcome, RunOutcome::kFailed) << r.Told();
    ASSERT_EQ(r.frame->failures.size(), 1u) << r.Told();
    const std::string& told = r.frame->failures[0];
    EXPECT_NE(told.find(name), std::string::npos) << told;
    EXPECT_NE(told.find(member + "」の"), std::string::npos) << told;
    EXPECT_NE(told.find(line), std::string::npos) << told;
    EXPECT_NE(told.find(p.told), std::string::npos) << told;
    EXPECT_NE(told.find(p.expected), std::string::npos) << told;
    EXPECT_EQ(r.Told().find("作成しました"), std::string::npos) << r.Told();
    EXPECT_TRUE(r.frame->CallsStartingWith("BeginRun").empty());
    EXPECT_FALSE(r.frame->running);
    EXPECT_EQ(r.files_open, 0);
    EXPECT_EQ(files.Bytes(input), bytes) << "the input was changed";
    for (const FaultOutput& output : mode.outputs) {
      EXPECT_EQ(files.Bytes(kProgram / output.name),
                earlier_outputs ? std::optional<std::string>("old") : std::nullopt)
          << output.name;
    }
  }
}

// The command line fails as for any other failure, saying why on standard error.
TEST_P(WrongInputKind, FailsOnTheCommandLineWithStatusOne) {
  const WrongPairing& p = GetParam();
  const FaultMode& mode = ModeNamed(p.mode);
  const Input given = InputOf(p.input);
  ScratchFolder dir;
  // An ASCII name, which the command line takes alike on every platform.
  const fs::path input = dir / ("given" + Utf8Path(given.name).extension().string());
  const std::string& bytes = given.bytes;
  WriteBytes(input, bytes);
  std::vector<std::string> args = {"sorubex"};
  for (const std::string& a : mode.command) args.push_back(a == "{input}" ? input.string() : a);
  args.insert(args.end(), {"-C", dir.path().string()});
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), 1) << err.str();
  EXPECT_NE(err.str().find(p.told), std::string::npos) << err.str();
  for (const FaultOutput& output : mode.outputs) {
    EXPECT_FALSE(fs::exists(dir / output.name)) << output.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairings, WrongInputKind, ::testing::ValuesIn(kWrongPairings),
                         [](const ::testing::TestParamInfo<WrongPairing>& info) {
                           return std::string(info.param.mode) + "_given_" +
                                  std::to_string(info.index);
                         });

// The fixtures of each kind are what their own mode converts.
TEST(RightInputKind, GoesThrough) {
  for (const auto& [mode_name, input] :
       {std::pair{"di", "DI0001.TXT"}, std::pair{"dicsv", "ZORVA_DIC.csv"},
        std::pair{"price", "y.csv"}}) {
    SCOPED_TRACE(mode_name);
    const FaultMode& mode = ModeNamed(mode_name);
    MemoryFileSystem files;
    files.AddFolder(kProgram);
    files.AddFile(kInputs / input, Fixture(input));
    const ModeRun r = RunOnFiles(mode, files, kInputs / input);
    EXPECT_EQ(r.outcome, RunOutcome::kCompleted) << r.Told();
    EXPECT_TRUE(r.frame->failures.empty()) << r.Told();
    for (const FaultOutput& output : mode.outputs) {
      EXPECT_TRUE(files.Bytes(kProgram / output.name)) << output.name;
    }
  }
}

}  // namespace
}  // namespace sorubex::testing
