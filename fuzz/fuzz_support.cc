/*
 * Runs one conversion on files held in memory and aborts the process at the first broken rule, so
 * a return from a check means it held. FuzzConversion turns the input into a script byte and a
 * file, sets up the frame, calls the conversion once, then judges the outcome against the
 * messages, failures, log and files left behind. Only after these general checks does it hand the
 * result to the mode's own callback. The other functions serve such callbacks: they decode written
 * lines, compare a sorted file with its source and split raw bytes.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "run/frame_texts.h"
#include "text/cp932.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex::fuzz {
namespace {

bool Contains(const std::vector<std::string>& texts, std::u16string_view text) {
  for (const std::string& t : texts) {
    // The whole message must match, compared as UTF-8 because the frame records its texts in that
    // form.
    if (t == ToUtf8(text)) return true;
  }
  return false;
}

const char* OutcomeName(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::kCompleted:
      return "completed";
    case RunOutcome::kRefused:
      return "refused";
    case RunOutcome::kCancelled:
      return "cancelled";
    case RunOutcome::kFailed:
      return "failed";
    case RunOutcome::kDeclined:
      return "declined";
  }
  // Reached only by a value outside the enumerators, as a bad cast could give.
  return "an unknown outcome";
}

// Whether a failure text names one of the run's files.
bool NamesAFile(const std::string& failure, const Conversion& c) {
  // A match anywhere in the text counts, so a name inside a full path is enough.
  if (failure.find(c.input_name) != std::string::npos) return true;
  for (const std::string& name : c.outputs) {
    if (failure.find(name) != std::string::npos) return true;
  }
  return false;
}

std::string Calls(const RecordingFrame& frame) {
  std::string all;
  // Keeps the report short: with 100 recorded calls it starts at index 60 and lists the last 40.
  const std::size_t first = frame.calls.size() > 40 ? frame.calls.size() - 40 : 0;
  for (std::size_t i = first; i < frame.calls.size(); ++i) all += "  " + frame.calls[i] + "\n";
  return all;
}

}  // namespace

void Fail(const std::string& what) {
  std::fprintf(stderr, "\n*** fuzz check failed: %s\n", what.c_str());
  // std::abort need not flush open streams, so the reason is pushed out first.
  std::fflush(stderr);
  std::abort();
}

std::string BytesOf(const MemoryFileSystem& files, const std::filesystem::path& file) {
  // A missing file and an empty one look the same here; a check that must tell them apart needs
  // Exists.
  return files.Bytes(file).value_or(std::string());
}

RunScript ScriptFromByte(std::uint8_t byte) {
  // For example, 0x14 is binary 10100: bit 2 gives OK answers and 0x14 >> 3 = 2 cancels at the
  // second pump. Five bits remain for the pump, so 31 is the latest cancel point.
  return RunScript{(byte & 1) != 0, (byte & 2) != 0, (byte & 4) != 0, byte >> 3};
}

void FuzzConversion(const Conversion& c, const std::uint8_t* data, std::size_t size,
                    const std::function<void(const RunResult&)>& more) {
  // Empty input still runs, with every setting off, no cancel and an empty file.
  const RunScript script = ScriptFromByte(size > 0 ? data[0] : 0);
  const std::string input =
      size > 1 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();

  const std::filesystem::path folder = "/program";
  MemoryFileSystem files(folder);
  files.AddFile(folder / c.input_name, input);

  RecordingFrame frame;
  frame.state.program_folder = folder;
  frame.state.mode = static_cast<Mode>(c.out_type);
  frame.state.all_items = script.all_items;
  frame.state.count_records = script.count_records;
  if (c.input_chosen) {
    frame.state.input_file = FromUtf8((folder / c.input_name).string());
    frame.state.input_box_text = frame.state.input_file;
  }
  for (int i = 0; i < 8; ++i) frame.answers.push_back(script.answer_ok);
  if (script.cancel_at_pump > 0) frame.CancelAtPump(script.cancel_at_pump);

  const RunOutcome outcome = c.convert(frame, files);
  const std::string run = std::string("run ") + OutcomeName(outcome) + ", last calls:\n";

  CheckThat(!frame.running, [&] { return run + Calls(frame) + "the frame is left running"; });
  CheckThat(frame.status == ToUtf8(kRestingStatus),
            [&] { return run + Calls(frame) + "status left at " + frame.status; });
  CheckThat(files.open_files() == 0, [&] { return run + Calls(frame) + "a file is left open"; });
  // Bytes gives an optional, so a deleted input fails here too, even when the input was empty.
  CheckThat(files.Bytes(folder / c.input_name) == input,
            [&] { return run + Calls(frame) + "the input file was changed"; });
  for (const std::filesystem::path& file : files.FileNames()) {
    CheckThat(file.filename().string().find(".sorubex-") == std::string::npos,
              [&] { return run + Calls(frame) + "a scratch file left: " + file.string(); });
  }
  const bool cancel_shown = Contains(frame.messages, kCancelMessage);
  const bool stop_shown = Contains(frame.messages, kUserStopMessage);
  switch (outcome) {
    case RunOutcome::kCompleted:
    case RunOutcome::kDeclined:  // the sort refused: a normal end after complete files
      CheckThat(frame.failures.empty() && !cancel_shown && !stop_shown,
                [&] { return run + Calls(frame) + "a completed run reported a failure"; });
      break;
    case RunOutcome::kCancelled:
      CheckThat(stop_shown && !cancel_shown && frame.failures.empty(),
                [&] { return run + Calls(frame) + "a cancel without the user's stop end"; });
      break;
    case RunOutcome::kFailed:
      CheckThat(cancel_shown || !frame.failures.empty(),
                [&] { return run + Calls(frame) + "a failure told to nobody"; });
      // The list may be empty when the cancel message alone reported the failure; the loop then
      // checks nothing.
      for (const std::string& failure : frame.failures) {
        CheckThat(NamesAFile(failure, c),
                  [&] { return run + "a failure that names no file: " + failure; });
      }
      break;
    case RunOutcome::kRefused:
      CheckThat(frame.CallsStartingWith("BeginRun").empty(),
                [&] { return run + Calls(frame) + "a refused run began"; });
      break;
  }
  for (const std::string& log : frame.log) {
    CheckThat(log.starts_with(ToUtf8(kLogStartPrefix)) ||
                  log.starts_with(ToUtf8(kLogFinishPrefix)) ||
                  log.starts_with(ToUtf8(kLogStopPrefix)),
              [&] { return "a log line that is neither a start, a finish nor a stop: " + log; });
  }
  // A declined run is left out: its last log line only has to pass the prefix check above.
  if (outcome == RunOutcome::kCompleted) {
    CheckThat(!frame.log.empty() && frame.log.back().starts_with(ToUtf8(kLogFinishPrefix)),
              [&] { return run + Calls(frame) + "a completed run without its finish line"; });
  }
  if (outcome == RunOutcome::kCancelled || outcome == RunOutcome::kFailed) {
    CheckThat(!frame.log.empty() && frame.log.back().starts_with(ToUtf8(kLogStopPrefix)),
              [&] { return run + Calls(frame) + "a stopped run without its stop line"; });
  }
  // The result points at this function's local file system and frame, so the callback must not
  // keep it after returning.
  if (more) more(RunResult{outcome, script, input, &files, folder, &frame});
}

// Empty bytes succeed with no lines, and "\r\n" gives one empty line. On false, the lines decoded
// before the bad one stay in the vector.
bool DecodeWrittenLines(std::string_view bytes, std::vector<std::u16string>& lines) {
  lines.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) return false;
    std::u16string line;
    std::size_t bad = 0;
    if (!DecodeCp932(bytes.substr(start, end - start), line, bad)) return false;
    lines.push_back(std::move(line));
    start = end + 2;
  }
  return true;
}

void CheckSortedCopy(const std::string& unsorted, const std::string& sorted,
                     const std::string& what) {
  std::vector<std::u16string> before, after;
  Check(DecodeWrittenLines(unsorted, before), what + ": the unsorted rows are not CP932 lines");
  Check(DecodeWrittenLines(sorted, after), what + ": the sorted rows are not CP932 lines");
  // This must run before the sorts below, which destroy the order being checked. Rows that compare
  // equal may stand either way round.
  for (std::size_t i = 1; i < after.size(); ++i) {
    CheckThat(TextCompare(after[i - 1], after[i]) <= 0, [&] {
      return what + ": rows " + std::to_string(i) + " and " + std::to_string(i + 1) +
             " out of order";
    });
  }
  // Plain code unit order brings both lists into one arrangement, so the comparison also catches a
  // lost, added or altered row and a wrong number of duplicates.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  Check(before == after, what + ": the sorted rows are not the rows");
}

void CheckSameText(std::u16string_view got, std::u16string_view expected, const std::string& what,
                   std::u16string_view input) {
  CheckThat(got == expected, [&] {
    return what + " differs from its replacements one after another on \"" + ToUtf8(input) +
           "\": \"" + ToUtf8(got) + "\" instead of \"" + ToUtf8(expected) + "\"";
  });
}

// The views point into the caller's bytes, which must outlive them. "a\r\nb\rc" gives a, b and c.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      ++i;
      continue;
    }
    lines.push_back(bytes.substr(start, i - start));
    // Taking CR LF as one step avoids an extra empty line between the two bytes.
    i += (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // A final line end adds no empty line after it: "a\n" is one line.
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace sorubex::fuzz
