#include "price/price_master.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "price/price_dictionary.h"
#include "price/price_key.h"
#include "price/price_master_kind.h"
#include "price/price_row.h"
#include "run/frame_texts.h"
#include "run/input_guard.h"
#include "run/input_lines.h"
#include "run/line_pass.h"
#include "run/line_sort.h"
#include "run/scratch_outputs.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kExtractStartLog = u" y.csvからYAKKA.csvを作成します．";
constexpr std::u16string_view kExtractFinishLog = u" y.csvからYAKKA.csvを作成しました．";
constexpr std::u16string_view kSortStartLog = u" YAKKA.csvをソートしてYAKKAs.csvを作成します．";
constexpr std::u16string_view kSortFinishLog = u" YAKKA.csvをソートしてYAKKAs.csvを作成しました．";
constexpr std::u16string_view kCompletionMessage = u"YAKKAs.htmを作成しました．";
// The member read when the input is an archive of several files.
constexpr std::u16string_view kMemberExtension = u".csv";

// Every output is created during the run, so an input that is one of them, by name or reached
// another way, would be destroyed while it is read.
bool IsRefusedInput(FileSystem& files, std::u16string_view name,
                    const std::filesystem::path& folder) {
  return InputIsAnOutput(files, name,
                         {{folder / kPriceRowsFile},
                          {folder / kSortedPriceRowsFile},
                          {folder / kPriceDictionaryFile}});
}

std::u16string TooFewColumnsMessage(const std::filesystem::path& input, std::int64_t line,
                                    std::size_t found) {
  return u"ファイル「" + DisplayName(input) + u"」の " + DecimalText(line) + u" 行目には列が " +
         DecimalText(static_cast<std::int64_t>(found)) +
         u" 個しかありません。医薬品マスターの 1 行には、二重引用符で囲んでコンマで区切った列が " +
         DecimalText(static_cast<std::int64_t>(kPriceColumnsNeeded)) + u" 個以上必要です。";
}

// The extraction pass: one row per line of the input, written to YAKKA.csv and kept in `rows`.
// Returns how the run ended when it ended here.
std::optional<RunOutcome> ExtractRows(RunFrame& frame, FileSystem& files, ScratchOutputs& outputs,
                                      const std::filesystem::path& input_path,
                                      const std::filesystem::path& rows_path,
                                      std::vector<std::u16string>& rows) {
  IoError error{};
  // The input is opened first, so that an input that cannot be read leaves every output alone.
  InputProgress progress;
  std::unique_ptr<LineReader> input =
      OpenInputLineReader(files, input_path, kMemberExtension, progress, error);
  if (!input) return ReportedFailureEnd(frame, IoErrorMessage(error), false);
  if (const std::optional<std::u16string> wrong =
          PriceMasterKindFailure(files, input_path, kMemberExtension)) {
    return ReportedFailureEnd(frame, *wrong, false);
  }
  std::unique_ptr<LineWriter> output = outputs.Create(rows_path, error);
  if (!output) return ReportedFailureEnd(frame, IoErrorMessage(error), false);

  const std::int64_t max = progress.max();
  frame.BeginRun(max);

  std::int64_t total = 0;
  std::u16string cleaned;
  std::u16string key;
  KanaKeyScratch key_scratch;
  std::vector<std::u16string_view> columns;
  const std::optional<RunOutcome> stopped =
      PassOverLines(frame, input, {output.get()}, [&](const std::u16string& line) -> RunFailure {
        CleanAndSplitPriceLine(line, cleaned, columns);
        if (!line.empty()) {  // an empty line holds no drug
          if (columns.size() < kPriceColumnsNeeded) {
            return TooFewColumnsMessage(input->file(), input->line_number(), columns.size());
          }
          MakeKeyFromPriceKana(columns[price_column::kKanaName], key_scratch, key);
          rows.push_back(BuildPriceRow(key, columns));
          output->WriteLine(rows.back());
        }
        // Characters in memory against bytes on disk: the total can pass the size only on a
        // last line without its line end; the bar is kept within its maximum.
        total += static_cast<std::int64_t>(cleaned.size()) + 2;
        frame.SetProgress(std::min(progress.Value(total), max));
        return std::nullopt;
      });
  if (stopped) return stopped;
  input.reset();
  if (!output->Close()) {
    return ReportedFailureEnd(frame, IoErrorMessage(output->error()), true);
  }
  frame.FinishRun();
  frame.LogFinish(kExtractFinishLog);
  return std::nullopt;
}

// After the sort, rows follow one another in no order of memory: the next few are asked for
// ahead of time, so a pass over them does not wait on each one in turn.
#if defined(__GNUC__) || defined(__clang__)
// Inlined where it is used: a function that only prefetches looks free of effects, and its
// calls would be dropped.
[[gnu::always_inline]] inline void PrefetchRow(const std::vector<std::u16string>& rows,
                                               std::size_t i) {
  constexpr std::size_t kAhead = 8;
  if (i + kAhead < rows.size()) {
    // A row is some 250 bytes; a prefetch past its end is harmless.
    const char* data = reinterpret_cast<const char*>(rows[i + kAhead].data());
    __builtin_prefetch(data);
    __builtin_prefetch(data + 64);
    __builtin_prefetch(data + 128);
    __builtin_prefetch(data + 192);
  }
}
#else
void PrefetchRow(const std::vector<std::u16string>&, std::size_t) {}
#endif

// A stop asked for while a pass over the sorted rows writes: the scratch file goes, the old
// outputs stay.
RunOutcome CancelledWhileWriting(RunFrame& frame, LineWriter& output) {
  output.Close();
  CancelEnd(frame);
  return RunOutcome::kCancelled;
}

// YAKKAs.csv from the rows in the order the sort left them. Events are pumped per row, as in the
// other passes, so that a stop is seen at once.
std::optional<RunOutcome> WriteSortedRows(RunFrame& frame, ScratchOutputs& outputs,
                                          const std::filesystem::path& path,
                                          const std::vector<std::u16string>& rows) {
  IoError error{};
  std::unique_ptr<LineWriter> output = outputs.Create(path, error);
  if (!output) return ReportedFailureEnd(frame, IoErrorMessage(error), false);
  // A check before every row and after the last, so that a stop handled in any pump is seen.
  for (std::size_t i = 0;; ++i) {
    if (frame.IsCancelRequested()) return CancelledWhileWriting(frame, *output);
    if (i == rows.size()) break;
    frame.PumpEvents();
    PrefetchRow(rows, i);
    output->WriteLine(rows[i]);
    if (!output->ok()) break;
  }
  if (!output->Close()) return ReportedFailureEnd(frame, IoErrorMessage(output->error()), false);
  return std::nullopt;
}

// The dictionary pass and the end of the run: the three files put in place together.
RunOutcome WriteDictionary(RunFrame& frame, ScratchOutputs& outputs,
                           const std::vector<std::filesystem::path>& together,
                           const std::vector<std::u16string>& rows) {
  IoError error{};
  std::unique_ptr<LineWriter> output = outputs.Create(together.back(), error);
  if (!output) return ReportedFailureEnd(frame, IoErrorMessage(error), false);
  WriteDictionaryHeader(*output, kPriceDictionaryTitle);
  PriceEntryScratch scratch;
  for (std::size_t i = 0;; ++i) {
    if (frame.IsCancelRequested()) return CancelledWhileWriting(frame, *output);
    if (i == rows.size()) break;
    frame.PumpEvents();
    PrefetchRow(rows, i);
    WritePriceEntry(*output, rows[i], scratch);
    if (!output->ok()) break;
  }
  WriteDictionaryFooter(*output);
  frame.FinishRun();
  if (!output->Close()) return ReportedFailureEnd(frame, IoErrorMessage(output->error()), false);
  if (const std::optional<std::u16string> failure = outputs.PutInPlace(together)) {
    return ReportedFailureEnd(frame, *failure, false);
  }
  frame.ShowMessage(kCompletionMessage);
  frame.SetStatusText(kRestingStatus);
  return RunOutcome::kCompleted;
}

}  // namespace

RunOutcome ConvertPriceMaster(RunFrame& frame, FileSystem& files) {
  const std::u16string input_name = frame.State().input_file;
  const std::filesystem::path folder = frame.State().program_folder;
  // Unlike modes 1 and 2, the guard comes before the start line.
  if (IsRefusedInput(files, input_name, folder)) {
    frame.ShowMessage(kInputGuardMessage);
    return RunOutcome::kRefused;
  }
  frame.LogStart(kExtractStartLog);

  // YAKKA.csv, YAKKAs.csv and YAKKAs.htm replace the old ones together, so that they agree.
  ScratchOutputs outputs(files);
  std::vector<std::u16string> rows;
  if (auto ended = ExtractRows(frame, files, outputs, std::filesystem::path(input_name),
                               folder / kPriceRowsFile, rows)) {
    return *ended;
  }

  frame.LogStart(kSortStartLog);
  // Every file is closed by now, so a cancelled sort has nothing to close.
  SortLinesWithProgress(frame, rows);
  if (frame.IsCancelRequested()) {
    CancelEnd(frame);
    return RunOutcome::kCancelled;
  }
  if (auto ended = WriteSortedRows(frame, outputs, folder / kSortedPriceRowsFile, rows))
    return *ended;
  frame.LogFinish(kSortFinishLog);

  return WriteDictionary(
      frame, outputs,
      {folder / kPriceRowsFile, folder / kSortedPriceRowsFile, folder / kPriceDictionaryFile},
      rows);
}

}  // namespace sorubex
