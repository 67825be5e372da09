// A member of a zip archive read as the line reader reads a file: whole buffers up to its end,
// a failure told in the archive reader's words, and the packed bytes read so far for the bar.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "archive/zip_member_reader.h"
#include "text/open_file.h"

namespace sorubex {

class ArchiveMemberFile final : public InputFile {
 public:
  // `packed_read` is kept at the member's packed bytes read after every read.
  ArchiveMemberFile(std::unique_ptr<ZipMemberReader> member,
                    std::shared_ptr<std::uint64_t> packed_read);

  // Fills the buffer unless the member ends first. A failure, also a wrong size or CRC-32 found
  // at the end, sets `error_number` and stays: every later read fails alike.
  std::size_t Read(char* buffer, std::size_t size, int& error_number) override;
  std::u16string FailureMessage() const override;

 private:
  std::unique_ptr<ZipMemberReader> member_;
  std::shared_ptr<std::uint64_t> packed_read_;
  bool failed_ = false;
};

}  // namespace sorubex
