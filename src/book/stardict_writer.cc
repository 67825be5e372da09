/*
 * Streams dictionary entries into a StarDict folder built beside its final place. Begin makes the
 * scratch folder and opens the compressor over a chunk file; Add compresses an article at once and
 * keeps just its words in memory; Finish assembles the .dict.dz, sorts and writes the .idx and
 * .syn, then the .ifo, and swaps the folder in. Calls must come in that order, with no Add after
 * Finish. An article's synonyms are the stretch of synonyms_ from its first_synonym to the next
 * article's, which WriteIndexes relies on.
 */
#include "book/stardict_writer.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "book/stardict_html.h"
#include "book/stardict_keys.h"
#include "book/stardict_order.h"
#include "text/utf.h"

namespace sorubex {

namespace {

// Room for some 20,000 words of a price master's length.
constexpr std::size_t kWordBlock = std::size_t{1} << 20;

// The length of `word` cut at the last whole character within kStarDictMaxWordBytes.
std::size_t CutLength(std::string_view word) {
  if (word.size() <= kStarDictMaxWordBytes) return word.size();
  // word[end] is the first byte left out; while it continues a character, the cut moves back to
  // that character's lead byte. One ASCII byte and 85 three-byte kana make 256 bytes: byte 255 is
  // the last kana's third, so the cut falls to 253 and that kana goes whole.
  std::size_t end = kStarDictMaxWordBytes;
  while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;
  return end;
}

// A line of the .ifo holds no line break.
std::string InfoValue(std::u16string_view text) {
  std::string value = ToUtf8(text);
  std::replace_if(
      value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return value;
}

// The records of an index (a word, its NUL, big-endian numbers), gathered into pieces of some
// hundred kilobytes for the file: the price master's .syn has over 200,000 of them.
class RecordPieces {
 public:
  // Room past kPiece because a record is appended before the size is checked: a word of 255 bytes,
  // its NUL and two numbers take 264, so the buffer need not grow.
  explicit RecordPieces(ByteFile& file) : file_(file) { piece_.reserve(kPiece + 512); }

  bool Add(std::string_view word, std::initializer_list<std::uint32_t> numbers, IoError& error) {
    piece_ += word;
    piece_.push_back('\0');
    for (const std::uint32_t n : numbers) {
      const char bytes[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                             static_cast<char>(n >> 8), static_cast<char>(n)};
      piece_.append(bytes, 4);
    }
    return piece_.size() < kPiece || Flush(error);
  }
  // Callers must end with this, or the records since the last full piece stay out of the file.
  bool Flush(IoError& error) {
    const bool written = file_.Write(piece_, error);
    piece_.clear();
    return written;
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 17;
  ByteFile& file_;
  std::string piece_;
};

std::string DateText(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace

std::filesystem::path StarDictFolder(const std::filesystem::path& dir, std::u16string_view name) {
  return dir / u"StarDict" / std::filesystem::path(std::u16string(name));
}

StarDictWriter::StarDictWriter(FileSystem& files, std::filesystem::path target,
                               std::filesystem::path scratch, std::u16string name)
    : files_(files),
      target_(std::move(target)),
      scratch_(std::move(scratch)),
      name_(std::move(name)) {}

StarDictWriter::~StarDictWriter() {
  // The compressor and the chunk file close before their folder goes.
  text_.reset();
  chunks_.reset();
  if (!finished_) RemoveQuietly(scratch_);
}

std::unique_ptr<StarDictWriter> StarDictWriter::Begin(FileSystem& files,
                                                      const std::filesystem::path& dir,
                                                      std::u16string_view name, IoError& error) {
  std::filesystem::path target = StarDictFolder(dir, name);
  std::filesystem::path scratch = target;
  scratch += u".part";
  if (!MakeEmptyFolder(scratch, error)) return nullptr;
  // From here on the writer owns the scratch folder, so a failure below removes it through the
  // destructor.
  std::unique_ptr<StarDictWriter> writer(
      new StarDictWriter(files, std::move(target), std::move(scratch), std::u16string(name)));
  const std::filesystem::path chunks = writer->File(u".dict.chunks");
  writer->chunks_ = CreateByteFile(files, chunks, error);
  if (writer->chunks_ == nullptr) return nullptr;
  writer->text_ = std::make_unique<DictzipCompressor>(*writer->chunks_, writer->File(u".dict.dz"));
  return writer;
}

std::filesystem::path StarDictWriter::File(std::u16string_view extension) const {
  return scratch_ / std::filesystem::path(name_ + std::u16string(extension));
}

std::string_view StarDictWriter::Utf8Word(std::u16string_view text) {
  utf8_.clear();
  AppendUtf8Text(text, utf8_);
  return std::string_view(utf8_).substr(0, CutLength(utf8_));
}

StarDictWriter::Word StarDictWriter::Keep(std::string_view word) {
  // A word is never split over two blocks: if the rest is too short it stays unused. The cut to
  // 255 bytes ensures that a fresh block holds any word.
  if (word_blocks_.empty() || block_used_ + word.size() > kWordBlock) {
    word_blocks_.push_back(std::make_unique_for_overwrite<char[]>(kWordBlock));
    block_used_ = 0;
  }
  char* bytes = word_blocks_.back().get() + block_used_;
  word.copy(bytes, word.size());
  block_used_ += word.size();
  return {bytes, static_cast<std::uint32_t>(word.size())};
}

bool StarDictWriter::Add(const DictionaryEntry& entry, IoError& error) {
  texts_.Make(entry);
  std::u16string_view headword = texts_.headword();
  if (headword.empty()) {
    const auto key = std::find_if(entry.keys.begin(), entry.keys.end(),
                                  [](const std::u16string& k) { return !k.empty(); });
    // Leaving an entry out counts as success, so the pass goes on.
    if (key == entry.keys.end()) return true;
    headword = *key;
  }
  const std::string& html = texts_.html();
  const auto offset = static_cast<std::uint32_t>(text_->text_size());
  if (!text_->Write(html, error)) return false;
  // Noted before any synonym comes, so an entry without synonyms has an empty stretch, starting
  // where the next one's does.
  const std::size_t first = synonyms_.size();
  articles_.push_back({Keep(Utf8Word(headword)), offset, static_cast<std::uint32_t>(html.size()),
                       static_cast<std::uint32_t>(first)});

  // A spelling is kept only when the entry has not given it already.
  for (const std::u16string& key : entry.keys) {
    spellings_.Make(key);
    for (std::size_t i = 0; i < spellings_.size(); ++i) {
      const std::string_view word = Utf8Word(spellings_[i]);
      const auto entry_words = synonyms_.begin() + static_cast<std::ptrdiff_t>(first);
      // Compared in cut UTF-8 form, so two long spellings that agree in what is kept count as one.
      // The search covers this entry's own words, so the same spelling from another entry still
      // gets its record.
      const bool again = std::any_of(entry_words, synonyms_.end(),
                                     [word](const Word& w) { return w.view() == word; });
      if (!again) synonyms_.push_back(Keep(word));
    }
  }
  return true;
}

bool StarDictWriter::WriteDictionaryFile(IoError& error) {
  // The dictzip header lists the compressed size of each chunk, so it can be written only when
  // compression is done; the chunks wait in their own file and are copied in behind it.
  if (!text_->Finish(error) || !chunks_->Close(error)) return false;
  const std::filesystem::path chunks = File(u".dict.chunks");
  const std::filesystem::path name = File(u".dict.dz");
  std::unique_ptr<ByteFile> file = CreateByteFile(files_, name, error);
  if (file == nullptr || !file->Write(text_->Header(), error) ||
      !CopyFileInto(files_, chunks, *file, error) || !file->Write(text_->Trailer(), error) ||
      !file->Close(error)) {
    return false;
  }
  // The chunk file's handle goes before the file is removed; left there, it would move into place
  // with the finished folder.
  chunks_.reset();
  RemoveQuietly(chunks);
  return true;
}

bool StarDictWriter::WriteIndexes(std::uint64_t& index_size, IoError& error) {
  // Equal words keep the order of their entries in the file.
  std::vector<SortWord> order;
  order.reserve(articles_.size());
  // The tag is the article's number, which leads back from a sorted word to its offset, size and
  // synonyms.
  for (std::uint32_t i = 0; i < articles_.size(); ++i) order.push_back(articles_[i].word.Sorted(i));
  SortByBytes(order, StarDictByteOrder());

  std::unique_ptr<ByteFile> index = CreateByteFile(files_, File(u".idx"), error);
  if (index == nullptr) return false;
  RecordPieces records(*index);
  for (const SortWord& word : order) {
    const Article& a = articles_[word.tag];
    if (!records.Add(word.view(), {a.offset, a.size}, error)) return false;
  }
  if (!records.Flush(error)) return false;
  index_size = index->size();
  if (!index->Close(error)) return false;

  // Equal synonyms go by their articles' places in the .idx: the sort keeps the order they come
  // in, so they come in that order, each article's in turn.
  std::vector<SortWord> words;
  words.reserve(synonyms_.size());
  for (std::uint32_t place = 0; place < order.size(); ++place) {
    // A .syn record points to a headword by its place in the sorted .idx, not by entry number. If
    // article 0 is 'pear' and article 1 'apple', place 0 has tag 1, so apple's synonyms come first
    // and are tagged 0.
    const std::uint32_t article = order[place].tag;
    const std::size_t end =
        article + 1 < articles_.size() ? articles_[article + 1].first_synonym : synonyms_.size();
    for (std::size_t s = articles_[article].first_synonym; s < end; ++s) {
      words.push_back(synonyms_[s].Sorted(place));
    }
  }
  SortByBytes(words, StarDictByteOrder());
  std::unique_ptr<ByteFile> synonyms = CreateByteFile(files_, File(u".syn"), error);
  if (synonyms == nullptr) return false;
  RecordPieces synonym_records(*synonyms);
  for (const SortWord& word : words) {
    if (!synonym_records.Add(word.view(), {word.tag}, error)) return false;
  }
  return synonym_records.Flush(error) && synonyms->Close(error);
}

bool StarDictWriter::WriteInfo(std::u16string_view title, const CalendarDate& date,
                               std::uint64_t index_size, IoError& error) {
  std::unique_ptr<ByteFile> info = CreateByteFile(files_, File(u".ifo"), error);
  if (info == nullptr) return false;
  const std::string name = ToUtf8(name_);
  // The counts equal the records written to the .idx and .syn. sametypesequence=h declares every
  // article HTML, so the articles carry no type byte of their own.
  const std::string text = "StarDict's dict ifo file\nversion=3.0.0\nbookname=" + InfoValue(title) +
                           "\nwordcount=" + std::to_string(articles_.size()) +
                           "\nsynwordcount=" + std::to_string(synonyms_.size()) +
                           "\nidxfilesize=" + std::to_string(index_size) +
                           "\nsametypesequence=h\ndescription=" + InfoValue(title) + " (" + name +
                           ".htm)\ndate=" + DateText(date) + "\n";
  return info->Write(text, error) && info->Close(error);
}

bool StarDictWriter::Finish(std::u16string_view title, const CalendarDate& date, IoError& error) {
  std::uint64_t index_size = 0;
  // The || chain fixes the order: WriteInfo needs the size WriteIndexes sets, and the old folder
  // is touched only once all four files are complete. A failure leaves finished_ false, so the
  // destructor clears the scratch folder.
  if (!WriteDictionaryFile(error) || !WriteIndexes(index_size, error) ||
      !WriteInfo(title, date, index_size, error) || !ReplaceFolder(scratch_, target_, error)) {
    return false;
  }
  finished_ = true;
  return true;
}

bool WriteStarDict(FileSystem& files, const std::filesystem::path& dir, std::u16string_view name,
                   std::u16string_view title, std::span<const DictionaryEntry> entries,
                   const CalendarDate& date, IoError& error) {
  std::unique_ptr<StarDictWriter> writer = StarDictWriter::Begin(files, dir, name, error);
  if (writer == nullptr) return false;
  for (const DictionaryEntry& entry : entries) {
    // Returning here destroys the writer, which drops the half-made folder.
    if (!writer->Add(entry, error)) return false;
  }
  return writer->Finish(title, date, error);
}

}  // namespace sorubex
