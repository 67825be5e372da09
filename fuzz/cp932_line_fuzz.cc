// The CP932 codec, the line reader (with buffers of one byte up) and the line writer over
// arbitrary bytes, each checked against a plain reference.
//
// Input: the first byte picks the reader's buffer size; the rest is the file.

#include <optional>

#include "fuzz_support.h"
#include "text/cp932.h"
#include "text/line_reader.h"
#include "text/line_writer.h"
#include "text/utf.h"

namespace sorubex::fuzz {
namespace {

// Gives the text that a round trip through CP932 should return: the encoder accepts these kana but
// writes others in their place, so ヷ comes back as the two characters ワ゛. A character not listed
// must come back unchanged, so a new substitution in EncodeCp932 needs its case here.
std::u16string SpelledOut(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'ゔ':
        out += u'ヴ';
        break;
      case u'ゕ':
        out += u'ヵ';
        break;
      case u'ゖ':
        out += u'ヶ';
        break;
      case u'ヷ':
        out += u"ワ゛";
        break;
      case u'ヸ':
        out += u"ヰ゛";
        break;
      case u'ヹ':
        out += u"ヱ゛";
        break;
      case u'ヺ':
        out += u"ヲ゛";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// On success the texts are compared, not the bytes, because CP932 has some characters at more than
// one code. On failure the reported offset must split the input: with bytes 41 81, where the lead
// byte 81 lacks its second byte, an offset of 1 passes, as 41 decodes alone and 81 alone fails at
// 0.
void CheckDecoder(std::string_view bytes) {
  std::u16string text;
  std::size_t bad = 0;
  if (DecodeCp932(bytes, text, bad)) {
    Check(text.size() <= bytes.size(), "more characters than bytes");
    std::string encoded;
    std::size_t bad_index = 0;
    Check(EncodeCp932(text, encoded, bad_index), "a decoded character cannot be encoded");
    std::u16string again;
    Check(DecodeCp932(encoded, again, bad), "encoded text does not decode");
    Check(again == text, "decode(encode(text)) differs from the text");
    return;
  }
  Check(bad < bytes.size(), "bad offset beyond the bytes");
  std::u16string prefix;
  std::size_t unused = 0;
  Check(DecodeCp932(bytes.substr(0, bad), prefix, unused), "the bytes before the bad one fail");
  Check(prefix == text, "a failed decode left other text than that of the good bytes");
  std::u16string rest;
  // Starts at a wrong value so that a decoder that fails without setting the offset is caught.
  std::size_t rest_bad = 99;
  Check(!DecodeCp932(bytes.substr(bad), rest, rest_bad) && rest_bad == 0,
        "the bad byte decodes when it starts the text");
}

// Arbitrary UTF-16 units, two bytes each.
void CheckEncoder(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // High byte first, so 30 42 gives あ; an odd last byte is dropped. Without the unsigned casts a
    // byte of 0x80 or more could turn negative and set the bits above it.
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                  static_cast<unsigned char>(bytes[i + 1]));
  }
  std::string out;
  std::size_t bad = 0;
  if (EncodeCp932(text, out, bad)) {
    std::u16string back;
    std::size_t bad_offset = 0;
    Check(DecodeCp932(out, back, bad_offset), "encoded bytes do not decode");
    Check(back == SpelledOut(text), "decode(encode(text)) is not the text");
    return;
  }
  Check(bad < text.size(), "bad index beyond the text");
  std::string one;
  std::size_t unused = 0;
  Check(!EncodeCp932(text.substr(bad, 1), one, unused), "the reported character encodes");
  std::string prefix;
  Check(EncodeCp932(text.substr(0, bad), prefix, unused), "the characters before it fail");
  Check(out == prefix, "a failed encode left other bytes than those of the good characters");
  // No two-byte character has 3F as its second byte, so a ? in the output has to come from a ? in
  // the text.
  Check(
      out.find('?') == std::string::npos || text.substr(0, bad).find(u'?') != std::u16string::npos,
      "an unencodable character became ?");
}

// What the reader must give: lines, or the failure of one line.
struct Expected {
  std::vector<std::u16string> lines;
  std::vector<std::int64_t> ends;  // bytes read after each line
  // Unset when the whole file should read; the two fields below count only when it is set. `lines`
  // and `ends` then hold just the lines before the failing one.
  std::optional<IoError::Kind> failure;
  std::int64_t failure_line = 0;
  std::int64_t failure_offset = 0;
};

// Works out from the whole file at once what the reader must report piece by piece, stopping at
// the first failure. The order of the tests is part of the expectation: byte order marks, then the
// look of the first line beyond ASCII, then decoding, and the first that applies names the
// failure.
Expected Reference(std::string_view bytes) {
  Expected e;
  bool beyond_ascii_seen = false;
  for (std::string_view line : SplitLines(bytes)) {
    const std::int64_t line_start = line.data() - bytes.data();
    const std::int64_t number = static_cast<std::int64_t>(e.lines.size()) + 1;
    auto fail = [&](IoError::Kind kind, std::int64_t offset) {
      e.failure = kind;
      e.failure_line = number;
      e.failure_offset = offset;
    };
    std::size_t first_high = std::string_view::npos;
    for (std::size_t i = 0; i < line.size() && first_high == std::string_view::npos; ++i) {
      if (static_cast<unsigned char>(line[i]) >= 0x80) first_high = i;
    }
    const std::int64_t high_at =
        line_start +
        (first_high == std::string_view::npos ? 0 : static_cast<std::int64_t>(first_high));
    if (line_start == 0 && line.starts_with("\xEF\xBB\xBF")) {
      fail(IoError::Kind::kUtf8, high_at);
      return e;
    }
    if (line_start == 0 && (line.starts_with("\xFF\xFE") || line.starts_with("\xFE\xFF"))) {
      fail(IoError::Kind::kUtf16, high_at);
      return e;
    }
    // UTF-8 can pass as CP932: あい is E3 81 82 E3 81 84, which also reads as three two-byte
    // characters. So the first line beyond ASCII is tested before it is decoded; later lines are
    // tested only once decoding fails.
    if (!beyond_ascii_seen && first_high != std::string_view::npos) {
      beyond_ascii_seen = true;
      if (LooksLikeUtf8(line)) {
        fail(IoError::Kind::kUtf8, high_at);
        return e;
      }
    }
    std::u16string text;
    std::size_t bad = 0;
    if (!DecodeCp932(line, text, bad)) {
      // A zero byte wins over the UTF-8 test. The offset here is that of the byte that failed, not
      // of the line's first high byte as above.
      fail(line[bad] == '\0'     ? IoError::Kind::kBinary
           : LooksLikeUtf8(line) ? IoError::Kind::kUtf8
                                 : IoError::Kind::kDecode,
           line_start + static_cast<std::int64_t>(bad));
      return e;
    }
    e.lines.push_back(text);
    // Adds the line end, if there is one: for "ab\r\nc" the ends are 4 and 5, as the last line has
    // none to add.
    std::int64_t end = line_start + static_cast<std::int64_t>(line.size());
    if (end < static_cast<std::int64_t>(bytes.size())) {
      end += (bytes[end] == '\r' && end + 1 < static_cast<std::int64_t>(bytes.size()) &&
              bytes[end + 1] == '\n')
                 ? 2
                 : 1;
    }
    e.ends.push_back(end);
  }
  return e;
}

void CheckReader(MemoryFileSystem& files, const std::filesystem::path& file, std::string_view bytes,
                 std::size_t buffer, const Expected& e) {
  const std::string at = " (buffer of " + std::to_string(buffer) + ")";
  IoError error{};
  auto reader = OpenLineReader(files, file, error, buffer);
  Check(reader != nullptr, "cannot open the file" + at);
  std::u16string line;
  std::size_t n = 0;
  while (!reader->AtEnd()) {
    if (!reader->ReadLine(line)) {
      // The failure has to come right after the last good line, neither earlier nor later.
      Check(e.failure.has_value() && n == e.lines.size(), "a line fails to read" + at);
      Check(reader->error().kind == *e.failure, "another kind of failure" + at);
      Check(reader->error().line == e.failure_line, "the failure names another line" + at);
      Check(reader->error().byte_offset == e.failure_offset, "the failure names another byte" + at);
      Check(!IoErrorMessage(reader->error()).empty(), "no message");
      return;
    }
    Check(n < e.lines.size(), "more lines than in the file" + at);
    Check(line == e.lines[n], "line " + std::to_string(n + 1) + " differs" + at);
    Check(reader->line_number() == static_cast<std::int64_t>(n + 1), "line number" + at);
    Check(reader->bytes_read() == e.ends[n], "bytes read" + at);
    ++n;
  }
  // Also catches a reader that reports the end instead of the expected failure.
  Check(!e.failure && n == e.lines.size(), "the reader ended early" + at);
  Check(reader->bytes_read() == static_cast<std::int64_t>(bytes.size()), "bytes left unread" + at);
}

void CheckWriter(MemoryFileSystem& files, const std::filesystem::path& file,
                 const std::vector<std::u16string>& lines) {
  IoError error{};
  auto writer = CreateLineWriter(files, file, error);
  Check(writer != nullptr, "cannot create the output");
  std::string expected;
  for (const std::u16string& line : lines) {
    writer->WriteLine(line);
    std::size_t bad = 0;
    // The encoder appends, so `expected` grows line by line into the whole file.
    Check(EncodeCp932(line, expected, bad), "a read line cannot be encoded");
    expected += "\r\n";
  }
  Check(writer->Close(), "writing failed");
  Check(BytesOf(files, file) == expected, "the written bytes differ");
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex;
  using namespace sorubex::fuzz;
  if (size == 0) return 0;
  // Gives 1 to 16 bytes, small enough that CR LF pairs and two-byte characters can fall across two
  // refills.
  const std::size_t buffer = 1 + data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  CheckDecoder(bytes);
  CheckEncoder(bytes);

  MemoryFileSystem files;
  files.AddFile("/in.txt", std::string(bytes));
  const Expected expected = Reference(bytes);
  CheckReader(files, "/in.txt", bytes, buffer, expected);
  CheckReader(files, "/in.txt", bytes, LineReader::kDefaultBufferSize, expected);
  CheckWriter(files, "/out.txt", expected.lines);
  Check(files.open_files() == 0, "a file is left open");
  return 0;
}
