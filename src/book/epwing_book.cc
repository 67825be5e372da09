#include "book/epwing_book.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "book/book_bytes.h"
#include "book/book_folder.h"
#include "book/book_text.h"
#include "book/dictionary_pass.h"
#include "book/epwing_files.h"
#include "book/gaiji.h"
#include "book/search_key.h"
#include "book/word_index.h"
#include "dictionary/dictionary_reader.h"
#include "run/frame_texts.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kStartLog = u" 辞書からEPWING形式の辞書を作成します．";
constexpr std::u16string_view kFinishLog = u" 辞書からEPWING形式の辞書を作成しました．";

constexpr std::size_t kBeginTextSize = 2;
constexpr std::uint8_t kTextSection = 0x00;
constexpr std::uint8_t kWordIndex = 0x91;
constexpr std::uint8_t kEndwordIndex = 0x71;
constexpr std::uint8_t kKeywordIndex = 0x80;

bool WriteWholeFile(FileSystem& files, const std::filesystem::path& file,
                    std::initializer_list<std::string_view> parts, IoError& error) {
  std::unique_ptr<ByteFile> out = CreateByteFile(files, file, error);
  if (!out) return false;
  for (std::string_view part : parts) {
    if (!out->Write(part, error)) return false;
  }
  return out->Close(error);
}

// What a subbook is made of while its dictionary is read. HONMON is written as the text is made
// (a DI dictionary's runs to hundreds of megabytes), its first page, the index table, last;
// only the index keys are held.
struct Subbook {
  std::u16string title;
  std::unique_ptr<ByteFile> honmon;
  std::filesystem::path honmon_file;
  IndexKeys words;
  IndexKeys endwords;
  std::string key;  // the key being made
  GaijiTable gaiji;
};

// HONMON begun: a page kept for the index table, then the text's start mark; false with
// `error` when it cannot be made.
bool BeginHonmon(FileSystem& files, const std::filesystem::path& file, Subbook& subbook,
                 IoError& error) {
  subbook.honmon_file = file;
  subbook.honmon = CreateByteFile(files, file, error);
  if (subbook.honmon == nullptr) return false;
  std::string start(kBookPage, '\0');
  AppendBigEndian(kBeginText, 2, start);
  return subbook.honmon->Write(start, error);
}

// The bytes of text in HONMON so far.
std::uint64_t TextSize(const Subbook& subbook) { return subbook.honmon->size() - kBookPage; }

bool AddEntry(const DictionaryEntry& entry, Subbook& subbook, IoError& error) {
  const std::uint64_t size = TextSize(subbook);
  // The indexes name a text's place in four bytes: a text beyond them is refused, not wrapped.
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    error =
        IoError{.kind = IoError::Kind::kWrite, .file = subbook.honmon_file, .error_number = EFBIG};
    return false;
  }
  // The first entry begins with the text's own start mark, where the library's walk back from
  // the second entry stops: both then name one place.
  const auto offset = static_cast<std::uint32_t>(size == kBeginTextSize ? 0 : size);
  // A key the entry gives twice goes in twice here; the sort of the keys keeps it once.
  std::string& key = subbook.key;
  auto add_key = [&](std::u16string_view text) {
    key.clear();
    AppendCanonicalKey(text, key);
    if (key.empty()) return;
    subbook.words.Add(key, offset);
    subbook.endwords.AddReversed(key, offset);
  };
  const std::u16string headword = PlainHeadword(entry.headword);
  add_key(headword);
  for (std::size_t k = 0; k < entry.keys.size(); ++k) {
    // A key written exactly as the headword or an earlier key is not made again.
    const std::u16string& written = entry.keys[k];
    const auto earlier = entry.keys.begin() + static_cast<std::ptrdiff_t>(k);
    if (written != headword && std::find(entry.keys.begin(), earlier, written) == earlier) {
      add_key(written);
    }
  }
  return subbook.honmon->Append(
      [&](std::string& text) { AppendEntryText(entry, subbook.gaiji, text); }, error);
}

// HONMON completed: the text's end, the word, endword and keyword indexes, and the index table
// over its first page.
bool FinishHonmon(Subbook& subbook, IoError& error) {
  std::string text_end;
  AppendBigEndian(kEndText, 2, text_end);
  const std::uint64_t text_size = TextSize(subbook) + text_end.size();
  text_end.resize(text_end.size() + (kBookPage - text_size % kBookPage) % kBookPage, '\0');
  subbook.words.Sort();
  subbook.endwords.Sort();
  constexpr std::uint32_t kTextStart = 2;
  const auto text_pages = static_cast<std::uint32_t>((text_size + kBookPage - 1) / kBookPage);
  const WordIndex words(subbook.words);
  const WordIndex endwords(subbook.endwords);
  const std::uint32_t word_start = kTextStart + text_pages;
  const std::uint32_t endword_start = word_start + words.pages();
  // The keyword index is the word index again, at its own pages.
  const std::uint32_t keyword_start = endword_start + endwords.pages();
  const std::string table = IndexTablePage({{kTextSection, kTextStart, text_pages},
                                            {kWordIndex, word_start, words.pages()},
                                            {kEndwordIndex, endword_start, endwords.pages()},
                                            {kKeywordIndex, keyword_start, words.pages()}});
  ByteFile& honmon = *subbook.honmon;
  return honmon.Write(text_end, error) && words.Write(word_start, kTextStart, honmon, error) &&
         endwords.Write(endword_start, kTextStart, honmon, error) &&
         words.Write(keyword_start, kTextStart, honmon, error) &&
         honmon.RewriteStart(table, error) && honmon.Close(error);
}

// The subbook's folder: DATA/HONMON, the GAIJI fonts, and its gaiji map beside CATALOGS.
bool WriteSubbook(FileSystem& files, const std::filesystem::path& book, std::size_t number,
                  const std::string& directory, Subbook& subbook, SubbookRecord& record,
                  IoError& error) {
  const std::filesystem::path folder = book / directory;
  const bool finished = FinishHonmon(subbook, error);
  subbook.honmon.reset();  // closed either way, before its folder can go
  if (!finished) return false;
  record.wide_font = !subbook.gaiji.used().empty();
  if (!record.wide_font) return true;
  if (!MakeFolder(folder / "GAIJI", error) ||
      !WriteWholeFile(files, folder / "GAIJI" / std::string(kWideFontFile),
                      {FontFile(subbook.gaiji.used())}, error)) {
    return false;
  }
  return WriteWholeFile(files, book / ("afonts_" + std::to_string(number)),
                        {GaijiMapFile(subbook.gaiji)}, error);
}

class BookRun {
 public:
  BookRun(RunFrame& frame, FileSystem& files, const std::vector<std::filesystem::path>& inputs,
          const std::filesystem::path& folder)
      : frame_(frame), files_(files), inputs_(inputs) {
    target_ = folder / std::string(kBookFolder);
    written_ = target_;
    written_ += ".new";
  }

  RunOutcome Run() {
    frame_.LogStart(kStartLog);
    std::int64_t total = 0;
    for (const std::filesystem::path& input : inputs_) total += FileSize(files_, input);
    frame_.BeginRun(total);
    RemoveQuietly(written_);
    IoError error{};
    if (!MakeFolder(written_, error)) return Failure(IoErrorMessage(error));

    std::vector<std::u16string> stems;
    for (const std::filesystem::path& input : inputs_) {
      stems.push_back(input.stem().u16string());
    }
    const std::vector<std::string> directories = SubbookDirectories(stems);
    std::vector<SubbookRecord> records;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      Subbook subbook;
      if (std::optional<RunOutcome> stopped = ReadInput(inputs_[i], directories[i], subbook)) {
        return *stopped;
      }
      SubbookRecord record{DistinctTitle(subbook.title, stems[i], titles_), directories[i]};
      if (!WriteSubbook(files_, written_, i, directories[i], subbook, record, error)) {
        return Failure(IoErrorMessage(error));
      }
      records.push_back(std::move(record));
    }
    if (!WriteWholeFile(files_, written_ / "CATALOGS", {CatalogsFile(records)}, error) ||
        !ReplaceFolder(written_, target_, error)) {
      return Failure(IoErrorMessage(error));
    }
    frame_.FinishRun();
    frame_.LogFinish(kFinishLog);
    frame_.SetStatusText(kRestingStatus);
    return RunOutcome::kCompleted;
  }

 private:
  std::optional<RunOutcome> ReadInput(const std::filesystem::path& input,
                                      const std::string& directory, Subbook& subbook) {
    IoError error{};
    const std::filesystem::path data = written_ / directory / "DATA";
    if (!MakeFolder(data, error) || !BeginHonmon(files_, data / "HONMON", subbook, error)) {
      subbook.honmon.reset();
      return Failure(IoErrorMessage(error));
    }
    const PassEnd end = PassOverDictionary(
        frame_, files_, input, subbook.title,
        [&subbook](const DictionaryEntry& entry, IoError& e) {
          return AddEntry(entry, subbook, e);
        },
        done_, error);
    if (end == PassEnd::kRead) return std::nullopt;
    subbook.honmon.reset();
    if (end == PassEnd::kFailed) return Failure(IoErrorMessage(error));
    RemoveQuietly(written_);
    CancelEnd(frame_);
    return RunOutcome::kCancelled;
  }

  RunOutcome Failure(std::u16string_view message) {
    RemoveQuietly(written_);
    return ReportedFailureEnd(frame_, message, true);
  }

  RunFrame& frame_;
  FileSystem& files_;
  const std::vector<std::filesystem::path>& inputs_;
  std::filesystem::path target_;
  std::filesystem::path written_;
  std::int64_t done_ = 0;
  std::set<std::u16string> titles_;
};

}  // namespace

RunOutcome WriteEpwingBook(RunFrame& frame, FileSystem& files,
                           const std::vector<std::filesystem::path>& dictionaries,
                           const std::filesystem::path& folder) {
  return BookRun(frame, files, dictionaries, folder).Run();
}

}  // namespace sorubex
