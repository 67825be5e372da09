// A StarDict dictionary read back for the tests: its .idx and .syn records, its text unpacked,
// and look-ups through sdcv, a reader nobody here wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex::testing {

struct IndexRecord {
  std::string word;
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};
struct SynonymRecord {
  std::string word;
  std::uint32_t index = 0;
};

// Negative, 0 or positive as `a` sorts before, with or after `b` in a reader's binary search:
// ASCII letters without case (g_ascii_strcasecmp), then, where that finds them equal, the
// bytes (strcmp); a shorter word before the longer ones it begins.
int StarDictCompare(std::string_view a, std::string_view b);

// The records of the files; a malformed file is a test failure.
std::vector<IndexRecord> ReadIndex(const std::filesystem::path& file);
std::vector<SynonymRecord> ReadSynonyms(const std::filesystem::path& file);

// The whole text of a .dict.dz, as a gzip reader sees it (zlib); nothing if it does not unpack.
std::optional<std::string> Gunzip(const std::string& bytes);

// One answer of sdcv's JSON output.
struct Answer {
  std::string word;
  std::string definition;
};

// Where the tools are, or empty when this build has none (then the tests that need them skip).
std::string SdcvProgram();
std::string DictzipProgram();

// Runs a command line (UTF-8) with the C.UTF-8 locale; its standard output, and its exit status.
struct ShellResult {
  int status = -1;
  std::string output;
};
ShellResult RunShell(const std::string& command);
// The argument quoted for the shell.
std::string ShellQuoted(const std::string& argument);

// Looks each word up exactly with sdcv in the dictionaries under `folder` (a copy of them is
// made, since sdcv leaves cache files beside the dictionary): the answers for each word.
std::vector<std::vector<Answer>> LookUp(const std::filesystem::path& folder,
                                        const std::vector<std::string>& words);

}  // namespace sorubex::testing
