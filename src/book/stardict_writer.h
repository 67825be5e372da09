// A StarDict dictionary made from an HTML dictionary: DIR/StarDict/NAME/ with NAME.ifo, .idx,
// .syn and .dict.dz. Entries stream in; the articles are compressed as they come and only the
// words of the two indexes are held, to be sorted at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_folder.h"
#include "book/byte_sort.h"
#include "book/calendar_date.h"
#include "book/stardict_dictzip.h"
#include "book/stardict_html.h"
#include "book/stardict_keys.h"
#include "dictionary/dictionary_reader.h"
#include "run/file_system.h"

namespace sorubex {

// DIR/StarDict/NAME, where the dictionary of the input NAME.htm goes.
std::filesystem::path StarDictFolder(const std::filesystem::path& dir, std::u16string_view name);

// The longest word, in UTF-8 bytes, that StarDict readers take; a longer headword or key is cut
// at the last whole character within it.
inline constexpr std::size_t kStarDictMaxWordBytes = 255;

class StarDictWriter {
 public:
  // Begins NAME's dictionary in a scratch folder beside StarDictFolder(dir, name); nothing on a
  // failure, which `error` tells.
  static std::unique_ptr<StarDictWriter> Begin(FileSystem& files, const std::filesystem::path& dir,
                                               std::u16string_view name, IoError& error);
  // Without a successful Finish the scratch folder goes and the previous dictionary stays.
  ~StarDictWriter();
  StarDictWriter(const StarDictWriter&) = delete;
  StarDictWriter& operator=(const StarDictWriter&) = delete;

  // The entry's article and its words. An entry with neither headword text nor a key has
  // nothing to be found by and is left out.
  bool Add(const DictionaryEntry& entry, IoError& error);
  // Writes the indexes and the .ifo (bookname `title`, dated `date`) and puts the folder in
  // place of the previous one.
  bool Finish(std::u16string_view title, const CalendarDate& date, IoError& error);

  std::uint32_t word_count() const { return static_cast<std::uint32_t>(articles_.size()); }
  std::uint32_t synonym_count() const { return static_cast<std::uint32_t>(synonyms_.size()); }

 private:
  // A word's UTF-8 bytes, at most kStarDictMaxWordBytes, in a block of word_blocks_.
  struct Word {
    const char* bytes;
    std::uint32_t length;

    std::string_view view() const { return {bytes, length}; }
    SortWord Sorted(std::uint32_t tag) const { return {bytes, length, tag}; }
  };
  struct Article {
    Word word;
    std::uint32_t offset;  // of its definition in the text
    std::uint32_t size;
    std::uint32_t first_synonym;  // its synonyms are synonyms_[first_synonym] up to the next's
  };

  StarDictWriter(FileSystem& files, std::filesystem::path target, std::filesystem::path scratch,
                 std::u16string name);
  // `text` in UTF-8, cut to kStarDictMaxWordBytes, in utf8_ until the next call.
  std::string_view Utf8Word(std::u16string_view text);
  // A copy of `word` that stays where it is until the writer goes.
  Word Keep(std::string_view word);
  std::filesystem::path File(std::u16string_view extension) const;
  bool WriteDictionaryFile(IoError& error);
  bool WriteIndexes(std::uint64_t& index_size, IoError& error);
  bool WriteInfo(std::u16string_view title, const CalendarDate& date, std::uint64_t index_size,
                 IoError& error);

  FileSystem& files_;
  std::filesystem::path target_;
  std::filesystem::path scratch_;
  std::u16string name_;
  std::unique_ptr<ByteFile> chunks_;
  std::unique_ptr<DictzipCompressor> text_;
  // The words of both indexes, in blocks that are never moved or copied as more come.
  std::vector<std::unique_ptr<char[]>> word_blocks_;
  std::size_t block_used_ = 0;
  std::vector<Article> articles_;
  std::vector<Word> synonyms_;  // each article's, each once, in Add's order
  // Add's scratch, reused from entry to entry: the article's texts, a key's spellings, a word in
  // UTF-8.
  ArticleTexts texts_;
  KeySpellingList spellings_;
  std::string utf8_;
  bool finished_ = false;
};

// The whole dictionary from entries at hand.
bool WriteStarDict(FileSystem& files, const std::filesystem::path& dir, std::u16string_view name,
                   std::u16string_view title, std::span<const DictionaryEntry> entries,
                   const CalendarDate& date, IoError& error);

}  // namespace sorubex
