// The StarDict dictionaries of the large dictionaries users convert, read back: every entry is
// found by its headword in the .idx and by every spelling of every key in the .syn, searched
// the way readers search them, and reaches its own article; a sample through sdcv.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "book/large_dictionaries.h"
#include "book/stardict_files.h"
#include "book/stardict_html.h"
#include "book/stardict_keys.h"
#include "book/stardict_run.h"
#include "book/stardict_writer.h"
#include "dictionary/dictionary_reader.h"
#include "test_support.h"
#include "testing/recording_frame.h"
#include "text/utf.h"

namespace sorubex {
namespace {

using testing::StarDictCompare;

using testing::IndexRecord;
using testing::SynonymRecord;

// An entry as a user finds it: the words it is listed under and its article.
struct Expected {
  std::string headword;
  std::vector<std::string> spellings;
  std::string article;
};

std::vector<Expected> ExpectedEntries(const std::filesystem::path& dictionary) {
  std::vector<Expected> expected;
  IoError error{};
  std::unique_ptr<LineReader> reader = OpenLineReader(testing::Disk(), dictionary, error);
  std::u16string title;
  EXPECT_TRUE(ReadDictionary(
      *reader, title,
      [&](DictionaryEntry&& entry) {
        Expected e{ToUtf8(HeadwordWord(entry.headword)), {}, DefinitionHtml(entry)};
        for (const std::u16string& key : entry.keys) {
          for (const std::u16string& spelling : KeySpellings(key)) {
            e.spellings.push_back(ToUtf8(spelling));
          }
        }
        expected.push_back(std::move(e));
        return true;
      },
      error));
  return expected;
}

// The records of `word` in a sorted file, found by binary search as a reader finds them.
template <typename Record>
std::vector<const Record*> Search(const std::vector<Record>& records, const std::string& word) {
  auto first = std::lower_bound(
      records.begin(), records.end(), word,
      [](const Record& r, const std::string& w) { return StarDictCompare(r.word, w) < 0; });
  std::vector<const Record*> found;
  for (; first != records.end() && StarDictCompare(first->word, word) == 0; ++first) {
    found.push_back(&*first);
  }
  return found;
}

// ASCII letters in lower case: sdcv finds a word whatever the case of its Latin letters.
std::string Folded(std::string word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

void CheckEveryWordFindsItsEntry(const std::filesystem::path& dictionary,
                                 const std::filesystem::path& folder) {
  RecordingFrame frame;
  ASSERT_EQ(WriteStarDictionaries(frame, testing::Disk(), {dictionary}, folder, {2024, 5, 31}),
            RunOutcome::kCompleted)
      << ::testing::PrintToString(frame.failures);
  const std::string name = dictionary.stem().string();
  const std::filesystem::path written = folder / "StarDict" / name;
  const std::vector<IndexRecord> index = testing::ReadIndex(written / (name + ".idx"));
  const std::vector<SynonymRecord> synonyms = testing::ReadSynonyms(written / (name + ".syn"));
  const std::optional<std::string> text =
      testing::Gunzip(testing::ReadBytes(written / (name + ".dict.dz")));
  ASSERT_TRUE(text.has_value());
  auto article = [&](const IndexRecord& r) { return text->substr(r.offset, r.size); };

  const std::vector<Expected> entries = ExpectedEntries(dictionary);
  ASSERT_EQ(index.size(), entries.size());
  std::size_t searched = 0;
  int wrong = 0;
  auto check = [&](bool found, const Expected& e, const std::string& word) {
    ++searched;
    if (!found && ++wrong <= 5) ADD_FAILURE() << "\"" << word << "\" does not find " << e.headword;
  };
  for (const Expected& e : entries) {
    const std::vector<const IndexRecord*> listed = Search(index, e.headword);
    check(std::any_of(listed.begin(), listed.end(),
                      [&](const IndexRecord* r) { return article(*r) == e.article; }),
          e, e.headword);
    for (const std::string& spelling : e.spellings) {
      const std::vector<const SynonymRecord*> found = Search(synonyms, spelling);
      check(std::any_of(found.begin(), found.end(),
                        [&](const SynonymRecord* s) {
                          return s->index < index.size() && article(index[s->index]) == e.article;
                        }),
            e, spelling);
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(searched, 2 * entries.size());

  // A sample through sdcv, a headword and a key spelling of every 50th entry: its answer is
  // the article of an entry listed under that word (several may share one).
  if (testing::SdcvProgram().empty()) return;
  std::map<std::string, std::set<std::string>> articles;  // by folded word
  for (const Expected& e : entries) {
    articles[Folded(e.headword)].insert(e.article);
    for (const std::string& s : e.spellings) articles[Folded(s)].insert(e.article);
  }
  std::vector<std::string> typed;
  for (std::size_t i = 0; i < entries.size(); i += 50) {
    typed.push_back(entries[i].headword);
    if (!entries[i].spellings.empty()) {
      typed.push_back(entries[i].spellings[i / 50 % entries[i].spellings.size()]);
    }
  }
  const std::vector<std::vector<testing::Answer>> answers =
      testing::LookUp(folder / "StarDict", typed);
  ASSERT_EQ(answers.size(), typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const std::set<std::string>& right = articles[Folded(typed[i])];
    EXPECT_FALSE(answers[i].empty()) << typed[i];
    for (const testing::Answer& a : answers[i]) {
      EXPECT_TRUE(right.contains(a.definition)) << typed[i] << " gives " << a.word;
    }
  }
}

TEST(RealPriceMasterStarDict, EveryWordOfEveryEntryFindsItsEntry) {
  testing::ScratchFolder dir;
  CheckEveryWordFindsItsEntry(testing::RealPriceDictionary(dir.path()), dir.path());
}

TEST(GeneratedDiDictionaryStarDict, EveryWordOfEveryEntryFindsItsEntry) {
  testing::ScratchFolder dir;
  CheckEveryWordFindsItsEntry(testing::GeneratedDiDictionary(dir.path(), 3000), dir.path());
}

}  // namespace
}  // namespace sorubex
