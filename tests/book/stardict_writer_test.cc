/*
 * Writes small dictionaries into scratch folders and reads the results back, to pin the bytes of
 * the .ifo, the sort order and cross references of the .idx and .syn, and the articles cut from
 * the unpacked .dict.dz. Most tests go through Written, which converts the shared fixture; others
 * call WriteStarDict or drive a StarDictWriter directly to reach failures and abandoned runs.
 * Expected counts and words therefore depend on FixtureEntries, and a change there must be carried
 * over here.
 */
#include "book/stardict_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "book/stardict_files.h"
#include "book/stardict_fixture.h"
#include "test_support.h"

namespace sorubex {
namespace {

using testing::StarDictCompare;

using testing::Disk;
using testing::ReadBytes;
using testing::ScratchFolder;

// Fixed, because it ends up in the .ifo as "date=2024.05.21", with the month padded to two digits.
constexpr CalendarDate kDate{2024, 5, 21};

// Returns the finished dictionary's folder. The check is an EXPECT because a fatal ASSERT cannot
// be used in a function that returns a value; after a failed write the caller goes on with the
// path and fails there too.
std::filesystem::path Written(const ScratchFolder& dir) {
  IoError error{};
  EXPECT_TRUE(WriteStarDict(Disk(), dir.path(), u"TEST_DICs", u"テスト辞書",
                            testing::FixtureEntries(), kDate, error))
      << ToUtf8(IoErrorMessage(error));
  return dir.path() / "StarDict" / "TEST_DICs";
}

// Lists one level only, subfolders included. The set makes the comparison independent of the order
// in which the file system yields names.
std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    names.insert(item.path().filename().string());
  }
  return names;
}

// The fixture has nine entries, but the one with neither headword nor key is not written, hence
// wordcount=8. The 26 synonyms are 3 + 3 + 5 + 3 + 3 + 3 + 5 + 1 spellings over those eight; the
// repeated key あすぴりん counts once and the empty key adds nothing.
TEST(StarDictWriter, InfoTellsTheCountsAndTheIndexSize) {
  ScratchFolder dir;
  const std::filesystem::path folder = Written(dir);
  EXPECT_EQ(FileNames(folder), (std::set<std::string>{"TEST_DICs.ifo", "TEST_DICs.idx",
                                                      "TEST_DICs.syn", "TEST_DICs.dict.dz"}));
  // Just the finished folder may remain; a leftover working folder beside it would fail here.
  EXPECT_EQ(FileNames(dir.path() / "StarDict"), std::set<std::string>{"TEST_DICs"});
  const std::string index_size =
      std::to_string(std::filesystem::file_size(folder / "TEST_DICs.idx"));
  EXPECT_EQ(ReadBytes(folder / "TEST_DICs.ifo"),
            "StarDict's dict ifo file\nversion=3.0.0\nbookname=テスト辞書\nwordcount=8\n"
            "synwordcount=26\nidxfilesize=" +
                index_size +
                "\nsametypesequence=h\ndescription=テスト辞書 (TEST_DICs.htm)\n"
                "date=2024.05.21\n");
}

TEST(StarDictWriter, IndexIsSortedAndPointsAtEachArticle) {
  ScratchFolder dir;
  const std::filesystem::path folder = Written(dir);
  const std::vector<testing::IndexRecord> index = testing::ReadIndex(folder / "TEST_DICs.idx");
  const std::optional<std::string> text = testing::Gunzip(ReadBytes(folder / "TEST_DICs.dict.dz"));
  ASSERT_TRUE(text.has_value());
  std::map<std::string, std::string> articles;
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (i > 0) {
      EXPECT_LE(StarDictCompare(index[i - 1].word, index[i].word), 0) << index[i].word;
    }
    // Widened to 64 bits so that a large offset plus size cannot wrap around and pass as in range.
    ASSERT_LE(std::uint64_t{index[i].offset} + index[i].size, text->size());
    articles[index[i].word] = text->substr(index[i].offset, index[i].size);
  }
  const std::map<std::string, std::string> expected = {
      {"アスピリン錠100mg", testing::kAspirinHtml},
      {"ロキソニン錠", "<p>鎮痛</p>"},
      {"ＡＢＣ散", "<p>散剤</p>"},
      {"ガスター錠", "<p>胃</p>"},
      {"カロナール錠200", "<p>200mg</p>"},
      {"カロナール錠300", "<p>300mg</p>"},
      {"ビタミンＣ", "<p>ビタミンＣ</p>"},
      {"zeta", "<p>latin</p>"},
  };
  // The map keeps one article per word, so a duplicate record would vanish in it; the record count
  // catches that.
  EXPECT_EQ(index.size(), expected.size());
  EXPECT_EQ(articles, expected);
}

TEST(StarDictWriter, SynonymsAreEverySpellingOfEveryKeyOncePerEntry) {
  ScratchFolder dir;
  const std::filesystem::path folder = Written(dir);
  const std::vector<testing::IndexRecord> index = testing::ReadIndex(folder / "TEST_DICs.idx");
  const std::vector<testing::SynonymRecord> synonyms =
      testing::ReadSynonyms(folder / "TEST_DICs.syn");
  // Pairs each spelling with the headword its index leads to, since the index numbers themselves
  // shift with the sort order. A multiset keeps repeats, so a spelling written twice for one entry
  // fails the comparison.
  std::multiset<std::pair<std::string, std::string>> found;
  for (std::size_t i = 0; i < synonyms.size(); ++i) {
    if (i > 0) {
      // Equal neighbours are allowed: かろなーる stands twice, once for each of the two entries that
      // share it.
      EXPECT_LE(StarDictCompare(synonyms[i - 1].word, synonyms[i].word), 0);
    }
    // Fatal, because the next line uses this number as a subscript.
    ASSERT_LT(synonyms[i].index, index.size());
    found.insert({synonyms[i].word, index[synonyms[i].index].word});
  }
  const std::multiset<std::pair<std::string, std::string>> expected = {
      {"あすぴりん", "アスピリン錠100mg"},
      {"アスピリン", "アスピリン錠100mg"},
      {"ｱｽﾋﾟﾘﾝ", "アスピリン錠100mg"},
      {"ろきそにん", "ロキソニン錠"},
      {"ロキソニン", "ロキソニン錠"},
      {"ﾛｷｿﾆﾝ", "ロキソニン錠"},
      {"ＡＢＣさん", "ＡＢＣ散"},
      {"ＡＢＣサン", "ＡＢＣ散"},
      {"ABCｻﾝ", "ＡＢＣ散"},
      {"ABCさん", "ＡＢＣ散"},
      {"ABCサン", "ＡＢＣ散"},
      {"ｶﾞｽﾀｰ", "ガスター錠"},
      {"がすたー", "ガスター錠"},
      {"ガスター", "ガスター錠"},
      {"かろなーる", "カロナール錠200"},
      {"カロナール", "カロナール錠200"},
      {"ｶﾛﾅｰﾙ", "カロナール錠200"},
      {"かろなーる", "カロナール錠300"},
      {"カロナール", "カロナール錠300"},
      {"ｶﾛﾅｰﾙ", "カロナール錠300"},
      {"びたみんＣ", "ビタミンＣ"},
      {"ビタミンＣ", "ビタミンＣ"},
      {"ﾋﾞﾀﾐﾝC", "ビタミンＣ"},
      {"びたみんC", "ビタミンＣ"},
      {"ビタミンC", "ビタミンＣ"},
      {"ZETA", "zeta"},
  };
  EXPECT_EQ(found, expected);
}

// The two runs differ only in their scratch folder, so a path that found its way into the output
// would show as a difference.
TEST(StarDictWriter, TheSameEntriesGiveTheSameBytes) {
  ScratchFolder first;
  ScratchFolder second;
  const std::filesystem::path a = Written(first);
  const std::filesystem::path b = Written(second);
  for (const char* file :
       {"TEST_DICs.ifo", "TEST_DICs.idx", "TEST_DICs.syn", "TEST_DICs.dict.dz"}) {
    EXPECT_EQ(ReadBytes(a / file), ReadBytes(b / file)) << file;
  }
}

TEST(StarDictWriter, ReplacesThePreviousFolderWholeOnlyWhenComplete) {
  ScratchFolder dir;
  const std::filesystem::path folder = dir.path() / "StarDict" / "TEST_DICs";
  std::filesystem::create_directories(folder);
  testing::WriteBytes(folder / "last_month.txt", "old");

  // Given up half way (a cancel, a failure): last month's folder stays as it was.
  {
    // The writer lives only in this block: it is destroyed after one Add, without being completed,
    // before the folders are looked at below.
    IoError error{};
    std::unique_ptr<StarDictWriter> writer =
        StarDictWriter::Begin(Disk(), dir.path(), u"TEST_DICs", error);
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->Add(testing::FixtureEntries()[0], error));
  }
  EXPECT_EQ(FileNames(folder), std::set<std::string>{"last_month.txt"});
  // The abandoned run must also clear away its own working folder.
  EXPECT_EQ(FileNames(dir.path() / "StarDict"), std::set<std::string>{"TEST_DICs"});

  // A complete run over the same name swaps the folder as a whole: the old file is gone and just
  // the four new ones are there, not a mixture of both.
  Written(dir);
  EXPECT_EQ(FileNames(folder).count("last_month.txt"), 0u);
  EXPECT_EQ(FileNames(folder).size(), 4u);
  EXPECT_EQ(FileNames(dir.path() / "StarDict"), std::set<std::string>{"TEST_DICs"});
}

TEST(StarDictWriter, AFolderThatCannotBeMadeIsAFailureNamingIt) {
  ScratchFolder dir;
  // A plain file holding the name StarDict makes it impossible to create a folder beneath it.
  testing::WriteBytes(dir / "StarDict", "a file where the folder goes");
  IoError error{};
  EXPECT_FALSE(WriteStarDict(Disk(), dir.path(), u"TEST_DICs", u"テスト辞書",
                             testing::FixtureEntries(), kDate, error));
  EXPECT_EQ(error.kind, IoError::Kind::kCreate);
  // The error names the ".part" folder, the one the writer builds in before the final name is
  // taken, and the file in the way keeps its content.
  EXPECT_EQ(error.file, dir.path() / "StarDict" / "TEST_DICs.part");
  EXPECT_EQ(ReadBytes(dir / "StarDict"), "a file where the folder goes");
}

// Words are limited to 255 bytes of UTF-8. あ, ア and ｱ take three bytes each, so all three
// spellings of the 300-byte key shrink to 85 characters and still remain distinct records.
TEST(StarDictWriter, LongWordsAreCutAtAWholeCharacter) {
  ScratchFolder dir;
  std::string headword;
  for (int i = 0; i < 100; ++i) headword += "あ";  // 300 bytes
  IoError error{};
  const std::vector<DictionaryEntry> entries = {testing::Utf8Entry(headword, {headword}, {"本文"})};
  ASSERT_TRUE(WriteStarDict(Disk(), dir.path(), u"LONG", u"長い", entries, kDate, error));
  const std::filesystem::path folder = dir.path() / "StarDict" / "LONG";
  const std::vector<testing::IndexRecord> index = testing::ReadIndex(folder / "LONG.idx");
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].word, headword.substr(0, 255));  // 85 whole characters
  const std::vector<testing::SynonymRecord> synonyms = testing::ReadSynonyms(folder / "LONG.syn");
  ASSERT_EQ(synonyms.size(), 3u);  // the hiragana, the katakana and the half-width katakana
  for (const auto& synonym : synonyms) EXPECT_EQ(synonym.word.size(), 255u);
}

}  // namespace
}  // namespace sorubex
