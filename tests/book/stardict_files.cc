/*
 * Reads StarDict files back for the tests and asks the sdcv program for words. The index and
 * synonym readers share one record parser and report a file that is cut short. Lookups run sdcv
 * through the shell on a scratch copy of the dictionary and turn its JSON into one list of answers
 * per word, in the order asked.
 */
#include "book/stardict_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include "test_support.h"

namespace sorubex::testing {

namespace {

// The first byte weighs most: 00 00 01 02 gives 258. The caller must have checked that four bytes
// are there.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A NUL-terminated word and the `numbers` 32-bit numbers after it, from `at` on.
bool ReadRecord(const std::string& bytes, std::size_t& at, std::string& word,
                std::vector<std::uint32_t>& numbers, std::size_t count) {
  // For "ab", its NUL and two numbers starting at 0, end is 2 and the next record starts at 2 + 1
  // + 8 = 11. When the record is incomplete nothing is changed, so `at` still marks its start for
  // the caller's message.
  const std::size_t end = bytes.find('\0', at);
  if (end == std::string::npos || end + 1 + 4 * count > bytes.size()) return false;
  word = bytes.substr(at, end - at);
  numbers.clear();
  for (std::size_t i = 0; i < count; ++i) numbers.push_back(BigEndian32(bytes, end + 1 + 4 * i));
  at = end + 1 + 4 * count;
  return true;
}

// A JSON string from `at` (its opening quote) on, as sdcv escapes it.
std::string JsonString(const std::string& json, std::size_t& at) {
  std::string text;
  // The first ++at steps over the opening quote. A quote after a backslash does not end the
  // string, because the escape branch consumes both characters.
  for (++at; at < json.size() && json[at] != '"'; ++at) {
    if (json[at] != '\\') {
      text.push_back(json[at]);
      continue;
    }
    const char escaped = json[++at];
    switch (escaped) {
      case 'n':
        text.push_back('\n');
        break;
      case 'r':
        text.push_back('\r');
        break;
      case 't':
        text.push_back('\t');
        break;
      case 'u':
        text.push_back(static_cast<char>(std::stoi(json.substr(at + 1, 4), nullptr, 16)));
        at += 4;
        break;
      default:
        text.push_back(escaped);
    }
  }
  ++at;
  return text;
}

// sdcv prints one JSON array per word: [{"dict": ..., "word": ..., "definition": ...}, ...].
std::vector<std::vector<Answer>> ParseAnswers(const std::string& json) {
  std::vector<std::vector<Answer>> answers;
  std::string key;
  // '[' opens the list of a word and '{' an answer in it, so a word without hits still has its
  // empty list. Brackets inside strings are not seen here, because JsonString consumes the string
  // whole.
  for (std::size_t at = 0; at < json.size();) {
    const char c = json[at];
    if (c == '[') {
      answers.emplace_back();
      ++at;
    } else if (c == '{') {
      answers.back().emplace_back();
      ++at;
    } else if (c == '"') {
      const std::string text = JsonString(json, at);
      while (at < json.size() && (json[at] == ' ' || json[at] == '\n')) ++at;
      // A string followed by a colon is a key and is remembered; any other string is the value of
      // the last key. Values of other keys, such as "dict", are dropped.
      if (at < json.size() && json[at] == ':') {
        key = text;
        ++at;
      } else if (key == "word") {
        answers.back().back().word = text;
      } else if (key == "definition") {
        answers.back().back().definition = text;
      }
    } else {
      ++at;
    }
  }
  return answers;
}

// An empty result means the program is not on this machine, which lets a test skip itself.
std::string Found(const char* program) {
  const std::string path = program;
  return std::filesystem::exists(path) ? path : std::string();
}

}  // namespace

// Compares with only A to Z folded to lower case; bytes of other characters count as they are,
// unsigned. A word sorts before a longer one that begins with it: "ab" before "abc".
int StarDictCompare(std::string_view a, std::string_view b) {
  auto lower = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : static_cast<int>(byte);
  };
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return lower(a[i]) - lower(b[i]);
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Words that differ only in case are ordered by their bytes, "Abc" before "abc", so 0 means
  // identical words.
  return a.compare(b);
}

std::vector<IndexRecord> ReadIndex(const std::filesystem::path& file) {
  const std::string bytes = ReadBytes(file);
  std::vector<IndexRecord> records;
  std::vector<std::uint32_t> numbers;
  std::string word;
  for (std::size_t at = 0; at < bytes.size();) {
    // Two numbers follow each word of a StarDict index: the article's offset and its size.
    if (!ReadRecord(bytes, at, word, numbers, 2)) {
      ADD_FAILURE() << file << " is cut short at byte " << at;
      // `at` has not moved, so going on would read the same broken record forever.
      break;
    }
    records.push_back({word, numbers[0], numbers[1]});
  }
  return records;
}

std::vector<SynonymRecord> ReadSynonyms(const std::filesystem::path& file) {
  const std::string bytes = ReadBytes(file);
  std::vector<SynonymRecord> records;
  std::vector<std::uint32_t> numbers;
  std::string word;
  for (std::size_t at = 0; at < bytes.size();) {
    // A synonym has one number after it, the place of its word in the index.
    if (!ReadRecord(bytes, at, word, numbers, 1)) {
      ADD_FAILURE() << file << " is cut short at byte " << at;
      break;
    }
    records.push_back({word, numbers[0]});
  }
  return records;
}

std::optional<std::string> Gunzip(const std::string& bytes) {
  z_stream z{};
  // Adding 16 makes zlib accept a gzip header and check the trailer's checksum and length.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  std::string text;
  std::string buffer(1 << 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  int result = Z_OK;
  // Each round yields up to 65536 bytes. Input that stops early makes inflate return an error
  // code, which ends the loop as well.
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer.data());
    z.avail_out = static_cast<uInt>(buffer.size());
    result = inflate(&z, Z_NO_FLUSH);
    text.append(buffer.data(), buffer.size() - z.avail_out);
  }
  // Bytes left after the end of the stream count as a failure too, so the input must be exactly
  // one gzip member.
  const bool whole = result == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  return text;
}

std::string SdcvProgram() { return Found(SORUBEX_SDCV); }
std::string DictzipProgram() { return Found(SORUBEX_DICTZIP); }

std::string ShellQuoted(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "'";
}

ShellResult RunShell(const std::string& command) {
  ScratchFolder dir;
  const std::filesystem::path output = dir / "output";
  const std::string line = "LC_ALL=C.UTF-8 " + command + " >" + ShellQuoted(output.string());
  ShellResult result;
  result.status = std::system(line.c_str());
  // The output must be read before this function returns, when the scratch folder goes out of
  // scope.
  result.output = ReadBytes(output);
  return result;
}

std::vector<std::vector<Answer>> LookUp(const std::filesystem::path& folder,
                                        const std::vector<std::string>& words) {
  ScratchFolder copy;
  const std::filesystem::path dictionaries = copy.path() / "dictionaries";
  // sdcv works on a copy and with a scratch HOME, so files it writes there stay out of the tested
  // folder, and the user's own settings do not affect the result.
  std::filesystem::copy(folder, dictionaries, std::filesystem::copy_options::recursive);
  const std::string program = "HOME=" + ShellQuoted(copy.path().string()) + " " + SdcvProgram() +
                              " -n -x -e -j -0 -1 -2 " + ShellQuoted(dictionaries.string());
  // Words in batches, to stay within the length of a command line.
  constexpr std::size_t kBatch = 500;
  std::vector<std::vector<Answer>> answers;
  for (std::size_t from = 0; from < words.size(); from += kBatch) {
    std::string command = program;
    // 1200 words run as batches of 500, 500 and 200.
    const std::size_t to = std::min(words.size(), from + kBatch);
    for (std::size_t i = from; i < to; ++i) command += " " + ShellQuoted(words[i]);
    const ShellResult result = RunShell(command);
    EXPECT_EQ(result.status, 0) << command.substr(0, 300);
    std::vector<std::vector<Answer>> batch = ParseAnswers(result.output);
    EXPECT_EQ(batch.size(), to - from) << result.output.substr(0, 300);
    // Pads or cuts a batch of the wrong size, so that answers[i] still belongs to words[i] in the
    // batches after it.
    batch.resize(to - from);
    answers.insert(answers.end(), batch.begin(), batch.end());
  }
  // sdcv begins each field of an article on a line of its own.
  for (std::vector<Answer>& answer : answers) {
    for (Answer& a : answer) {
      // Only the first newline goes; any further ones belong to the article.
      if (a.definition.starts_with('\n')) a.definition.erase(0, 1);
    }
  }
  return answers;
}

}  // namespace sorubex::testing
