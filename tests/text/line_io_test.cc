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
