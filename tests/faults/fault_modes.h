// The modes as the fault tests drive them, through the dispatch on the in-memory file system or
// through the sorubex command on the disk: one row each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"

namespace sorubex::testing {

struct FaultOutput {
  std::string name;     // file name in the program folder
  std::string success;  // printed only when the run got past this file; never after its failure
};

struct FaultMode {
  std::string name;                  // test name suffix
  std::int16_t out_type;             // mode, the option the window would have selected
  std::vector<std::string> command;  // arguments before -C; "{input}" stands for the input path
  std::string input_name;            // the input's file name
  bool input_fixed;                  // read under this name from the program folder
  std::vector<FaultOutput> outputs;  // every file a completed run writes, in the order written
  // A 0-byte input: completes when empty, else fails naming this file.
  std::string empty_input_fails_on;
  // A valid input of `records` records (CP932, CR LF) holding kana and kanji; the first record
  // carries `pad` more characters in one line's data.
  std::string (*input)(int records, std::size_t pad);
  int large_records;  // records of an input whose run lasts long enough to be killed halfway
};

const std::vector<FaultMode>& FaultModes();

// Test names and failure output show the mode by its name.
inline void PrintTo(const FaultMode& mode, std::ostream* os) { *os << mode.name; }

// Before a run on the disk that will be killed: each output of the mode holds "old " and its name,
// as last month's would.
void WriteEarlierOutputs(const FaultMode& mode, const std::filesystem::path& folder);
// After the killed run: each output is the earlier file or, put in place before the kill, the
// whole new one of `clean` (a folder where the run completed), never part of one. One that is
// missing was set aside while its group was put in place; the next run puts it back.
void ExpectNoOutputCutShort(const FaultMode& mode, const std::filesystem::path& folder,
                            const std::filesystem::path& clean);
// Once a run has completed in the folder: no scratch or set-aside file is left beside the outputs.
void ExpectNoScratchFiles(const std::filesystem::path& folder);

// Where the runs on the in-memory file system write, and where the inputs they are given lie.
inline const std::filesystem::path kProgram = "/program";
inline const std::filesystem::path kInputs = "/inputs";

// A run through the dispatch, and what the user was told.
struct ModeRun {
  std::optional<RunOutcome> outcome;
  std::unique_ptr<RecordingFrame> frame;
  int files_open = 0;  // after the run

  // Everything the user was told, one text a line.
  std::string Told() const;
  std::string Failures() const;
};

// 実行 with the mode selected and `input` chosen, OK to the sort, recorded by `frame`.
ModeRun RunOnFiles(const FaultMode& mode, MemoryFileSystem& files,
                   const std::filesystem::path& input,
                   std::unique_ptr<RecordingFrame> frame = std::make_unique<RecordingFrame>());

}  // namespace sorubex::testing
