#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "test_support.h"
#include "text/cp932.h"
#include "text/line_reader.h"
#include "text/line_writer.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// An open file over bytes in memory; reads fail with `error_number` once `fail_at` is reached,
// and then tell `failure` as their message (as a member of an archive does).
class BytesInput final : public InputFile {
 public:
  explicit BytesInput(std::string bytes, std::size_t fail_at = std::string::npos,
                      int error_number = 0, std::u16string failure = {})
      : bytes_(std::move(bytes)),
        fail_at_(std::min(fail_at, bytes_.size())),
        error_(error_number),
        failure_(std::move(failure)) {}
  std::size_t Read(char* buffer, std::size_t size, int& error_number) override {
    const std::size_t n = std::min(size, fail_at_ - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    if (n < size && pos_ == fail_at_ && error_ != 0) {
      error_number = error_;
      failed_ = true;
    }
    return n;
  }
  std::u16string FailureMessage() const override { return failed_ ? failure_ : u""; }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
  std::size_t fail_at_;
  int error_;
  std::u16string failure_;
  bool failed_ = false;
};

// An open file whose bytes go to `out`; the `fail_from`th write and every later one fail with
// ENOSPC, and so does Close when `close_fails`.
class BytesOutput final : public OutputFile {
 public:
  explicit BytesOutput(std::string& out, int fail_from = 0, bool close_fails = false)
      : out_(out), fail_from_(fail_from), close_fails_(close_fails) {}
  std::size_t Write(const char* data, std::size_t size, int& error_number) override {
    if (fail_from_ > 0 && ++writes_ >= fail_from_) {
      error_number = ENOSPC;
      return 0;
    }
    out_.append(data, size);
    return size;
  }
  std::size_t RewriteStart(const char*, std::size_t, int& error_number) override {
    error_number = ENOTSUP;  // line files are written from start to end
    return 0;
  }
  int Close() override { return close_fails_ ? ENOSPC : 0; }

 private:
  std::string& out_;
  int fail_from_;
  int writes_ = 0;
  bool close_fails_;
};

std::unique_ptr<LineReader> Reader(std::string bytes,
                                   std::size_t buffer = LineReader::kDefaultBufferSize) {
  return std::make_unique<LineReader>("in.txt", std::make_unique<BytesInput>(std::move(bytes)),
                                      buffer);
}

std::unique_ptr<LineWriter> Writer(std::string& out) {
  return std::make_unique<LineWriter>("out.htm", std::make_unique<BytesOutput>(out));
}

std::vector<std::string> ReadAll(LineReader& reader) {
  std::vector<std::string> lines;
  std::u16string line;
  while (!reader.AtEnd()) {
    EXPECT_TRUE(reader.ReadLine(line)) << ToUtf8(IoErrorMessage(reader.error()));
    lines.push_back(ToUtf8(line));
  }
  return lines;
}

std::vector<std::string> ReadAll(std::string bytes,
                                 std::size_t buffer = LineReader::kDefaultBufferSize) {
  return ReadAll(*Reader(std::move(bytes), buffer));
}

// Lines of every length up to a few words, each with every kind of end, appended to `bytes`
// and to `lines`.
void AddEveryEndAtEveryLength(std::string& bytes, std::vector<std::string>& lines) {
  for (std::size_t length = 0; length <= 19; ++length) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      lines.push_back(std::string(length, static_cast<char>('a' + length)));
      bytes += lines.back() + end;
    }
  }
}

// Buffers smaller than a line, of the reader's eight-byte step, odd, and the usual one.
constexpr std::size_t kBufferSizes[] = {5, 8, 13, 64, LineReader::kDefaultBufferSize};

TEST(LineReader, EveryKindOfLineEnd) {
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
    EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.bytes;
  }
}

TEST(LineReader, LinesLongerThanTheBufferAndCrLfAcrossIt) {
  const std::size_t buffer = LineReader::kDefaultBufferSize;
  std::string first(buffer - 1, 'x');  // its CR is the buffer's last byte, LF the next one's first
  std::string second(3 * buffer, 'y');
  std::vector<std::string> lines = ReadAll(first + "\r\n" + second + "\r\nz");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], second);
  EXPECT_EQ(lines[2], "z");
}

TEST(LineReader, CountsLinesAndBytes) {
  auto reader = Reader("ab\r\ncd\ne");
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
  auto reader = Reader("ok\r\nab\x85\x40\r\n");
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
std::optional<IoError> FirstReadError(std::string bytes) {
  auto reader = Reader(std::move(bytes));
  std::u16string line;
  while (!reader->AtEnd()) {
    if (!reader->ReadLine(line)) return reader->error();
  }
  return std::nullopt;
}

TEST(LineReader, TextInAnotherEncodingIsRefusedAndNamed) {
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
    std::optional<IoError> error = FirstReadError(c.bytes);
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->kind, c.kind) << c.what;
    const std::string message = ToUtf8(IoErrorMessage(*error));
    EXPECT_NE(message.find("in.txt"), std::string::npos) << message;
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
  }
  // Only the first line beyond ASCII decides; Shift_JIS before it or after it reads as usual,
  // even "燿ア", which is also well-formed UTF-8 (E0 A0 83 41).
  EXPECT_FALSE(FirstReadError("abc\r\n" + sjis + "\r\n" + testing::Cp932("燿ア") + "\r\n"));
  // Half-width kana can pass for two-byte UTF-8 ("ﾃｽ" is C3 BD, "ﾞ。" DE 81 42); they are
  // Shift_JIS all the same.
  EXPECT_FALSE(FirstReadError(testing::Cp932("\"ﾃｽ\",\"ﾞ。\"\r\n")));
}

TEST(LineReader, AnyBufferSizeReadsTheSameLines) {
  const std::string bytes = "ab\r\n\r\rc\n\nd\r" + testing::Cp932("アスピリン") + "\r\ne";
  const std::vector<std::string> expected = {"ab", "", "", "c", "", "d", "アスピリン", "e"};
  for (std::size_t size = 1; size <= 8; ++size) {
    auto reader = Reader(bytes, size);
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

// Lines of every length up to a few words, each with every kind of end, at every offset from a
// buffer's start: the line end is found wherever it falls in the reader's eight-byte steps.
TEST(LineReader, LineEndsAtEveryOffset) {
  std::string bytes;
  std::vector<std::string> expected;
  AddEveryEndAtEveryLength(bytes, expected);
  for (std::size_t size : kBufferSizes) {
    EXPECT_EQ(ReadAll(bytes, size), expected) << "buffer of " << size;
  }
}

// Once a line beyond ASCII has shown the file to be CP932, lines are decoded where they lie in
// the buffer: every line end at every offset, a line end across two buffers, the count of bytes
// and a bad byte's place come out as before.
TEST(LineReader, LinesAfterTheEncodingIsKnownReadTheSame) {
  const std::string first = testing::Cp932("錠剤");
  std::string bytes = first + "\r\n";
  std::vector<std::string> expected = {"錠剤"};
  AddEveryEndAtEveryLength(bytes, expected);
  for (std::size_t size : kBufferSizes) {
    auto reader = Reader(bytes, size);
    EXPECT_EQ(ReadAll(*reader), expected) << "buffer of " << size;
    EXPECT_EQ(reader->bytes_read(), static_cast<std::int64_t>(bytes.size())) << size;
    EXPECT_EQ(reader->line_number(), static_cast<std::int64_t>(expected.size())) << size;
  }

  auto reader = Reader(first + "\r\nok\r\nab\x85\x40\r\n");
  std::u16string line;
  ASSERT_TRUE(reader->ReadLine(line));
  ASSERT_TRUE(reader->ReadLine(line));
  ASSERT_FALSE(reader->ReadLine(line));
  EXPECT_EQ(reader->error().kind, IoError::Kind::kDecode);
  EXPECT_EQ(reader->error().line, 3);
  EXPECT_EQ(reader->error().byte_offset, static_cast<std::int64_t>(first.size() + 2 + 4 + 2));
}

// A read that fails is reported on the line it stops, after the lines before it, and never
// taken for the end of the file.
TEST(LineReader, ReadFailureIsReportedWhereItStops) {
  const std::string bytes = "one\r\ntwo\r\nthree\r\n";
  for (std::size_t buffer : {std::size_t{1}, std::size_t{4}, LineReader::kDefaultBufferSize}) {
    LineReader reader("in.txt", std::make_unique<BytesInput>(bytes, 7, EIO), buffer);
    std::u16string line;
    ASSERT_TRUE(reader.ReadLine(line)) << buffer;
    EXPECT_EQ(line, u"one");
    EXPECT_FALSE(reader.AtEnd()) << buffer;
    EXPECT_FALSE(reader.ReadLine(line)) << buffer;
    EXPECT_EQ(reader.error().kind, IoError::Kind::kRead);
    EXPECT_EQ(reader.error().line, 2);
    EXPECT_EQ(reader.error().error_number, EIO);
    const std::string message = ToUtf8(IoErrorMessage(reader.error()));
    EXPECT_NE(message.find("in.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("2 行目"), std::string::npos) << message;
  }
}

// A file that tells its own failure (a member of an archive) has its words reported whole, at
// the same place.
TEST(LineReader, ReadFailureToldByTheFileIsReportedInItsWords) {
  const std::u16string told = u"圧縮ファイル「y.zip」の中の「y.csv」のデータが途中で切れています。";
  LineReader reader("y.zip/y.csv", std::make_unique<BytesInput>("one\r\ntwo", 7, EIO, told), 4);
  std::u16string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, u"one");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(reader.error().kind, IoError::Kind::kArchive);
  EXPECT_EQ(reader.error().line, 2);
  EXPECT_EQ(IoErrorMessage(reader.error()), told);
}

TEST(LineWriter, WritesCp932WithCrLf) {
  std::string out;
  auto writer = Writer(out);
  writer->WriteLine(u"<dt>アスピリン</dt>");
  writer->WriteLine(u"");
  ASSERT_TRUE(writer->Close());
  EXPECT_EQ(out, testing::Cp932Lines({"<dt>アスピリン</dt>", ""}));
}

TEST(LineWriter, UnencodableCharacterStopsTheFileAndNamesIt) {
  std::string out;
  auto writer = Writer(out);
  writer->WriteLine(u"one");
  writer->WriteLine(u"café");
  writer->WriteLine(u"three");
  EXPECT_FALSE(writer->ok());
  EXPECT_FALSE(writer->Close());
  EXPECT_EQ(writer->error().kind, IoError::Kind::kEncode);
  EXPECT_EQ(writer->error().line, 2);
  EXPECT_EQ(out, "one\r\n");
  EXPECT_NE(ToUtf8(IoErrorMessage(writer->error())).find("out.htm"), std::string::npos);
}

// Lines of every length, one far longer than the writer's buffer, written whole or in pieces,
// with kana that take four bytes, across many flushes.
TEST(LineWriter, LinesOfAnyLengthAndPiecesAcrossFlushes) {
  std::string out;
  auto writer = Writer(out);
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
  EXPECT_EQ(out, expected);
}

TEST(LineWriter, UnencodablePieceDropsItsWholeLine) {
  std::string out;
  auto writer = Writer(out);
  writer->WriteLine({u"<dt>", u"ヷ", u"</dt>"});
  writer->WriteLine({u"<dt>", u"caf", u"é", u"</dt>"});
  EXPECT_FALSE(writer->Close());
  EXPECT_EQ(writer->error().line, 2);
  EXPECT_EQ(writer->error().character, u'é');
  EXPECT_EQ(out, "<dt>\x83\x8F\x81\x4A</dt>\r\n");
}

// A line far longer than the buffer goes out in parts, so it is checked whole first: one that
// cannot be encoded, even in its last character, leaves nothing of itself behind.
TEST(LineWriter, LongLineThatCannotBeEncodedLeavesNothingOfItself) {
  std::string out;
  auto writer = Writer(out);
  const std::u16string long_line(1'000'000, u'ｶ');
  writer->WriteLine({u"ok", long_line});
  writer->WriteEncodedLine({std::string(1'000'000, 'a'), "b"});
  writer->WriteLine({long_line, u"é"});
  writer->WriteLine(u"after");
  EXPECT_FALSE(writer->Close());
  EXPECT_EQ(writer->error().line, 3);
  EXPECT_EQ(writer->error().character, u'é');
  EXPECT_EQ(out,
            "ok" + std::string(1'000'000, '\xB6') + "\r\n" + std::string(1'000'000, 'a') + "b\r\n");
}

TEST(LineWriter, EncodedPiecesGoAsTheyAreAndCountAsLines) {
  std::string out;
  auto writer = Writer(out);
  writer->WriteEncodedLine({"<dt>", "\x83\x8F\x81\x4A", "", std::string_view(), "</dt>"});
  writer->WriteEncodedLine({});
  writer->WriteLine(u"é");
  EXPECT_FALSE(writer->Close());
  EXPECT_EQ(writer->error().line, 3);
  EXPECT_EQ(out, "<dt>\x83\x8F\x81\x4A</dt>\r\n\r\n");
}

// Encoded lines of every length up to past the buffer, over many flushes: each goes out once,
// whole and in order, wherever the buffer fills.
TEST(LineWriter, EncodedLinesAcrossFlushesGoOutWholeAndInOrder) {
  std::string out, expected;
  auto writer = Writer(out);
  for (std::size_t size = 0; size < 200'000; size = size * 3 / 2 + 1) {
    const std::string body(size, static_cast<char>('a' + size % 26));
    writer->WriteEncodedLine({"<", body, ">"});
    expected += "<" + body + ">\r\n";
  }
  EXPECT_TRUE(writer->Close());
  EXPECT_EQ(out, expected);
}

// A write that fails (a full disk) is reported, the latest by Close, whether it fails on a flush
// during the run, on the last flush in Close or in closing the file; nothing written after it
// counts.
TEST(LineWriter, WriteFailureIsReportedAtTheLatestOnClose) {
  struct {
    const char* what;
    int fail_from;
    bool close_fails;
    bool failed_before_close;
  } cases[] = {
      {"a flush during the run", 1, false, true},
      {"the flush in Close", 2, false, false},
      {"closing the file", 0, true, false},
  };
  for (const auto& c : cases) {
    std::string out;
    LineWriter writer("out.htm", std::make_unique<BytesOutput>(out, c.fail_from, c.close_fails));
    writer.WriteLine(std::u16string(100000, u'x'));  // more than one flush holds
    writer.WriteLine(u"x");
    EXPECT_EQ(writer.ok(), !c.failed_before_close) << c.what;
    EXPECT_FALSE(writer.Close()) << c.what;
    EXPECT_EQ(writer.error().kind, IoError::Kind::kWrite) << c.what;
    EXPECT_EQ(writer.error().error_number, ENOSPC) << c.what;
    const std::string message = ToUtf8(IoErrorMessage(writer.error()));
    EXPECT_NE(message.find("out.htm"), std::string::npos) << message;
    EXPECT_NE(message.find("ディスクの空き"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace sorubex
