#include "run/archive_member_file.h"

#include <cerrno>

namespace sorubex {

ArchiveMemberFile::ArchiveMemberFile(std::unique_ptr<ZipMemberReader> member,
                                     std::shared_ptr<std::uint64_t> packed_read)
    : member_(std::move(member)), packed_read_(std::move(packed_read)) {}

std::size_t ArchiveMemberFile::Read(char* buffer, std::size_t size, int& error_number) {
  // The reader gives what one inflate step makes; the line reader takes a short read for the end.
  std::size_t filled = 0;
  while (filled < size && !failed_) {
    const std::optional<std::size_t> got = member_->Read(buffer + filled, size - filled);
    if (!got) {
      failed_ = true;
    } else if (*got == 0) {
      break;
    } else {
      filled += *got;
    }
  }
  *packed_read_ = member_->packed_bytes_read();
  if (failed_) {
    const int cause = member_->error().error_number;
    error_number = cause != 0 ? cause : EIO;
  }
  return filled;
}

std::u16string ArchiveMemberFile::FailureMessage() const {
  return failed_ ? ZipErrorMessage(member_->error()) : std::u16string();
}

}  // namespace sorubex
