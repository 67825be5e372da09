// The file seam: every question a conversion asks of the files it reads and writes, so that a
// run can work on the disk or on files in memory that fail on request
// (testing/memory_file_system.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "archive/byte_source.h"
#include "text/io_error.h"
#include "text/line_reader.h"
#include "text/line_writer.h"
#include "text/open_file.h"

namespace sorubex {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The file opened for reading; on failure nothing, and `error` (kOpenRead) says why.
  virtual std::unique_ptr<InputFile> OpenForReading(const std::filesystem::path& file,
                                                    IoError& error) = 0;
  // The file opened for reading at offsets, as a zip archive is read; on failure nothing, and
  // `error` (kOpenRead) says why.
  virtual std::unique_ptr<ByteSource> OpenForRandomAccess(const std::filesystem::path& file,
                                                          IoError& error) = 0;
  // The file created anew for writing (one of that name is emptied); on failure nothing, and
  // `error` (kCreate) says why. Its Close flushes it through to the disk.
  virtual std::unique_ptr<OutputFile> CreateForWriting(const std::filesystem::path& file,
                                                       IoError& error) = 0;
  // The file's size in bytes; nothing when it cannot be told, and `error` (kOpenRead) says why.
  virtual std::optional<std::int64_t> Size(const std::filesystem::path& file, IoError& error) = 0;
  // Whether both names reach one existing file (a full path, "./", a link): writing the one
  // would destroy the other while it is read.
  virtual bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) = 0;
  virtual bool Exists(const std::filesystem::path& file) = 0;
  virtual bool IsFolder(const std::filesystem::path& file) = 0;
  // `from` put in place of `to` in one step, replacing it and taking on its permissions, and
  // through to the disk; on failure nothing changed, and `error` (kReplace, naming `to`) says why.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      IoError& error) = 0;
  // The file removed; false when it is still there.
  virtual bool Remove(const std::filesystem::path& file) = 0;
};

// A line reader over the file opened for reading, its buffer no larger than the file needs.
std::unique_ptr<LineReader> OpenLineReader(
    FileSystem& files, const std::filesystem::path& file, IoError& error,
    std::size_t buffer_size = LineReader::kDefaultBufferSize);

// A line writer over the file created for writing.
std::unique_ptr<LineWriter> CreateLineWriter(FileSystem& files, const std::filesystem::path& file,
                                             IoError& error);

// The file's size in bytes as the maximum of a run's progress: 0 when it cannot be told.
std::int64_t FileSize(FileSystem& files, const std::filesystem::path& file);

}  // namespace sorubex
