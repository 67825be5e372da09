/*
 * Gives tests real files to work on and turns readable UTF-8 text into the CP932 bytes they
 * compare with. Scratch folders live as long as their object, so a path taken from one must not be
 * used after it. Expected content is built from lines or from a fixture and passes through the
 * same CP932 encoder, while the reading and writing helpers work in binary so that line ends stay
 * as they are.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#include "run/real_file_system.h"
#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex::testing {

FileSystem& Disk() {
  static RealFileSystem disk;  // holds no state
  return disk;
}

std::filesystem::path Utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

ScratchFolder::ScratchFolder() {
  // The counter keeps folders of one process apart even if the random number repeats; the random
  // number keeps apart test processes running at the same time.
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("sorubex-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error code overloads keep the destructor from throwing when the folder is already gone or
  // cannot be removed.
  std::error_code ec;
  // A test may have taken rights away from the folder; without them back, its entries could not be
  // deleted.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void CreateSecondName(const std::filesystem::path& file, const std::filesystem::path& name) {
  std::error_code ec;
  std::filesystem::create_symlink(file, name, ec);
  // This call has no error code, so it throws if neither kind of link can be made.
  if (ec) std::filesystem::create_hard_link(file, name);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives an empty string here, the same as an empty file.
  s << in.rdbuf();
  return s.str();
}

WrittenFile WriteFile(const std::function<void(LineWriter&)>& write) {
  ScratchFolder dir;
  IoError error{};
  std::unique_ptr<LineWriter> file = CreateLineWriter(Disk(), dir / "entry.htm", error);
  if (!file) {
    ADD_FAILURE() << "entry.htm cannot be created";
    return {{}, error};
  }
  write(*file);
  WrittenFile written;
  // Close comes before the read, so that bytes still held by the writer are in the file, and a
  // failure is taken from the writer only once it has ended.
  if (!file->Close()) written.error = file->error();
  written.bytes = ReadBytes(dir / "entry.htm");
  return written;
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Cp932(std::string_view utf8) {
  std::string out;
  std::size_t bad = 0;
  // The expectation does not stop the test: on failure the bytes encoded before the bad character
  // are returned.
  EXPECT_TRUE(EncodeCp932(FromUtf8(utf8), out, bad)) << "not CP932: " << utf8;
  return out;
}

std::string Utf8FromCp932(std::string_view bytes) {
  std::u16string text;
  std::size_t bad = 0;
  if (!DecodeCp932(bytes, text, bad)) return "<not CP932 at byte " + std::to_string(bad) + ">";
  return ToUtf8(text);
}

std::string Cp932Lines(const std::vector<std::string>& utf8_lines) {
  std::string out;
  for (const std::string& line : utf8_lines) out += Cp932(line) + "\r\n";
  return out;
}

std::filesystem::path TestData(std::string_view relative) {
  return std::filesystem::path(SORUBEX_TEST_DATA) / relative;
}

}  // namespace sorubex::testing

namespace sorubex::testing {
std::string FixtureBytes(std::string_view relative) {
  const std::string utf8 = ReadBytes(TestData(relative));
  // A missing file reads as empty, so this check is what reports it; a fixture must therefore hold
  // at least one byte.
  EXPECT_FALSE(utf8.empty()) << "missing fixture " << relative;
  std::string crlf;
  for (char c : utf8) {
    // Fixtures must have bare LF line ends: "a\n" becomes "a\r\n", but a CR already there would be
    // doubled.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return Cp932(crlf);
}
}  // namespace sorubex::testing

namespace sorubex::testing {
std::vector<std::string> DictionaryHeaderLines(std::string_view title) {
  return {"<HTML>",  "<HEAD>", "  <TITLE>" + std::string(title) + "</TITLE>",
          "</HEAD>", "<BODY>", "<dl>"};
}

std::vector<std::string> DictionaryFooterLines() { return {"</dl>", "</BODY>", "</HTML>"}; }

std::vector<std::string> Concat(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
}  // namespace sorubex::testing
