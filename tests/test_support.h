// Helpers shared by the tests: a scratch folder per test, CP932 files in and out.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/file_system.h"

namespace sorubex::testing {

// The real file seam, for tests that run on the files of a scratch folder.
FileSystem& Disk();

// A path from UTF-8 text, on every platform.
std::filesystem::path Utf8Path(std::string_view utf8);

// A fresh empty folder, removed when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // `name` is UTF-8 (a narrow name would mean the ANSI code page on Windows).
  std::filesystem::path operator/(std::string_view name) const { return path_ / Utf8Path(name); }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);

// A second name for the same file: a symbolic link, or a hard link where the system makes no
// symbolic link (Windows lets only privileged users make them).
void CreateSecondName(const std::filesystem::path& file, const std::filesystem::path& name);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// What `write` puts through a line writer into a file of its own, entry.htm in a scratch folder:
// the bytes as written, up to any failure, and the failure the writer ended in, if any.
struct WrittenFile {
  std::string bytes;
  std::optional<IoError> error;
};
WrittenFile WriteFile(const std::function<void(LineWriter&)>& write);

// UTF-8 source text to CP932 bytes (the test fails on a character CP932 lacks).
std::string Cp932(std::string_view utf8);
// CP932 bytes to UTF-8, for readable failure output.
std::string Utf8FromCp932(std::string_view bytes);

// Lines joined with CR LF after each, encoded in CP932: the exact bytes of a written file.
std::string Cp932Lines(const std::vector<std::string>& utf8_lines);

std::filesystem::path TestData(std::string_view relative);

}  // namespace sorubex::testing

namespace sorubex::testing {
// A readable fixture (UTF-8, LF) as the program sees it: CP932, CR LF.
std::string FixtureBytes(std::string_view relative);
}  // namespace sorubex::testing

namespace sorubex::testing {
// The lines of a dictionary file titled `title` before its first entry, and after its last.
std::vector<std::string> DictionaryHeaderLines(std::string_view title);
std::vector<std::string> DictionaryFooterLines();

// The lists of lines one after another.
std::vector<std::string> Concat(const std::vector<std::vector<std::string>>& parts);
}  // namespace sorubex::testing
