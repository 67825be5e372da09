// sorubex_check_order FILE...: whether each CP932 file's lines stand in the order of this
// platform's text comparison, as a sorted file written on this platform must. Prints the first
// line out of order and exits 1.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "run/real_file_system.h"
#include "text/io_error.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace {

bool InOrder(const std::filesystem::path& file) {
  sorubex::RealFileSystem files;
  sorubex::IoError error{};
  std::unique_ptr<sorubex::LineReader> reader = sorubex::OpenLineReader(files, file, error);
  if (!reader) {
    std::fprintf(stderr, "%s\n", sorubex::ToUtf8(sorubex::IoErrorMessage(error)).c_str());
    return false;
  }
  std::u16string previous, line;
  for (bool first = true; !reader->AtEnd(); first = false, previous.swap(line)) {
    if (!reader->ReadLine(line)) {
      std::fprintf(stderr, "%s\n",
                   sorubex::ToUtf8(sorubex::IoErrorMessage(reader->error())).c_str());
      return false;
    }
    if (!first && sorubex::TextCompare(previous, line) > 0) {
      std::fprintf(stderr, "%s: line %lld stands before a line it should follow\n",
                   file.string().c_str(), static_cast<long long>(reader->line_number() - 1));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    if (!InOrder(std::filesystem::path(argv[i]))) status = 1;
  }
  return status;
}
