/*
 * Builds line readers and writers over whichever FileSystem is passed in; when the file does not
 * open, the result is null.
 */
#include "run/file_system.h"

#include <algorithm>

namespace sorubex {

std::unique_ptr<LineReader> OpenLineReader(FileSystem& files, const std::filesystem::path& file,
                                           IoError& error, std::size_t buffer_size) {
  std::unique_ptr<InputFile> input = files.OpenForReading(file, error);
  if (!input) return nullptr;
  // No bigger buffer than the file needs: small files are read often (tests, short lists).
  constexpr std::int64_t kSmallestBuffer = 1 << 12;
  // The size only tunes the buffer: its failure goes into an error of its own, and the reader is
  // still made, with the buffer size asked for.
  IoError size_error{};
  if (const std::optional<std::int64_t> size = files.Size(file, size_error)) {
    // With 65536 asked for, a file of 100 bytes gets 4096 and one of 10000 gets 10001; a request
    // below 4096 stands as it is.
    buffer_size = static_cast<std::size_t>(std::min<std::int64_t>(
        static_cast<std::int64_t>(buffer_size), std::max(*size + 1, kSmallestBuffer)));
  }
  return std::make_unique<LineReader>(file, std::move(input), buffer_size);
}

std::unique_ptr<LineWriter> CreateLineWriter(FileSystem& files, const std::filesystem::path& file,
                                             IoError& error) {
  std::unique_ptr<OutputFile> output = files.CreateForWriting(file, error);
  if (!output) return nullptr;
  return std::make_unique<LineWriter>(file, std::move(output));
}

// An empty file also gives 0, so callers cannot tell it from a failure.
std::int64_t FileSize(FileSystem& files, const std::filesystem::path& file) {
  IoError error{};
  return files.Size(file, error).value_or(0);
}

}  // namespace sorubex
