/*
 * Supplies the table of modes that parameterises the fault tests, with a generator of valid input
 * for each. A test takes a row, has its generator build the bytes, and stores them in a
 * MemoryFileSystem. RunOnFiles then fills the frame's form state, dispatches the mode and returns
 * a ModeRun, whose texts the test searches. For runs on the disk, WriteEarlierOutputs and
 * ExpectNoOutputCutShort work as a pair: both rely on the same "old " plus file name content.
 */
#include "fault_modes.h"

#include <gtest/gtest.h>

#include "app/dispatch.h"
#include "run/scratch_outputs.h"
#include "test_support.h"

namespace sorubex::testing {
namespace {

// The width holds up to record 8999998: record 0 gives 1000001 and record 39999 gives 1040000.
std::string Code(int record) { return std::to_string(1000001 + record); }  // seven digits

// An x is one byte in CP932, so the input grows by exactly `pad` bytes; callers append it after
// conversion.
std::string Pad(int record, std::size_t pad) { return std::string(record == 0 ? pad : 0, 'x'); }

// Records of a DI text: product name, code, general name, kana name and indications.
std::string DiTextInput(int records, std::size_t pad) {
  std::string out;
  for (int i = 0; i < records; ++i) {
    const std::string c = Code(i);
    // The five lines of a record are tied together by the code that starts each one. The padding
    // lands before the closing "!" of the last line, so the line stays well formed at any length.
    out += Cp932(c + "100000001サンプル錠" + std::to_string(i) + "mg!\r\n" + c +
                 "101000002ABC!123!\r\n" + c + "108000004【一般名】!ブドウ糖!\r\n" + c +
                 "110000005ﾌﾞﾄﾞｳﾄｳ!\r\n" + c + "201000006効能・効果!頭痛") +
           Pad(i, pad) + Cp932("!\r\n");
  }
  return out;
}

// Rows of a DI dictionary CSV as mode 1 writes them.
std::string DiCsvInput(int records, std::size_t pad) {
  std::string out;
  for (int i = 0; i < records; ++i) {
    const std::string c = Code(i);
    // One row holds six quoted fields, and the padding stays inside the quotes of the last.
    out += Cp932("\"ぶどうとう\",\"ぶどうとう\",\"" + c + "100000001サンプル錠" +
                 std::to_string(i) + "mg!\",\"" + c + "101000002ABC　123　\",\"" + c +
                 "108000004ブドウ糖　\",\"" + c + "201000006効能・効果!頭痛") +
           Pad(i, pad) + Cp932("!\"\r\n");
  }
  return out;
}

// Lines of the drug price master: 35 quoted columns; the padding goes into the drug name.
std::string PriceInput(int records, std::size_t pad) {
  std::string out;
  for (int i = 0; i < records; ++i) {
    const std::string n = std::to_string(i);
    // The third column is "62" and the number zero-filled to seven digits, so record 12 gives
    // 620000012. The number must not exceed seven digits, because the unsigned subtraction would
    // wrap. Columns 14 and 17 vary by row: record 9 gets 3 and 1.
    out +=
        Cp932("\"3\",\"Y\",\"62" + std::string(7 - n.size(), '0') + n +
              "\",\"10\",\"ロキソプロフェン錠" + n) +
        Pad(i, pad) +
        Cp932("\",\"10\",\"ﾛｷｿﾌﾟﾛﾌｪﾝｼﾞｮｳ\",\"16\",\"1\",\"錠\",\"1\",\"10.10\",\"0\",\"" +
              std::to_string(i % 6) + "\",\"0\",\"0\",\"" + std::to_string(i % 2) +
              "\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0.00\",\"0\",\"0\",\"1\",\"\","
              "\"20240401\",\"99999999\",\"1149019F1005\",\"0\",\"0\",\"ロキソプロフェン錠\"\r\n");
  }
  return out;
}

std::string MyDicInput(int records, std::size_t pad) {
  std::string out;
  for (int i = 0; i < records; ++i) {
    // The comma in the fifth field is data, so a reader has to honour the quotes to find six
    // fields.
    out += Cp932("\"あすぴりん\",\"アスピリン\",\"aspirin\",\"アスピリン錠" + std::to_string(i) +
                 "\",\"解熱, 鎮痛薬") +
           std::string(i == 0 ? pad : 0, 'x') + Cp932("\",\"1日3回!食後\"\r\n");
  }
  return out;
}

}  // namespace

const std::vector<FaultMode>& FaultModes() {
  // Built once, on the first call. The order of outputs matters: the tests group those of "di" by
  // position, the first two and the last two, and find that row by its name.
  static const std::vector<FaultMode> modes = {
      {"di",
       1,
       {"di", "{input}", "--sort"},
       "DI0001.TXT",
       false,
       {{"ZORVA_DIC.htm", "ZORVA_DIC.htm,ZORVA_DIC.csvを作成しました"},
        {"ZORVA_DIC.csv", "ZORVA_DIC.htm,ZORVA_DIC.csvを作成しました"},
        {"ZORVA_DICs.csv", "ZORVA_DICs.csvを作成しました"},
        {"ZORVA_DICs.htm", "ZORVA_DICs.htm を作成しました"}},
       // The rows of no record sort into one empty line, which the rebuild cannot read.
       "ZORVA_DICs.csv",
       DiTextInput,
       15000},
      {"dicsv",
       2,
       {"dicsv", "{input}"},
       "ZORVA_DIC.csv",
       false,
       {{"ZORVA_DIC2.htm", "ZORVA_DIC2.htm を作成しました"}},
       "",
       DiCsvInput,
       40000},
      {"price",
       3,
       {"price", "{input}"},
       "y.csv",
       false,
       {{"YAKKA.csv", "y.csvからYAKKA.csvを作成しました"},
        {"YAKKAs.csv", "YAKKAs.csvを作成しました"},
        {"YAKKAs.htm", "YAKKAs.htmを作成しました"}},
       "",
       PriceInput,
       15000},
      {"mydic",
       4,
       {"mydic"},
       "MY_DICs.csv",
       true,
       {{"MY_DICs.htm", "MY_DICs.htmを作成しました"}},
       "",
       MyDicInput,
       50000},
  };
  return modes;
}

std::string ModeRun::Told() const {
  std::string all;
  // Grouped by kind, not in the order the user saw them.
  for (const auto* texts : {&frame->log, &frame->messages, &frame->failures}) {
    for (const std::string& text : *texts) all += text + "\n";
  }
  return all;
}

std::string ModeRun::Failures() const {
  std::string all;
  for (const std::string& text : frame->failures) all += text + "\n";
  return all;
}

ModeRun RunOnFiles(const FaultMode& mode, MemoryFileSystem& files,
                   const std::filesystem::path& input, std::unique_ptr<RecordingFrame> frame) {
  ModeRun run{std::nullopt, std::move(frame)};
  FormState& state = run.frame->state;
  state.mode = static_cast<Mode>(mode.out_type);
  state.program_folder = kProgram;
  // With a fixed input the `input` argument is ignored and the path stays empty.
  state.input_file = mode.input_fixed ? u"" : input.u16string();
  state.input_box_text = state.input_file;
  // Queued before the dispatch, since the run asks while it is under way.
  run.frame->answers.push_back(true);
  run.outcome = RunSelectedMode(*run.frame, files);
  run.files_open = files.open_files();
  return run;
}

void WriteEarlierOutputs(const FaultMode& mode, const std::filesystem::path& folder) {
  // The name in the content makes each file distinct, so one output holding another's old bytes is
  // noticed.
  for (const FaultOutput& output : mode.outputs)
    WriteBytes(folder / output.name, "old " + output.name);
}

void ExpectNoOutputCutShort(const FaultMode& mode, const std::filesystem::path& folder,
                            const std::filesystem::path& clean) {
  for (const FaultOutput& output : mode.outputs) {
    const std::filesystem::path file = folder / output.name;
    // Missing is accepted only if the set-aside file still holds the old bytes.
    if (!std::filesystem::exists(file)) {
      EXPECT_EQ(ReadBytes(SetAsideFile(file)), "old " + output.name) << output.name;
      continue;
    }
    const std::string bytes = ReadBytes(file);
    // `clean` has to come from the same input, as the comparison is byte for byte. Only the size
    // is printed, because the outputs can be large.
    EXPECT_TRUE(bytes == "old " + output.name || bytes == ReadBytes(clean / output.name))
        << output.name << " is cut short: " << bytes.size() << " bytes";
  }
}

void ExpectNoScratchFiles(const std::filesystem::path& folder) {
  // Looks at the folder's own entries and does not descend into subfolders.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".sorubex-"), std::string::npos) << name;
  }
}

}  // namespace sorubex::testing
