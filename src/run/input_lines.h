// The input of a run, line by line: the file named, or, when its name ends in .zip, the member
// of that archive that the mode reads, unpacked as it is read and never copied out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "run/file_system.h"
#include "text/io_error.h"
#include "text/line_reader.h"

namespace sorubex {

// Whether the name is that of a zip archive: it ends in .zip, compared as text (any case).
bool IsArchiveName(const std::filesystem::path& file);

// Where a run stands in its input, as the progress bar shows it. For a file the modes count the
// characters of the lines they handled against the file's size in bytes; for a member of an
// archive the bar follows the packed bytes read against the archive's size instead, the file
// the user chose.
class InputProgress {
 public:
  InputProgress() = default;
  explicit InputProgress(std::int64_t file_size) : max_(file_size) {}
  InputProgress(std::int64_t archive_size, std::shared_ptr<const std::uint64_t> packed_read)
      : max_(archive_size), packed_read_(std::move(packed_read)) {}

  // The bar's maximum, for BeginRun and for the bar filled at the end.
  std::int64_t max() const { return max_; }
  // The bar's value once the mode's running total of characters is `characters`.
  std::int64_t Value(std::int64_t characters) const {
    return packed_read_ ? static_cast<std::int64_t>(*packed_read_) : characters;
  }

 private:
  std::int64_t max_ = 0;
  std::shared_ptr<const std::uint64_t> packed_read_;  // archives only
};

// A line reader over the file, or over the member of the archive that ChooseZipMember picks
// with `extension` (".csv", ".txt"); the reader names a member "ARCHIVE/MEMBER" in its messages.
// `progress` is set to go with it. Nothing on failure, and `error` says why: kOpenRead when the
// file cannot be opened, kArchive with the archive reader's message when the archive or its
// member cannot be read.
std::unique_ptr<LineReader> OpenInputLineReader(FileSystem& files,
                                                const std::filesystem::path& file,
                                                std::u16string_view extension,
                                                InputProgress& progress, IoError& error);

}  // namespace sorubex
