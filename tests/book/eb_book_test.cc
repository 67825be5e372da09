// Books written by the program, opened and searched through the EB library (the reader of
// GoldenDict and most Unix viewers), which nobody here wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "book/book_text.h"
#include "book/epwing_book.h"
#include "book/gaiji.h"
#include "book/jis_text.h"
#include "book/large_dictionaries.h"
#include "book/search_key.h"
#include "dictionary/dictionary_reader.h"
#include "eb_reader.h"
#include "test_support.h"
#include "testing/recording_frame.h"
#include "text/cp932.h"
#include "text/kana.h"
#include "text/utf.h"

namespace sorubex {
namespace {

using testing::EbReader;
using testing::Search;

struct Written {
  RunOutcome outcome;
  std::vector<std::string> failures;
};

Written WriteBook(const std::vector<std::filesystem::path>& inputs,
                  const std::filesystem::path& folder) {
  RecordingFrame frame;
  const RunOutcome outcome = WriteEpwingBook(frame, testing::Disk(), inputs, folder);
  return {outcome, frame.failures};
}

class FixtureBook : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteBytes(dir / "fixture.htm", testing::FixtureBytes("book/fixture.htm"));
    testing::WriteBytes(dir / "MY_DICs.htm", testing::FixtureBytes("mydic/example.expected.htm"));
    const Written w = WriteBook({dir / "fixture.htm", dir / "MY_DICs.htm"}, dir.path());
    ASSERT_EQ(w.outcome, RunOutcome::kCompleted) << ::testing::PrintToString(w.failures);
    ASSERT_EQ(reader.Bind(dir / "EPWING"), EB_SUCCESS);
    subbooks = reader.Subbooks();
    ASSERT_EQ(subbooks.size(), 2u);
    reader.SetSubbook(subbooks[0]);
    entries = reader.Walk();
  }

  testing::ScratchFolder dir;
  EbReader reader;
  std::vector<EB_Subbook_Code> subbooks;
  std::vector<EB_Position> entries;
};

TEST_F(FixtureBook, SubbooksInTheOrderGivenTitledWithTheirTitles) {
  reader.SetSubbook(subbooks[0]);
  EXPECT_EQ(reader.Title(), "試験辞書");
  EXPECT_EQ(reader.Directory(), "fixture");  // the library gives it as found on the disk
  reader.SetSubbook(subbooks[1]);
  EXPECT_EQ(reader.Title(), "ＭＹ＿ＤＩＣ");
  // The library keeps one text cache for a whole book: viewers bind a book per subbook.
  EbReader second;
  ASSERT_EQ(second.Bind(dir / "EPWING"), EB_SUCCESS);
  second.SetSubbook(subbooks[1]);
  const std::vector<EB_Position> my_dic = second.Walk();
  ASSERT_EQ(my_dic.size(), 1u);
  EXPECT_EQ(second.Heading(my_dic[0]), "[アスピリン錠]");
  EXPECT_TRUE(std::filesystem::exists(dir / "EPWING" / "CATALOGS"));
  EXPECT_FALSE(std::filesystem::exists(dir / "EPWING.new"));
}

TEST_F(FixtureBook, WalkMeetsEveryEntryOnce) {
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(reader.Heading(entries[0]), "[<b>アスピリン錠100mg</b>]");
  EXPECT_EQ(reader.Heading(entries[1]), "[{w:a121}ブドウ糖液{w:a122}]");
  EXPECT_EQ(reader.Heading(entries[2]), "[カタカナ錠]");
}

TEST_F(FixtureBook, TextIsTheHeadwordThenEachBlock) {
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(reader.Text(entries[0]),
            "[<b>アスピリン錠100mg</b>]\n<b>【効能】</b>頭痛\nCcr<30mL/min で減量 \n");
  EXPECT_EQ(reader.Text(entries[1]),
            "[{w:a121}ブドウ糖液{w:a122}]\n成分 {w:a121} 5{w:a123} {w:a124}型 {w:a125} ～\n"
            "二つ目\n");
  EXPECT_EQ(reader.Text(entries[2]), "[カタカナ錠]\nテスト\n");
}

// Every key and the headword find their entry by each method, typed in hiragana or katakana,
// half-width or full-width, Latin in either case; gaiji are searched by their stand-ins.
TEST_F(FixtureBook, EverySearchFindsItsEntry) {
  struct Case {
    Search method;
    const char* query;
    int entry;
  };
  const Case cases[] = {
      {Search::kWord, "あすぴ", 0},
      {Search::kWord, "アスピリン", 0},
      {Search::kWord, "アスピリン錠1", 0},
      {Search::kWord, "aspirin", 0},
      {Search::kWord, "ASPI", 0},
      {Search::kWord, "ａｓｐｉｒｉｎ", 0},
      {Search::kExact, "あすぴりん", 0},
      {Search::kExact, "AsPiRiN", 0},
      {Search::kExact, "アスピリン錠100mg", 0},
      {Search::kExact, "アスピリン錠１００ＭＧ", 0},
      {Search::kEndword, "ぴりん", 0},
      {Search::kEndword, "錠100MG", 0},
      {Search::kKeyword, "aspirin", 0},
      {Search::kWord, "1ぶどう", 1},
      {Search::kExact, "1ブドウ糖液(株)", 1},
      {Search::kEndword, "液(株)", 1},
      {Search::kWord, "glu", 1},
      {Search::kExact, "ぶどうとう", 1},
      {Search::kEndword, "COSE", 1},
      {Search::kWord, "かたかな", 2},
      {Search::kExact, "カタカナ錠", 2},
      {Search::kEndword, "かな錠", 2},
      {Search::kExact, " かたかな ", 2},
  };
  ASSERT_EQ(entries.size(), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EB_Error_Code status = EB_SUCCESS;
    const std::vector<EB_Position> found = reader.Find(c.method, c.query, &status);
    EXPECT_EQ(status, EB_SUCCESS);
    // A key given twice is stored once: an exact search finds its entry once. A prefix may
    // begin several keys of one entry.
    ASSERT_FALSE(found.empty());
    if (c.method == Search::kExact) {
      EXPECT_EQ(found.size(), 1u);
    }
    for (const EB_Position& p : found) EXPECT_TRUE(testing::SamePosition(p, entries[c.entry]));
  }
  // A prefix that is no whole key is not found exactly; what is not there is not found.
  for (const char* query : {"あすぴ", "ぶどうとうX", "ん"}) {
    SCOPED_TRACE(query);
    EXPECT_TRUE(reader.Find(Search::kExact, query, nullptr).empty());
  }
}

TEST_F(FixtureBook, GaijiHaveUnifontGlyphsAndAMap) {
  ASSERT_TRUE(eb_have_font(&reader.book(), EB_FONT_16));
  ASSERT_EQ(eb_set_font(&reader.book(), EB_FONT_16), EB_SUCCESS);
  int start = 0;
  int end = 0;
  ASSERT_EQ(eb_wide_font_start(&reader.book(), &start), EB_SUCCESS);
  ASSERT_EQ(eb_wide_font_end(&reader.book(), &end), EB_SUCCESS);
  EXPECT_EQ(start, 0xa121);
  EXPECT_EQ(end, 0xa125);
  // Every gaiji is as wide as CP932 writes it, Ⅰ too, though Unifont draws it 8 dots wide.
  EXPECT_NE(eb_narrow_font_start(&reader.book(), &start), EB_SUCCESS);
  // ① as Unifont draws it.
  char bitmap[EB_SIZE_WIDE_FONT_16];
  ASSERT_EQ(eb_wide_font_character_bitmap(&reader.book(), 0xa121, bitmap), EB_SUCCESS);
  const auto unifont_glyph = [](const std::string& code) {
    std::ifstream unifont("/usr/share/unifont/unifont_jp.hex");
    std::string line;
    std::string glyph;
    while (std::getline(unifont, line)) {
      if (line.starts_with(code + ":")) glyph = line.substr(code.size() + 1);
    }
    return glyph;
  };
  const std::string circled = unifont_glyph("2460");
  ASSERT_EQ(circled.size(), 64u);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(static_cast<unsigned char>(bitmap[i]),
              std::stoi(circled.substr(i * 2, 2), nullptr, 16))
        << i;
  }
  // Ⅰ, 8 dots wide in Unifont, stands in the middle of its 16.
  ASSERT_EQ(eb_wide_font_character_bitmap(&reader.book(), 0xa124, bitmap), EB_SUCCESS);
  const std::string one = unifont_glyph("2160");
  ASSERT_EQ(one.size(), 32u);
  for (int row = 0; row < 16; ++row) {
    const int bits = std::stoi(one.substr(row * 2, 2), nullptr, 16) << 4;
    EXPECT_EQ(static_cast<unsigned char>(bitmap[row * 2]), bits >> 8) << row;
    EXPECT_EQ(static_cast<unsigned char>(bitmap[row * 2 + 1]), bits & 0xff) << row;
  }
  EXPECT_EQ(testing::ReadBytes(dir / "EPWING" / "afonts_0"),
            "wa121 ①\nwa122 ㈱\nwa123 ㎎\nwa124 Ⅰ\nwa125 髙\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "EPWING" / "afonts_1"));
}

TEST_F(FixtureBook, EbinfoOpensTheBookAndListsTheFonts) {
  const std::string command = "ebinfo '" + (dir / "EPWING").string() + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_NE(output.find("EPWING"), std::string::npos) << output;
  EXPECT_NE(output.find("16"), std::string::npos) << output;
  EXPECT_NE(output.find("0xa121"), std::string::npos) << output;
}

}  // namespace
}  // namespace sorubex

namespace sorubex {
namespace {

// A key as a user types it for the library: half-width kana as full-width ones (the library
// refuses half-width kana in a query), a gaiji as its stand-in.
std::string Typed(std::u16string_view key) {
  std::u16string typed;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char16_t wide = WideKatakana(key[i]);
    if (wide == 0) {
      std::string bytes;
      std::size_t bad = 0;
      const bool gaiji =
          !EncodeCp932(key.substr(i, 1), bytes, bad) ||
          (bytes.size() == 2 && ShiftJisToJis(static_cast<std::uint8_t>(bytes[0]),
                                              static_cast<std::uint8_t>(bytes[1])) == 0);
      typed += gaiji ? std::u16string(GaijiStandIn(key[i])) : std::u16string(1, key[i]);
      continue;
    }
    const char16_t next = i + 1 < key.size() ? key[i + 1] : 0;
    const char16_t merged = next == u'ﾞ'   ? VoicedKatakana(wide)
                            : next == u'ﾟ' ? SemiVoicedKatakana(wide)
                                           : char16_t{0};
    typed += merged != 0 ? merged : wide;
    if (merged != 0) ++i;
  }
  return ToUtf8(typed);
}

struct Keyed {
  std::vector<std::vector<std::u16string>> keys;  // of each entry: the headword, then its keys
};

Keyed KeysOf(const std::filesystem::path& dictionary) {
  Keyed k;
  IoError error{};
  std::unique_ptr<LineReader> reader = OpenLineReader(testing::Disk(), dictionary, error);
  std::u16string title;
  EXPECT_TRUE(ReadDictionary(
      *reader, title,
      [&](DictionaryEntry&& e) {
        std::vector<std::u16string> keys{PlainHeadword(e.headword)};
        keys.insert(keys.end(), e.keys.begin(), e.keys.end());
        k.keys.push_back(std::move(keys));
        return true;
      },
      error));
  return k;
}

// Every key of every entry finds its entry, exactly and as prefix and suffix of itself.
void CheckEveryKeyFindsItsEntry(const std::filesystem::path& dictionary,
                                const std::filesystem::path& folder) {
  const Written w = WriteBook({dictionary}, folder);
  ASSERT_EQ(w.outcome, RunOutcome::kCompleted) << ::testing::PrintToString(w.failures);
  EbReader reader;
  ASSERT_EQ(reader.Bind(folder / "EPWING"), EB_SUCCESS);
  reader.SetSubbook(reader.Subbooks().at(0));
  const std::vector<EB_Position> entries = reader.Walk();
  const Keyed keyed = KeysOf(dictionary);
  ASSERT_EQ(entries.size(), keyed.keys.size());
  std::size_t searched = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (const std::u16string& key : keyed.keys[i]) {
      if (CanonicalKey(key).empty()) continue;  // left out of the indexes
      const std::string typed = Typed(key);
      for (Search method : {Search::kExact, Search::kWord, Search::kEndword}) {
        EB_Error_Code status = EB_SUCCESS;
        const std::vector<EB_Position> found = reader.Find(method, typed, &status);
        const bool hit = std::any_of(found.begin(), found.end(), [&](const EB_Position& p) {
          return testing::SamePosition(p, entries[i]);
        });
        if (!hit) {
          ADD_FAILURE() << "entry " << i << " not found by " << static_cast<int>(method) << " of \""
                        << typed << "\" (" << status << ")";
          return;
        }
        ++searched;
      }
    }
  }
  EXPECT_GT(searched, entries.size());
}

TEST(RealPriceMasterBook, EveryKeyOfEveryEntryFindsItsEntry) {
  testing::ScratchFolder dir;
  CheckEveryKeyFindsItsEntry(testing::RealPriceDictionary(dir.path()), dir.path());
}

// Mode 1's dictionary of every item: long definitions over many text pages, keys of its own.
TEST(GeneratedDiDictionaryBook, EveryKeyOfEveryEntryFindsItsEntry) {
  testing::ScratchFolder dir;
  CheckEveryKeyFindsItsEntry(testing::GeneratedDiDictionary(dir.path(), 3000), dir.path());
}

TEST(FixtureBookKeys, EveryKeyOfEveryFixtureFindsItsEntry) {
  for (const char* fixture : {"book/fixture.htm", "di/records.all.expected.htm",
                              "dicsv/cases.expected.htm", "mydic/cases.expected.htm"}) {
    SCOPED_TRACE(fixture);
    testing::ScratchFolder dir;
    testing::WriteBytes(dir / "dic.htm", testing::FixtureBytes(fixture));
    CheckEveryKeyFindsItsEntry(dir / "dic.htm", dir.path());
  }
}

}  // namespace
}  // namespace sorubex
