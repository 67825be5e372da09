// Reads one member of a zip archive front to back, unpacking it as it goes: stored or deflated,
// in chunks, with its sizes and CRC-32 checked once its end is reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/byte_source.h"
#include "archive/zip_directory.h"
#include "archive/zip_error.h"

struct z_stream_s;

namespace sorubex {

class ZipMemberReader {
 public:
  // Checks that the member can be read (not encrypted, stored or deflated, a local header that
  // agrees with the directory) and readies it. nullptr with `error` telling why otherwise.
  static std::unique_ptr<ZipMemberReader> Open(std::unique_ptr<ByteSource> source,
                                               const ZipDirectory& directory,
                                               const ZipEntry& member, ZipError& error);
  ~ZipMemberReader();
  ZipMemberReader(const ZipMemberReader&) = delete;
  ZipMemberReader& operator=(const ZipMemberReader&) = delete;

  // Unpacks the next bytes into `buffer`: how many (1 to `size`), 0 once the member has been read
  // whole and found sound. Nothing on a failure, also when the end shows a wrong size or CRC;
  // error() then says why, and every later call fails alike.
  std::optional<std::size_t> Read(char* buffer, std::size_t size);

  const ZipError& error() const { return error_; }
  const std::u16string& member_name() const { return error_.member; }
  std::uint64_t size() const { return size_; }                // unpacked, as recorded
  std::uint64_t packed_size() const { return packed_size_; }  // the maximum of the progress
  // Packed bytes unpacked so far, the progress.
  std::uint64_t packed_bytes_read() const;

 private:
  struct InflateEnd {
    void operator()(z_stream_s* stream) const;
  };
  ZipMemberReader(std::unique_ptr<ByteSource> source, const ZipDirectory& directory,
                  const ZipEntry& member, std::uint64_t data_offset);
  bool Fail(ZipError::Kind kind, int error_number = 0);
  // The next packed bytes from the source into `buffer`; false on a failure.
  bool ReadPacked(char* buffer, std::size_t size, std::size_t& got);
  bool ReadStored(char* buffer, std::size_t size, std::size_t& got);
  bool ReadDeflated(char* buffer, std::size_t size, std::size_t& got);
  // At the end of the data: the sizes, the CRC-32 and the data descriptor.
  bool CheckEnd();
  bool CheckDataDescriptor();

  std::unique_ptr<ByteSource> source_;
  ZipError error_;
  std::uint16_t flags_;
  std::uint32_t crc32_;
  std::uint64_t size_;
  std::uint64_t packed_size_;
  std::uint64_t data_offset_;  // of the packed data in the archive
  std::uint64_t data_end_;     // of the area that the data and its descriptor may take
  std::unique_ptr<z_stream_s, InflateEnd> inflate_;  // deflated members only
  std::vector<char> input_;                          // packed bytes being inflated
  std::uint64_t packed_read_ = 0;                    // taken from the source
  std::uint64_t unpacked_ = 0;
  std::uint32_t unpacked_crc32_ = 0;
  bool at_end_ = false;
  bool failed_ = false;
};

}  // namespace sorubex
