#include "dictionary/dictionary_reader.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "testing/memory_file_system.h"
#include "text/utf.h"

namespace sorubex {
namespace {

struct ReadResult {
  bool ok = false;
  std::string title;
  std::vector<DictionaryEntry> entries;
  IoError error{IoError::Kind::kRead, {}};
};

// Reads CP932 `bytes` as the file dic.htm; the sink stops after `stop_after` entries when given.
ReadResult Read(std::string bytes, std::size_t stop_after = 0) {
  MemoryFileSystem files;
  files.AddFile("/dic.htm", std::move(bytes));
  IoError open{};
  std::unique_ptr<LineReader> reader = OpenLineReader(files, "/dic.htm", open);
  EXPECT_TRUE(reader);
  ReadResult r;
  std::u16string title;
  r.ok = ReadDictionary(
      *reader, title,
      [&](DictionaryEntry&& entry) {
        r.entries.push_back(std::move(entry));
        return stop_after == 0 || r.entries.size() < stop_after;
      },
      r.error);
  r.title = ToUtf8(title);
  return r;
}

std::vector<std::string> Utf8(const std::vector<std::u16string>& texts) {
  std::vector<std::string> out;
  for (const std::u16string& text : texts) out.push_back(ToUtf8(text));
  return out;
}

// Lines beginning with `start`, which may run on over the line's end.
std::size_t CountLinesStartingWith(const std::string& bytes, std::string_view start) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes.compare(at, start.size(), start) == 0) ++count;
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return count;
}

// Every dictionary the modes write reads whole: every <dt> an entry, every <key> and <dd> kept.
TEST(DictionaryReader, ReadsEveryDictionaryTheModesWrite) {
  for (const char* fixture :
       {"di/records.expected.htm", "di/records.all.expected.htm", "di/records.expected_sorted.htm",
        "di/records.all.expected_sorted.htm", "dicsv/cases.expected.htm",
        "mydic/example.expected.htm", "mydic/cases.expected.htm", "price/cases.expected.YAKKAs.htm",
        "samples/MY_DICs.expected.htm"}) {
    SCOPED_TRACE(fixture);
    const std::string bytes = testing::FixtureBytes(fixture);
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r.ok) << ToUtf8(IoErrorMessage(r.error));
    EXPECT_EQ(r.entries.size(), CountLinesStartingWith(bytes, "<dt>"));
    std::size_t keys = 0;
    std::size_t blocks = 0;
    for (const DictionaryEntry& entry : r.entries) {
      keys += entry.keys.size();
      blocks += entry.definitions.size();
    }
    EXPECT_EQ(keys, CountLinesStartingWith(bytes, "<key "));
    // Mode 2 writes a block's lines after an empty <dd></dd>: a block of their own.
    EXPECT_EQ(blocks, CountLinesStartingWith(bytes, "<dd>") +
                          CountLinesStartingWith(bytes, "</dd>\r\n<B>"));
    EXPECT_FALSE(r.title.empty());
  }
}

// In the DI dictionaries a block runs over many lines, joined as they are, and may end at the
// next <dt> without </dd>.
TEST(DictionaryReader, BlocksSpanLinesAndEndAtTheNextHeadword) {
  const ReadResult r = Read(testing::FixtureBytes("di/records.expected.htm"));
  ASSERT_TRUE(r.ok);
  ASSERT_GE(r.entries.size(), 3u);
  EXPECT_EQ(r.title, "ZORVA_DIC");
  EXPECT_EQ(ToUtf8(r.entries[0].headword), "<B>サンプル錠60mg</B>");
  EXPECT_EQ(Utf8(r.entries[0].keys), std::vector<std::string>{"さんぷる"});
  EXPECT_EQ(r.entries[0].line_number, 7);
  ASSERT_EQ(r.entries[0].definitions.size(), 1u);
  EXPECT_TRUE(ToUtf8(r.entries[0].definitions[0]).starts_with("<B>【YJコード】</B>ABC　123 <BR>"));
  EXPECT_TRUE(ToUtf8(r.entries[0].definitions[0]).ends_with("なし <BR>"));
  EXPECT_EQ(ToUtf8(r.entries[1].headword), "<B>キャンディ錠50mg</B>");
  EXPECT_EQ(
      Utf8(r.entries[1].definitions),
      std::vector<std::string>{"<B>【YJコード】</B>A\\BCDEFGH <BR><B>【貯法】</B>室温保存 <BR>"});
  EXPECT_EQ(ToUtf8(r.entries[2].headword), "<B>キャンディ錠100mg</B>");
  EXPECT_EQ(Utf8(r.entries[2].definitions), std::vector<std::string>{"<B>【識別】</B> <BR>"});
}

// Mode 2 writes an empty block and then the block's lines and a second </dd>.
TEST(DictionaryReader, LinesAfterAClosedBlockAreABlockOfTheirOwn) {
  const ReadResult r =
      Read(testing::Cp932Lines({"<HTML>", "<dl>", "<dt>a</dt>", "<dd>", "</dd>", "<B>【識別】</B>",
                                " <BR>", "</dd>", "<dt>b</dt>", "</dl>"}));
  ASSERT_TRUE(r.ok) << ToUtf8(IoErrorMessage(r.error));
  ASSERT_EQ(r.entries.size(), 2u);
  EXPECT_EQ(Utf8(r.entries[0].definitions), (std::vector<std::string>{"", "<B>【識別】</B> <BR>"}));
  EXPECT_TRUE(r.entries[1].definitions.empty());
}

// The same form written by hand: tags in capitals, indented, a block on one line, a headword
// without </dt>, an empty key, blank lines, text that looks like markup.
TEST(DictionaryReader, ReadsTheFormWrittenByHand) {
  const ReadResult r = Read(testing::Cp932Lines(
      {"<html>", "<head><title>手書き</title></head>", "<body>", "", "<DL>",
       "  <DT>Ccr<30mL/min</DT>", "  <KEY TYPE=\"かな\">くれあちにん</KEY>",
       "  <key type=\"かな\"></key>", "  <DD>減量<BR>注意</DD>", "", "<dt>二つ目", "<dd>",
       "  一行目 ", "", "</dd>", "<dd>終わりなし", "</dl>", "</body>"}));
  ASSERT_TRUE(r.ok) << ToUtf8(IoErrorMessage(r.error));
  EXPECT_EQ(r.title, "手書き");
  ASSERT_EQ(r.entries.size(), 2u);
  EXPECT_EQ(ToUtf8(r.entries[0].headword), "Ccr<30mL/min");
  EXPECT_EQ(Utf8(r.entries[0].keys), (std::vector<std::string>{"くれあちにん", ""}));
  EXPECT_EQ(Utf8(r.entries[0].definitions), std::vector<std::string>{"減量<BR>注意"});
  EXPECT_EQ(ToUtf8(r.entries[1].headword), "二つ目");
  EXPECT_EQ(r.entries[1].line_number, 11);
  EXPECT_EQ(Utf8(r.entries[1].definitions), (std::vector<std::string>{"  一行目 ", "終わりなし"}));
}

// What cannot be read is refused with the file, the line and what is wrong there.
TEST(DictionaryReader, RefusesWhatIsNotADictionaryNamingTheLine) {
  struct Case {
    std::vector<std::string> lines;
    std::int64_t line;
    std::string what;
  };
  const Case cases[] = {
      {{"\"key\",\"text\""}, 1, "先頭が <HTML> ではありません"},
      {{}, 0, "中身がありません"},
      {{"<HTML>", "<BODY>"}, 2, "<dl> がないまま終わっています"},
      {{"<HTML>", "<dl>", "<key type=\"かな\">あ</key>"}, 3, "<dt> の前に <key> があります"},
      {{"<HTML>", "<dl>", "<dd>", "x", "</dd>"}, 3, "<dt> の前に <dd> があります"},
      {{"<HTML>", "<dl>", "text"}, 3, "<dt> の前に文字の行があります"},
      {{"<HTML>", "<dl>", "<dt>a</dt>", "<dd>", "x"}, 5, "</dl> がないまま終わっています"},
  };
  for (const Case& c : cases) {
    const ReadResult r = Read(testing::Cp932Lines(c.lines));
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(static_cast<int>(r.error.kind), static_cast<int>(IoError::Kind::kFormat));
    EXPECT_EQ(r.error.line, c.line);
    const std::string message = ToUtf8(IoErrorMessage(r.error));
    EXPECT_NE(message.find("dic.htm"), std::string::npos) << message;
    EXPECT_NE(message.find(c.what), std::string::npos) << message;
    if (c.line > 0) {
      EXPECT_NE(message.find(" " + std::to_string(c.line) + " 行目"), std::string::npos) << message;
    }
  }
}

TEST(DictionaryReader, ReadErrorsAreTheLineReaders) {
  const ReadResult r = Read("<HTML>\r\n<dl>\r\n<dt>\x81\x20</dt>\r\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(static_cast<int>(r.error.kind), static_cast<int>(IoError::Kind::kDecode))
      << ToUtf8(IoErrorMessage(r.error));
  EXPECT_EQ(r.error.line, 3);
}

TEST(DictionaryReader, StopsWhenTheSinkSaysSo) {
  const ReadResult r = Read(testing::FixtureBytes("mydic/cases.expected.htm"), 1);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(static_cast<int>(r.error.kind), static_cast<int>(IoError::Kind::kRead));  // untouched
}

TEST(DictionaryReader, OnlyBoldAndBreakAreMarkup) {
  using Kind = MarkupPiece::Kind;
  struct Case {
    std::u16string_view text;
    std::vector<std::pair<Kind, std::u16string_view>> pieces;
  };
  const Case cases[] = {
      {u"Ccr<30mL/min", {{Kind::kText, u"Ccr<30mL/min"}}},
      {u"<B>【警告】<BR></B>注意",
       {{Kind::kBoldOn, u""},
        {Kind::kText, u"【警告】"},
        {Kind::kNewLine, u""},
        {Kind::kBoldOff, u""},
        {Kind::kText, u"注意"}}},
      // Only the upper-case tags the program writes: a hand-written <b> is shown as written.
      {u"a<br>b<b>c</b>", {{Kind::kText, u"a<br>b<b>c</b>"}}},
      {u"<BOLD><BR <I>x</I>&amp;<", {{Kind::kText, u"<BOLD><BR <I>x</I>&amp;<"}}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    const std::vector<MarkupPiece> pieces = SplitMarkup(c.text);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].kind, c.pieces[i].first);
      EXPECT_EQ(pieces[i].text, c.pieces[i].second);
    }
  }
}

}  // namespace
}  // namespace sorubex
