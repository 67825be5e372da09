#include "di/di_text.h"

#include <memory>
#include <string>
#include <vector>

#include "di/di_csv.h"
#include "di/di_files.h"
#include "di/di_line.h"
#include "di/di_row.h"
#include "di/di_text_kind.h"
#include "di/reading_key.h"
#include "dictionary/dictionary_file.h"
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

constexpr std::u16string_view kStartLog = u" ZORVA_DIC.htm,ZORVA_DIC.csvを作成します．";
constexpr std::u16string_view kFinishLog = u" ZORVA_DIC.htm,ZORVA_DIC.csvを作成しました．";
constexpr std::u16string_view kSortStartLog =
    u" ZORVA_DIC.csvをソートしてZORVA_DICs.csvを作成します．";
constexpr std::u16string_view kSortFinishLog =
    u" ZORVA_DIC.csvをソートしてZORVA_DICs.csvを作成しました．";
// A message box joins its lines with a lone CR.
constexpr std::u16string_view kSortQuestion =
    u"ZORVA_DIC.csv をソート(数秒)して ZORVA_DICs.csv 作成しますか？\r"
    u"ソート中はマウスが砂時計になりますのでそのままお待ちください．\r"
    u"止めるときは「中断」を押してください．";
constexpr std::u16string_view kTitle = u"ZORVA_DIC";
// The member read when the input is an archive of several files.
constexpr std::u16string_view kMemberExtension = u".txt";

struct Paths {
  std::filesystem::path input;
  std::filesystem::path dictionary;
  std::filesystem::path csv;
  std::filesystem::path sorted_csv;
  std::filesystem::path sorted_dictionary;
};

Paths PathsOf(const FormState& state) {
  const std::filesystem::path& folder = state.program_folder;
  return {std::filesystem::path(state.input_file), folder / kDiDictionary, folder / kDiCsv,
          folder / kDiSortedCsv, folder / kDiSortedDictionary};
}

// The first pass's bare names are refused as the user gives them; any other way of naming one of
// the run's outputs (full path, "./", a link) is refused too.
bool InputRefused(FileSystem& files, std::u16string_view name, const Paths& paths) {
  return InputIsAnOutput(files, name,
                         {{paths.dictionary},
                          {paths.csv},
                          {paths.sorted_csv, false},
                          {paths.sorted_dictionary, false}});
}

// The read pass over the DI text, writing the dictionary entries and the rows as it goes.
class ReadPass {
 public:
  ReadPass(RunFrame& frame, LineReader& input, const InputProgress& progress,
           LineWriter& dictionary, LineWriter& csv)
      : frame_(frame), input_(input), progress_(progress), dictionary_(dictionary), csv_(csv) {}

  // One line as read (PassOverLines reads and pumps); the failure that stops the run, if any.
  RunFailure Handle(const std::u16string& raw);

  // End of input: the closing lines, the last row. Leaves every row in `rows`.
  void Finish();

  std::vector<std::u16string>& rows() { return rows_; }

 private:
  void StartRecordIfNew(std::u16string_view line);
  // Returns the length of the line after its tag's processing.
  std::size_t HandleTag(const std::u16string& line);
  std::size_t HandleItem(const DiTag& tag, const std::u16string& line);
  void Write(std::u16string_view line) {
    if (started_) dictionary_.WriteLine(line);
  }

  RunFrame& frame_;
  LineReader& input_;
  const InputProgress& progress_;
  LineWriter& dictionary_;
  LineWriter& csv_;
  std::u16string previous_code_{kLeadingRecordCode};
  bool started_ = false;
  std::int64_t line_count_ = 0;
  std::int64_t total_ = 0;
  DiRow row_;
  std::vector<std::u16string> rows_;
  std::u16string raw_;
  std::u16string cleaned_;
  KanaKeyScratch kana_scratch_;
  std::u16string kana_key_;
  // Buffers an item's lines reuse.
  TextScratch text_scratch_;
  std::u16string replaced_;
  std::u16string item_line_;
};

// An empty line gives way to the next non-empty one, cleaned the same way, under the same pump.
RunFailure ReadPass::Handle(const std::u16string& raw) {
  std::u16string& line = cleaned_;
  CleanDiLine(raw, line);
  while (line.empty()) {
    if (input_.AtEnd()) return std::nullopt;
    if (!input_.ReadLine(raw_)) return IoErrorMessage(input_.error());
    CleanDiLine(raw_, line);
  }
  ++line_count_;
  if (frame_.State().count_records) frame_.SetStatusText(RecordCountText(line, line_count_));
  StartRecordIfNew(line);
  const std::size_t length = HandleTag(line);
  previous_code_ = DiRecordCode(line);
  total_ += static_cast<std::int64_t>(length) + 2;
  frame_.SetProgress(progress_.Value(total_));
  return std::nullopt;
}

void ReadPass::StartRecordIfNew(std::u16string_view line) {
  if (!StartsNewRecord(line, previous_code_)) return;
  if (started_) {
    dictionary_.WriteLine(kDefinitionEnd);
    rows_.push_back(row_.Text());
    csv_.WriteLine(rows_.back());
  }
  started_ = true;
}

std::size_t ReadPass::HandleTag(const std::u16string& line) {
  const DiTag* tag = FindDiTag(line);
  if (tag == nullptr) return line.size();
  if (tag->is_name) {
    const std::u16string_view name = DiLineData(line);
    const std::u16string key = MakeKeyFromName(name);
    if (started_) {  // as Write does
      WriteBoldHeadwordLine(dictionary_, name);
      WriteKeyLine(dictionary_, key);
      dictionary_.WriteLine(kDefinitionStart);
    }
    row_.Start(key, line);
    return line.size();
  }
  // The setting is read afresh for every line: a click during the run applies from the next.
  if (tag->all_items_only && !frame_.State().all_items) return line.size();
  return HandleItem(*tag, line);
}

std::size_t ReadPass::HandleItem(const DiTag& tag, const std::u16string& line) {
  std::u16string& replaced = replaced_;
  replaced = line;
  ApplyDiReplacements(replaced, tag.text_form.replacements, text_scratch_);
  DiHeadingLine(tag, tag.text_form, line, item_line_);
  Write(item_line_);
  DiItemTextLine(replaced, tag.text_form, text_scratch_, item_line_);
  Write(item_line_);
  row_.Append(tag.row_holds_replaced ? replaced : line);
  switch (tag.key) {
    case DiKeySource::kGeneralName:
      row_.SetGeneralNameKey(MakeKeyFromGeneralName(DiLineData(replaced)));
      break;
    case DiKeySource::kKanaName:
      MakeKeyFromKana(DiLineData(replaced), kana_scratch_, kana_key_);
      row_.SetReadingKey(kana_key_);
      break;
    case DiKeySource::kNone:
      break;
  }
  return replaced.size();
}

void ReadPass::Finish() {
  if (started_) {
    dictionary_.WriteLine(kDefinitionEnd);
    WriteDictionaryFooter(dictionary_);
  }
  // The last row is kept for the sort even when no record started: an input without records
  // sorts into one empty row.
  rows_.push_back(row_.Text());
  if (started_) csv_.WriteLine(rows_.back());
}

// Closes both outputs; the first failure, if any.
std::optional<std::u16string> CloseOutputs(LineWriter& dictionary, LineWriter& csv) {
  const bool dictionary_ok = dictionary.Close();
  const bool csv_ok = csv.Close();
  if (!dictionary_ok) return IoErrorMessage(dictionary.error());
  if (!csv_ok) return IoErrorMessage(csv.error());
  return std::nullopt;
}

// Writes the rows in array order, one per line, to the scratch file of `file`, pumping events per
// row so that a stop is seen at once. How the run ended, when it ended here.
std::optional<RunOutcome> WriteRows(RunFrame& frame, ScratchOutputs& scratch,
                                    const std::filesystem::path& file,
                                    const std::vector<std::u16string>& rows) {
  IoError error{};
  std::unique_ptr<LineWriter> out = scratch.Create(file, error);
  if (!out) return ReportedFailureEnd(frame, IoErrorMessage(error), false);
  // A check before every row and after the last, so that a stop handled in any pump is seen.
  for (std::size_t i = 0;; ++i) {
    if (frame.IsCancelRequested()) {
      out->Close();
      CancelEnd(frame);
      return RunOutcome::kCancelled;
    }
    if (i == rows.size()) break;
    frame.PumpEvents();
    out->WriteLine(rows[i]);
    if (!out->ok()) break;
  }
  if (!out->Close()) return ReportedFailureEnd(frame, IoErrorMessage(out->error()), false);
  return std::nullopt;
}

// After the dictionary and the CSV: the question, the sort, the sorted rows, the hand-off.
// Declining the sort ends the run after the first pass, whose files are in place.
RunOutcome SortAndHandOff(RunFrame& frame, FileSystem& files, ScratchOutputs& scratch,
                          std::vector<std::u16string>& rows, const Paths& paths) {
  if (!frame.AskOkCancel(kSortQuestion)) {
    frame.SetStatusText(kRestingStatus);
    return RunOutcome::kDeclined;
  }
  frame.LogStart(kSortStartLog);
  SortLinesWithProgress(frame, rows);
  if (frame.IsCancelRequested()) {
    CancelEnd(frame);
    return RunOutcome::kCancelled;
  }
  const std::optional<RunOutcome> ended = WriteRows(frame, scratch, paths.sorted_csv, rows);
  std::vector<std::u16string>().swap(rows);  // the rebuild reads them back from the file
  if (ended) return *ended;
  frame.LogFinish(kSortFinishLog);
  frame.SetStatusText(kRestingStatus);
  // The rebuild is asked for by name rather than through mode, which a click on another
  // mode during the run may have changed.
  const RunOutcome rebuilt = RebuildSortedDiDictionary(frame, files, scratch);
  FormState& state = frame.State();
  state.input_file = state.input_box_text;
  return rebuilt;
}

}  // namespace

RunOutcome ConvertDiText(RunFrame& frame, FileSystem& files) {
  frame.LogStart(kStartLog);
  const Paths paths = PathsOf(frame.State());
  if (InputRefused(files, frame.State().input_file, paths)) {
    frame.ShowMessage(kInputGuardMessage);
    return RunOutcome::kRefused;
  }

  // The input is opened first: when it cannot be, no output is created or emptied.
  IoError error{};
  InputProgress progress;
  std::unique_ptr<LineReader> input =
      OpenInputLineReader(files, paths.input, kMemberExtension, progress, error);
  if (!input) return ReportedFailureEnd(frame, IoErrorMessage(error), false);
  if (const std::optional<std::u16string> wrong =
          DiTextKindFailure(files, paths.input, kMemberExtension)) {
    return ReportedFailureEnd(frame, *wrong, false);
  }
  ScratchOutputs scratch(files);
  std::unique_ptr<LineWriter> dictionary = scratch.Create(paths.dictionary, error);
  if (!dictionary) return ReportedFailureEnd(frame, IoErrorMessage(error), false);
  std::unique_ptr<LineWriter> csv = scratch.Create(paths.csv, error);
  if (!csv) return ReportedFailureEnd(frame, IoErrorMessage(error), false);

  frame.BeginRun(progress.max());
  WriteDictionaryHeader(*dictionary, kTitle);

  ReadPass pass(frame, *input, progress, *dictionary, *csv);
  if (const std::optional<RunOutcome> stopped =
          PassOverLines(frame, input, {dictionary.get(), csv.get()},
                        [&pass](const std::u16string& raw) { return pass.Handle(raw); })) {
    return *stopped;
  }

  pass.Finish();
  input.reset();
  if (const std::optional<std::u16string> failure = CloseOutputs(*dictionary, *csv)) {
    return ReportedFailureEnd(frame, *failure, true);
  }
  if (const std::optional<std::u16string> failure =
          scratch.PutInPlace({paths.dictionary, paths.csv})) {
    return ReportedFailureEnd(frame, *failure, true);
  }
  frame.SetProgress(progress.max());
  frame.FinishRun();
  frame.LogFinish(kFinishLog);
  return SortAndHandOff(frame, files, scratch, pass.rows(), paths);
}

}  // namespace sorubex
