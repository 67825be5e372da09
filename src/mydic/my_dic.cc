#include "mydic/my_dic.h"

#include <memory>

#include "app/frame_texts.h"
#include "app/same_file.h"
#include "dictionary/dictionary_file.h"
#include "text/line_reader.h"
#include "text/line_writer.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kStartLog = u" MY_DICs.csvからMY_DICs.htmを作成します．";
constexpr std::u16string_view kFinishLog = u" MY_DICs.csvからMY_DICs.htmを作成しました．";
constexpr std::u16string_view kTitle = u"MY_DIC";
constexpr std::size_t kFieldsBeforeDefinitions = 4;

std::vector<std::u16string> SplitAtCommas(std::u16string_view line) {
  std::vector<std::u16string> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == u',') {
      fields.emplace_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

std::u16string CleanDefinition(std::u16string field) {
  TextReplaceAllInPlace(field, u"\\", u"，");
  TextReplaceAllInPlace(field, u"!", u"<BR>");
  return field;
}

std::u16string TooFewFieldsMessage(std::int64_t line, std::size_t found) {
  return u"ファイル「" + FromUtf8(kMyDicInput) + u"」の " + FromUtf8(std::to_string(line)) +
         u" 行目には項目が " + FromUtf8(std::to_string(found)) +
         u" つしかありません。1 行に、二重引用符で囲んでコンマで区切った項目"
         u"（キー1,キー2,キー3,見出し語,説明…）が 4 つ以上必要です。";
}

std::u16string SameFileMessage() {
  return u"「" + FromUtf8(kMyDicOutput) + u"」が「" + FromUtf8(kMyDicInput) +
         u"」と同じファイルです。書き込むと入力が失われるため、作成しません。";
}

}  // namespace

std::u16string CleanMyDicLine(std::u16string_view line) {
  std::u16string s(line);
  TextReplaceAllInPlace(s, u"\",\"", u"\"\\\"");  // keep field boundaries out of the next step
  TextReplaceAllInPlace(s, u"，", u"\\");         // both widths of comma
  TextReplaceAllInPlace(s, u"\"\\\"", u"\",\"");
  TextReplaceAllInPlace(s, u"\"", u"");
  return s;
}

void AppendMyDicEntry(const std::vector<std::u16string>& fields,
                      std::vector<std::u16string>& lines) {
  lines.push_back(PlainHeadwordLine(fields[3]));
  lines.push_back(KeyLine(fields[3]));
  lines.push_back(KeyLine(fields[0]));
  lines.push_back(KeyLine(fields[1]));
  lines.push_back(KeyLine(fields[2]));
  for (std::size_t i = kFieldsBeforeDefinitions; i < fields.size(); ++i) {
    lines.emplace_back(kDefinitionStart);
    lines.push_back(CleanDefinition(fields[i]));
    lines.emplace_back(kDefinitionEnd);
  }
}

RunOutcome ConvertMyDic(RunFrame& frame) {
  frame.LogStart(kStartLog);
  const std::filesystem::path folder = frame.State().program_folder;
  const std::filesystem::path input_path = folder / kMyDicInput;
  const std::filesystem::path output_path = folder / kMyDicOutput;

  IoError error{};
  std::unique_ptr<LineReader> input = LineReader::Open(input_path, error);
  if (!input) return FailureEnd(frame, IoErrorMessage(error), false);
  if (IsSameFile(input_path, output_path)) return FailureEnd(frame, SameFileMessage(), false);

  std::error_code ec;
  const auto size = std::filesystem::file_size(input_path, ec);
  frame.BeginRun(ec ? 0 : static_cast<std::int64_t>(size));

  std::unique_ptr<LineWriter> output = LineWriter::Create(output_path, error);
  if (!output) return FailureEnd(frame, IoErrorMessage(error), true);
  WriteDictionaryHeader(*output, kTitle);

  std::int64_t total = 0;
  std::u16string line;
  std::vector<std::u16string> entry;
  while (!input->AtEnd()) {
    if (frame.IsCancelRequested()) {
      output->Close();
      input.reset();
      CancelEnd(frame);
      return RunOutcome::kCancelled;
    }
    frame.PumpEvents();
    if (!input->ReadLine(line)) {
      output->Close();
      return FailureEnd(frame, IoErrorMessage(input->error()), true);
    }
    const std::u16string cleaned = CleanMyDicLine(line);
    if (!line.empty()) {
      const std::vector<std::u16string> fields = SplitAtCommas(cleaned);
      if (fields.size() < kFieldsBeforeDefinitions) {
        output->Close();
        return FailureEnd(frame, TooFewFieldsMessage(input->line_number(), fields.size()), true);
      }
      entry.clear();
      AppendMyDicEntry(fields, entry);
      for (const std::u16string& out : entry) output->WriteLine(out);
      if (!output->ok()) {
        output->Close();
        return FailureEnd(frame, IoErrorMessage(output->error()), true);
      }
    }
    total += static_cast<std::int64_t>(cleaned.size()) + 2;
    frame.SetProgress(total);
  }

  WriteDictionaryFooter(*output);
  if (!output->Close()) return FailureEnd(frame, IoErrorMessage(output->error()), true);
  input.reset();
  frame.FinishRun();
  frame.LogFinish(kFinishLog);
  if (frame.IsCancelRequested()) {
    CancelEnd(frame);
    return RunOutcome::kCancelled;
  }
  frame.SetStatusText(kRestingStatus);
  return RunOutcome::kCompleted;
}

}  // namespace sorubex
