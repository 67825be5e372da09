/*
 * Rebuilds an HTML dictionary from the rows of a DI CSV, either the sorted rows of mode 1 or a
 * file the user chose. Both entry points settle the paths and log the start, then share one
 * routine that guards, opens, runs the pass, closes and puts the result in place. The pass pulls
 * one field at a time, carries the two latest keys and the latest record code between fields, and
 * writes as it reads. A cancelled or failed pass ends before anything is put in place.
 */
#include "di/di_csv.h"

#include <memory>

#include "di/di_csv_fields.h"
#include "di/di_csv_kind.h"
#include "di/di_files.h"
#include "di/di_line.h"
#include "di/reading_key.h"
#include "dictionary/dictionary_file.h"
#include "run/frame_texts.h"
#include "run/input_guard.h"
#include "run/input_lines.h"
#include "run/line_pass.h"
#include "run/scratch_outputs.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kTitle = u"ZORVA_DIC";
// The member read when the input is an archive of several files.
constexpr std::u16string_view kMemberExtension = u".csv";
// The kind check in di_csv_kind.cc tests the same length; the two must agree, or a row it accepts
// would be split differently here.
constexpr std::size_t kNumberTestLength = 8;
// A field of exactly 17 characters passes but has empty data, since DiLineData drops the first 16
// and the last; 18 characters give one character of data.
constexpr std::size_t kShortestLine = 17;  // record code, tag, six characters, the last one

// What differs between the two callers.
struct Caller {
  std::u16string_view start_log;
  std::u16string_view finish_log;
  std::u16string_view done_message;
  // The user's choice is looked at for its kind; mode 1's sorted rows are its own.
  bool input_chosen;
};

constexpr Caller kSortedRebuild = {u" ZORVA_DICs.csvからZORVA_DICs.htm を作成します．",
                                   u" ZORVA_DICs.csvからZORVA_DICs.htm を作成しました．",
                                   u"ZORVA_DICs.htm を作成しました．", false};
// The finish line has two leading blanks where the start line has one.
constexpr Caller kChosenFile = {u" 入力ファイルからZORVA_DIC2.htm を作成します．",
                                u"  入力ファイルからZORVA_DIC2.htm を作成しました．",
                                u"ZORVA_DIC2.htm を作成しました．", true};

std::u16string NothingLeftMessage(const std::filesystem::path& file, std::int64_t line) {
  return u"ファイル「" + DisplayName(file) + u"」は " + DecimalText(line) +
         u" 行目で終わっていますが、項目が足りません。DI 辞書の CSV "
         u"の各行には、読み、一般名の読み、"
         u"DI の行の順に、二重引用符で囲んだ項目がコンマで区切って並びます。";
}

std::u16string ShortFieldMessage(const std::filesystem::path& file, std::int64_t line,
                                 std::u16string_view field) {
  return u"ファイル「" + DisplayName(file) + u"」の " + DecimalText(line) + u" 行目の項目「" +
         std::u16string(field) + u"」は DI の行として短すぎます（17 文字以上必要ですが " +
         DecimalText(static_cast<std::int64_t>(field.size())) + u" 文字です）。";
}

// The pass over the fields, writing the entries as it goes.
class RebuildPass {
 public:
  RebuildPass(RunFrame& frame, LineReader& input, const InputProgress& progress, LineWriter& output)
      : frame_(frame),
        fields_(input),
        input_file_(input.file()),
        progress_(progress),
        output_(output) {}

  // kFailed comes with a text in failure(); after kCancelled there is none.
  enum class End { kInputEnded, kCancelled, kFailed };
  End Run();
  // The closing lines, when an entry was opened.
  void Finish();
  const std::u16string& failure() const { return failure_; }

 private:
  bool ReadField(std::u16string& field);
  bool HandleLineField(std::u16string& field);
  bool Fail(std::u16string message) {
    failure_ = std::move(message);
    return false;
  }

  RunFrame& frame_;
  DiCsvFieldReader fields_;
  const std::filesystem::path& input_file_;  // as the reader names it in messages
  const InputProgress& progress_;
  LineWriter& output_;
  std::u16string previous_code_{kLeadingRecordCode};
  std::u16string key1_;
  std::u16string key2_;
  bool entry_open_ = false;  // set when the first entry opens, never cleared
  std::int64_t lines_read_ = 0;
  // An estimate for the progress bar only: key fields are not counted, and a line field counts
  // with its length after replacements.
  std::int64_t total_ = 0;
  std::u16string failure_;
  // Buffers an item's lines reuse.
  TextScratch text_scratch_;
  std::u16string heading_;
  std::u16string item_line_;
};

RebuildPass::End RebuildPass::Run() {
  std::u16string field;
  while (!fields_.AtEnd()) {
    if (frame_.IsCancelRequested()) return End::kCancelled;
    frame_.PumpEvents();
    if (!ReadField(field)) return End::kFailed;
    // With "1234567100..." the test sees "12345671", a number, so the field is used at once and
    // the earlier keys stay. A kana reading fails it and becomes key1_, the next field key2_, and
    // the third is taken as the line field without a test. An empty field has no digit, so it
    // counts as a key too.
    if (!ReadsAsNumber(std::u16string_view(field).substr(0, kNumberTestLength))) {
      key1_ = CleanKeyField(field);
      if (!ReadField(field)) return End::kFailed;
      key2_ = CleanKeyField(field);
      if (!ReadField(field)) return End::kFailed;
    }
    ++lines_read_;
    if (frame_.State().count_records) frame_.SetStatusText(RecordCountText(field, lines_read_));
    // Compared before previous_code_ moves on. A record's end is only known when another code
    // arrives, so the previous entry is closed here and the last one in Finish.
    if (StartsNewRecord(field, previous_code_)) {
      if (entry_open_) output_.WriteLine(kDefinitionEnd);
      entry_open_ = true;
    }
    if (!HandleLineField(field)) return End::kFailed;
    // Copied, not kept as a view, because the next read overwrites field.
    previous_code_ = DiRecordCode(field);
    total_ += static_cast<std::int64_t>(field.size()) + 2;
    frame_.SetProgress(progress_.Value(total_));
    // The writes above are not checked one by one; this single test per line field ends the pass
    // on an output error.
    if (!output_.ok()) {
      Fail(IoErrorMessage(output_.error()));
      return End::kFailed;
    }
  }
  return End::kInputEnded;
}

bool RebuildPass::ReadField(std::u16string& field) {
  switch (fields_.Next(field)) {
    case DiCsvFieldReader::Read::kField:
      return true;
    // Run tests AtEnd before the first field of a round, so this arises only after a key, when the
    // row lacks its second key or its line field.
    case DiCsvFieldReader::Read::kNothingLeft:
      return Fail(NothingLeftMessage(input_file_, fields_.line_number()));
    case DiCsvFieldReader::Read::kFailed:
      return Fail(IoErrorMessage(fields_.error()));
  }
  return false;
}

// Writes the field's part of the entry; the field is left as its replacements made it.
bool RebuildPass::HandleLineField(std::u16string& field) {
  // Also nullptr for a field under ten characters, so such a field is skipped; the length checks
  // below concern used tags only.
  const DiTag* tag = FindDiTag(field);
  if (tag == nullptr) return true;
  if (tag->is_name) {
    // Records at the start that carry the leading code have no entry, so their name lines are
    // dropped before the length check.
    if (!entry_open_) return true;
    if (field.size() < kShortestLine) {
      return Fail(ShortFieldMessage(input_file_, fields_.line_number(), field));
    }
    // A view into field, which must stay unchanged until the last write below. The name serves as
    // headword and as third key.
    const std::u16string_view name = DiLineData(field);
    WriteBoldHeadwordLine(output_, name);
    WriteKeyLine(output_, key1_);
    WriteKeyLine(output_, key2_);
    WriteKeyLine(output_, name);
    output_.WriteLine(kDefinitionStart);
    return true;
  }
  // Built before the replacements because tags 201 and 203 show the first 16 characters of the
  // line as read.
  DiHeadingLine(*tag, tag->csv_form, field, heading_);
  ApplyDiReplacements(field, tag->csv_form.replacements, text_scratch_);
  // Measured after the replacements, which may remove a label. For tag 201, 16 characters, the six
  // of "効能・効果!" and a last one make 23, leaving 17, which passes; without the last one 16 remain
  // and the run fails. Unlike a name line, a short item fails even before the first entry.
  if (field.size() < kShortestLine) {
    return Fail(ShortFieldMessage(input_file_, fields_.line_number(), field));
  }
  if (entry_open_) {
    output_.WriteLine(heading_);
    DiItemTextLine(field, tag->csv_form, text_scratch_, item_line_);
    output_.WriteLine(item_line_);
  }
  return true;
}

void RebuildPass::Finish() {
  if (!entry_open_) return;
  output_.WriteLine(kDefinitionEnd);
  WriteDictionaryFooter(output_);
}

// input_name is what the guard compares and input is what is opened; they differ when the rows are
// still in a scratch file.
struct Paths {
  std::u16string input_name;
  std::filesystem::path input;
  std::filesystem::path output;
  // Put in place together once the output is complete: the output, and what came before it.
  std::vector<std::filesystem::path> together;
};

// From the input guard on; the caller has written the start line.
RunOutcome Rebuild(RunFrame& frame, FileSystem& files, const Caller& caller, const Paths& paths,
                   ScratchOutputs& scratch) {
  if (InputIsAnOutput(files, paths.input_name, {{paths.output}})) {
    frame.ShowMessage(kCsvGuardMessage);
    return RunOutcome::kRefused;
  }

  IoError error{};
  InputProgress progress;
  std::unique_ptr<LineReader> input =
      OpenInputLineReader(files, paths.input, kMemberExtension, progress, error);
  if (!input) return CancelEndAfterReport(frame, IoErrorMessage(error));
  if (caller.input_chosen) {
    if (const std::optional<std::u16string> wrong =
            DiCsvKindFailure(files, paths.input, kMemberExtension)) {
      return CancelEndAfterReport(frame, *wrong);
    }
  }
  std::unique_ptr<LineWriter> output = scratch.Create(paths.output, error);
  if (!output) return CancelEndAfterReport(frame, IoErrorMessage(error));
  frame.BeginRun(progress.max());
  WriteDictionaryHeader(*output, kTitle);

  // The pass keeps references to the reader, its file name and the writer, so it must not be used
  // once input is reset.
  RebuildPass pass(frame, *input, progress, *output);
  const RebuildPass::End end = pass.Run();
  if (end != RebuildPass::End::kInputEnded) {
    const RunFailure stop =
        end == RebuildPass::End::kFailed ? RunFailure(pass.failure()) : std::nullopt;
    return StopRun(frame, input, {output.get()}, stop, FailureEnd::kCancelAfterReport);
  }
  pass.Finish();
  // The input may itself be a scratch file that PutInPlace is about to place, so the reader is
  // released first.
  input.reset();
  // Closed before placing, so that a failure to finish the file stops the run while the output is
  // still unplaced.
  if (!output->Close()) return CancelEndAfterReport(frame, IoErrorMessage(output->error()));
  if (const std::optional<std::u16string> failure = scratch.PutInPlace(paths.together)) {
    return CancelEndAfterReport(frame, *failure);
  }
  frame.SetProgress(progress.max());
  frame.FinishRun();
  frame.LogFinish(caller.finish_log);
  frame.ShowMessage(caller.done_message);
  frame.SetStatusText(kRestingStatus);
  return RunOutcome::kCompleted;
}

}  // namespace

// " -1.5 " passes; "", ".", "1.2.3" and "12 34" do not. Full-width digits stop the scan, so they
// fail as well.
bool ReadsAsNumber(std::u16string_view text) {
  std::size_t i = 0;
  const auto blanks = [&] {
    while (i < text.size() && text[i] == u' ') ++i;
  };
  blanks();
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= u'0' && text[i] <= u'9') {
      digits = true;
    } else if (text[i] == u'.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  blanks();
  return digits && i == text.size();
}

std::u16string CleanKeyField(std::u16string_view field) { return RemoveParenthesisedHead(field); }

RunOutcome ConvertDiCsv(RunFrame& frame, FileSystem& files) {
  if (frame.State().mode == Mode::kDiText) {
    // Newly made, so it holds no pending rows and the CSV is read from the program folder.
    ScratchOutputs scratch(files);
    return RebuildSortedDiDictionary(frame, files, scratch);
  }
  frame.LogStart(kChosenFile.start_log);
  const FormState& state = frame.State();
  const std::u16string input = state.input_file;
  const std::filesystem::path output = state.program_folder / kDiRebuiltDictionary;
  ScratchOutputs scratch(files);
  return Rebuild(frame, files, kChosenFile, {input, std::filesystem::path(input), output, {output}},
                 scratch);
}

RunOutcome RebuildSortedDiDictionary(RunFrame& frame, FileSystem& files, ScratchOutputs& scratch) {
  frame.LogStart(kSortedRebuild.start_log);
  FormState& state = frame.State();
  state.input_file = FromUtf8(kDiSortedCsv);
  const std::filesystem::path rows = state.program_folder / kDiSortedCsv;
  const std::filesystem::path output = state.program_folder / kDiSortedDictionary;
  // Pending rows are not yet under their final name, so the second call below opens their scratch
  // file. As Rebuild places both files in one step at its end, a failed rebuild leaves the rows
  // unplaced too.
  if (!scratch.IsPending(rows)) {
    return Rebuild(frame, files, kSortedRebuild, {rows.u16string(), rows, output, {output}},
                   scratch);
  }
  return Rebuild(frame, files, kSortedRebuild,
                 {rows.u16string(), ScratchFile(rows), output, {rows, output}}, scratch);
}

}  // namespace sorubex
