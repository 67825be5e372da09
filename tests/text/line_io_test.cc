#include <gtest/gtest.h>

#include <cerrno>
#include <random>

#include "test_support.h"
#include "text/cp932.h"
#include "text/line_reader.h"
#include "text/line_writer.h"
#include "text/utf.h"

namespace sorubex {
namespace {

using testing::ScratchFolder;
using testing::WriteBytes;

std::vector<std::string> ReadAll(const std::filesystem::path& file) {
  IoError error{};
  auto reader = LineReader::Open(file, error);
  EXPECT_TRUE(reader) << ToUtf8(IoErrorMessage(error));
  std::vector<std::string> lines;
  std::u16string line;
  while (reader && !reader->AtEnd()) {
    EXPECT_TRUE(reader->ReadLine(line)) << ToUtf8(IoErrorMessage(reader->error()));
    lines.push_back(ToUtf8(line));
  }
  return lines;
}

TEST(LineReader, EveryKindOfLineEnd) {
  ScratchFolder dir;
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"\r\n", {""}},
      {"\n\r", {"", ""}},
      {testing::Cp932("アスピリン,錠\r\nｶﾞ"), {"アスピリン,錠", "ｶﾞ"}},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / "in.txt", c.bytes);
    EXPECT_EQ(ReadAll(dir / "in.txt"), c.lines) << c.bytes;
  }
}

TEST(LineReader, LinesLongerThanTheBufferAndCrLfAcrossIt) {
  ScratchFolder dir;
  const std::size_t buffer = 1 << 20;
  std::string first(buffer - 1, 'x');  // its CR is the buffer's last byte, LF the next one's first
  std::string second(3 * buffer, 'y');
  WriteBytes(dir / "in.txt", first + "\r\n" + second + "\r\nz");
  std::vector<std::string> lines = ReadAll(dir / "in.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], second);
  EXPECT_EQ(lines[2], "z");
}

TEST(LineReader, CountsLinesAndBytes) {
  ScratchFolder dir;
  WriteBytes(dir / "in.txt", "ab\r\ncd\ne");
  IoError error{};
  auto reader = LineReader::Open(dir / "in.txt", error);
  ASSERT_TRUE(reader);
  std::u16string line;
  ASSERT_TRUE(reader->ReadLine(line));
  EXPECT_EQ(reader->line_number(), 1);
  EXPECT_EQ(reader->bytes_read(), 4);
  ASSERT_TRUE(reader->ReadLine(line));
  ASSERT_TRUE(reader->ReadLine(line));
  EXPECT_EQ(reader->bytes_read(), 8);
  EXPECT_TRUE(reader->AtEnd());
}

TEST(LineReader, BytesThatAreNotCp932NameLineAndOffset) {
  ScratchFolder dir;
  WriteBytes(dir / "in.txt", "ok\r\nab\x85\x40\r\n");
  IoError error{};
  auto reader = LineReader::Open(dir / "in.txt", error);
  ASSERT_TRUE(reader);
  std::u16string line;
  ASSERT_TRUE(reader->ReadLine(line));
  ASSERT_FALSE(reader->ReadLine(line));
  EXPECT_EQ(reader->error().kind, IoError::Kind::kDecode);
  EXPECT_EQ(reader->error().line, 2);
  EXPECT_EQ(reader->error().byte_offset, 6);
  const std::string message = ToUtf8(IoErrorMessage(reader->error()));
  EXPECT_NE(message.find("in.txt"), std::string::npos) << message;
  EXPECT_NE(message.find("2 行目"), std::string::npos) << message;
  EXPECT_NE(message.find("7 バイト目"), std::string::npos) << message;
}

// The error of the first line that fails to read, or nullopt when every line reads.
std::optional<IoError> FirstReadError(const std::filesystem::path& file) {
  IoError error{};
  auto reader = LineReader::Open(file, error);
  if (!reader) return error;
  std::u16string line;
  while (!reader->AtEnd()) {
    if (!reader->ReadLine(line)) return reader->error();
  }
  return std::nullopt;
}

TEST(LineReader, TextInAnotherEncodingIsRefusedAndNamed) {
  ScratchFolder dir;
  const std::string sjis = testing::Cp932("\"あすぴりん\",\"解熱\"");
  struct Case {
    const char* what;
    std::string bytes;
    IoError::Kind kind;
    const char* said;  // in the message
  } cases[] = {
      {"UTF-8 with BOM",
       "\xEF\xBB\xBF"
       "abc\r\n",
       IoError::Kind::kUtf8, "UTF-8"},
      {"UTF-8", "\"a\",\"b\"\r\n\"\xE3\x81\x82\xE3\x81\x99\",\"x\"\r\n", IoError::Kind::kUtf8,
       "UTF-8"},
      {"UTF-16LE with BOM",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0",
                   8),
       IoError::Kind::kUtf16, "UTF-16"},
      {"UTF-16BE with BOM", std::string("\xFE\xFF\0a\0\r\0\n", 8), IoError::Kind::kUtf16, "UTF-16"},
      {"UTF-16LE", std::string("a\0b\0\r\0\n\0", 8), IoError::Kind::kBinary, "NUL"},
      {"binary",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0",
                   9),
       IoError::Kind::kBinary, "NUL"},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / "in.csv", c.bytes);
    std::optional<IoError> error = FirstReadError(dir / "in.csv");
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->kind, c.kind) << c.what;
    const std::string message = ToUtf8(IoErrorMessage(*error));
    EXPECT_NE(message.find("in.csv"), std::string::npos) << message;
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
  }
  // Only the first line beyond ASCII decides; Shift_JIS before it or after it reads as usual,
  // even "燿ア", which is also well-formed UTF-8 (E0 A0 83 41).
  WriteBytes(dir / "in.csv", "abc\r\n" + sjis + "\r\n" + testing::Cp932("燿ア") + "\r\n");
  EXPECT_FALSE(FirstReadError(dir / "in.csv"));
  // Half-width kana can pass for two-byte UTF-8 ("ﾃｽ" is C3 BD, "ﾞ。" DE 81 42); they are
  // Shift_JIS all the same.
  WriteBytes(dir / "in.csv", testing::Cp932("\"ﾃｽ\",\"ﾞ。\"\r\n"));
  EXPECT_FALSE(FirstReadError(dir / "in.csv"));
}

TEST(LineReader, AnyBufferSizeReadsTheSameLines) {
  ScratchFolder dir;
  const std::string bytes = "ab\r\n\r\rc\n\nd\r" + testing::Cp932("アスピリン") + "\r\ne";
  WriteBytes(dir / "in.txt", bytes);
  const std::vector<std::string> expected = {"ab", "", "", "c", "", "d", "アスピリン", "e"};
  for (std::size_t size = 1; size <= 8; ++size) {
    IoError error{};
    auto reader = LineReader::Open(dir / "in.txt", error, size);
    ASSERT_TRUE(reader);
    std::vector<std::string> lines;
    std::u16string line;
    while (!reader->AtEnd()) {
      ASSERT_TRUE(reader->ReadLine(line)) << size;
      lines.push_back(ToUtf8(line));
    }
    EXPECT_EQ(lines, expected) << "buffer of " << size;
    EXPECT_EQ(reader->bytes_read(), static_cast<std::int64_t>(bytes.size()));
  }
}

TEST(LineReader, MissingFileOrFolderCannotBeOpened) {
  ScratchFolder dir;
  IoError error{};
  EXPECT_FALSE(LineReader::Open(dir / "none.csv", error));
  EXPECT_EQ(error.error_number, ENOENT);
  EXPECT_NE(ToUtf8(IoErrorMessage(error)).find("none.csv"), std::string::npos);
  EXPECT_FALSE(LineReader::Open(dir.path(), error));
  EXPECT_EQ(error.error_number, EISDIR);
}

TEST(LineWriter, WritesCp932WithCrLf) {
  ScratchFolder dir;
  IoError error{};
  auto writer = LineWriter::Create(dir / "out.htm", error);
  ASSERT_TRUE(writer);
  writer->WriteLine(u"<dt>アスピリン</dt>");
  writer->WriteLine(u"");
  ASSERT_TRUE(writer->Close());
  EXPECT_EQ(testing::ReadBytes(dir / "out.htm"), testing::Cp932Lines({"<dt>アスピリン</dt>", ""}));
}

TEST(LineWriter, UnencodableCharacterStopsTheFileAndNamesIt) {
  ScratchFolder dir;
  IoError error{};
  auto writer = LineWriter::Create(dir / "out.htm", error);
  ASSERT_TRUE(writer);
  writer->WriteLine(u"one");
  writer->WriteLine(u"café");
  writer->WriteLine(u"three");
  EXPECT_FALSE(writer->ok());
  EXPECT_FALSE(writer->Close());
  EXPECT_EQ(writer->error().kind, IoError::Kind::kEncode);
  EXPECT_EQ(writer->error().line, 2);
  EXPECT_EQ(testing::ReadBytes(dir / "out.htm"), "one\r\n");
  EXPECT_NE(ToUtf8(IoErrorMessage(writer->error())).find("out.htm"), std::string::npos);
}

// Lines of every length, one far longer than the writer's buffer, written whole or in pieces,
// with kana that take four bytes, across many flushes.
TEST(LineWriter, LinesOfAnyLengthAndPiecesAcrossFlushes) {
  ScratchFolder dir;
  IoError error{};
  auto writer = LineWriter::Create(dir / "out.csv", error);
  ASSERT_TRUE(writer);
  std::mt19937 rng(3);
  const std::u16string alphabet = u"aｶ漢ヷ,\"";
  std::string expected;
  std::size_t bad = 0;
  for (int n = 0; n < 3000; ++n) {
    std::u16string line(n == 1500 ? 200000 : rng() % 300, u' ');
    for (char16_t& c : line) c = alphabet[rng() % alphabet.size()];
    const std::size_t cut = line.empty() ? 0 : rng() % line.size();
    const std::u16string_view view(line);
    if (n % 2 == 0) {
      writer->WriteLine(line);
    } else {
      writer->WriteLine({view.substr(0, cut), u"", view.substr(cut)});
    }
    ASSERT_TRUE(EncodeCp932(line, expected, bad));
    expected += "\r\n";
  }
  ASSERT_TRUE(writer->Close());
  EXPECT_EQ(testing::ReadBytes(dir / "out.csv"), expected);
}

TEST(LineWriter, UnencodablePieceDropsItsWholeLine) {
  ScratchFolder dir;
  IoError error{};
  auto writer = LineWriter::Create(dir / "out.htm", error);
  ASSERT_TRUE(writer);
  writer->WriteLine({u"<dt>", u"ヷ", u"</dt>"});
  writer->WriteLine({u"<dt>", u"caf", u"é", u"</dt>"});
  EXPECT_FALSE(writer->Close());
  EXPECT_EQ(writer->error().line, 2);
  EXPECT_EQ(writer->error().character, u'é');
  EXPECT_EQ(testing::ReadBytes(dir / "out.htm"), "<dt>\x83\x8F\x81\x4A</dt>\r\n");
}

TEST(LineWriter, EncodedPiecesGoAsTheyAreAndCountAsLines) {
  ScratchFolder dir;
  IoError error{};
  auto writer = LineWriter::Create(dir / "out.htm", error);
  ASSERT_TRUE(writer);
  writer->WriteEncodedLine({"<dt>", "\x83\x8F\x81\x4A", "", std::string_view(), "</dt>"});
  writer->WriteEncodedLine({});
  writer->WriteLine(u"é");
  EXPECT_FALSE(writer->Close());
  EXPECT_EQ(writer->error().line, 3);
  EXPECT_EQ(testing::ReadBytes(dir / "out.htm"), "<dt>\x83\x8F\x81\x4A</dt>\r\n\r\n");
}

TEST(LineWriter, DiskFullIsReportedAtTheLatestOnClose) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full (POSIX only)";
  IoError error{};
  auto writer = LineWriter::Create("/dev/full", error);
  ASSERT_TRUE(writer);
  writer->WriteLine(u"x");
  EXPECT_FALSE(writer->Close());
  EXPECT_EQ(writer->error().error_number, ENOSPC);
  EXPECT_NE(ToUtf8(IoErrorMessage(writer->error())).find("ディスクの空き"), std::string::npos);
}

TEST(LineWriter, CannotCreateInAMissingFolderOrOverAFolder) {
  ScratchFolder dir;
  IoError error{};
  EXPECT_FALSE(LineWriter::Create(dir / "no" / "out.htm", error));
  EXPECT_EQ(error.kind, IoError::Kind::kCreate);
  EXPECT_FALSE(LineWriter::Create(dir.path(), error));
  EXPECT_EQ(error.error_number, EISDIR);
}

}  // namespace
}  // namespace sorubex
