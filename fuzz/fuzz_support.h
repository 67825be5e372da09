// Shared by the fuzz targets: checks that stop the fuzzer with a readable reason, and one driver
// that runs a conversion through the recording frame on the in-memory file system and checks
// what every run must hold, whatever the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_frame.h"
#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"

namespace sorubex::fuzz {

// Prints the reason and aborts, which libFuzzer reports as a crash with the input saved.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}
// The same, with the reason built only when it fails.
template <typename Describe>
void CheckThat(bool ok, Describe describe) {
  if (!ok) Fail(describe());
}

// The bytes of a file in memory; empty when there is none.
std::string BytesOf(const MemoryFileSystem& files, const std::filesystem::path& file);

// What the first byte of a conversion's fuzz input scripts, so the fuzzer explores the settings
// and the cancel points along with the file.
struct RunScript {
  bool all_items = false;      // bit 0: すべての項目にする ticked
  bool count_records = false;  // bit 1: the record count box ticked
  bool answer_ok = false;      // bit 2: OK to every AskOkCancel
  int cancel_at_pump = 0;      // bits 3-7: 中断 handled during this pump; 0 never
};

RunScript ScriptFromByte(std::uint8_t byte);

// A conversion as the fuzz driver runs it.
struct Conversion {
  RunOutcome (*convert)(RunFrame&, FileSystem&);
  std::int16_t out_type;
  std::string input_name;            // put into the program folder
  bool input_chosen;                 // input_file names it (modes 1 to 3); else the name is fixed
  std::vector<std::string> outputs;  // file names the run may write
};

struct RunResult {
  RunOutcome outcome;
  RunScript script;
  std::string input;  // the bytes of the input file
  MemoryFileSystem* files;
  std::filesystem::path folder;  // the program folder, in `files`
  const RecordingFrame* frame;
};

// Runs the conversion over `data` (first byte: the script; the rest: the input file) and checks:
// the run ends with the frame idle and the status at rest; a completed run reports no failure
// and shows no cancel message; a cancelled one shows the cancel message; a failed one reports
// a failure naming a file or shows the cancel message; no file is left open (the file system
// counts them); the input is unchanged byte for byte. `more` checks what is particular to the mode.
void FuzzConversion(const Conversion& conversion, const std::uint8_t* data, std::size_t size,
                    const std::function<void(const RunResult&)>& more = nullptr);

// Decodes CP932 lines ending in CR LF, as the program writes them; false when the bytes are not
// such lines.
bool DecodeWrittenLines(std::string_view bytes, std::vector<std::u16string>& lines);

// The rows of `sorted` (a file's bytes) are those of `unsorted`, in ascending order by text
// comparison. Fails with `what` otherwise.
void CheckSortedCopy(const std::string& unsorted, const std::string& sorted,
                     const std::string& what);

// The clean-up in one scan must give what its replacements give one after another.
void CheckSameText(std::u16string_view got, std::u16string_view expected, const std::string& what,
                   std::u16string_view input);

// Splits bytes into lines as the line reader does (CR LF, CR or LF ends a line; the last may
// lack an end), without decoding.
std::vector<std::string_view> SplitLines(std::string_view bytes);

}  // namespace sorubex::fuzz
