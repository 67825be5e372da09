// Zip archives for the tests, built field by field so that a test can change one field and show
// what the reader makes of it, and a member read whole the way a run reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/byte_source.h"
#include "archive/zip_error.h"
#include "testing/memory_byte_source.h"

namespace sorubex::testing {

struct TestMember {
  std::string name{};  // the bytes of the name, as stored
  std::string data{};  // unpacked
  std::uint16_t method = 8;
  std::uint16_t flags = 0;
  std::string extra{};        // extra fields of both headers
  bool descriptor = false;    // CRC and sizes in a data descriptor after the data (flag bit 3)
  std::string packed{};       // the packed bytes, when not those of `method` over `data`
  bool packed_given = false;  // `packed` holds them
};

struct ZipOptions {
  bool zip64 = false;  // every size and offset in zip64 fields, zip64 end record and locator
  std::string comment{};
  // Zero bytes in front of the first member: counted in every offset, left out of the bytes
  // (GapSource puts them back), so that offsets beyond 4 GiB cost no memory.
  std::uint64_t gap = 0;
};

struct BuiltZip {
  std::string bytes;
  // Positions in `bytes` of each member's local and central header, the directory and the end
  // record.
  std::vector<std::size_t> local_headers;
  std::vector<std::size_t> central_headers;
  std::size_t directory = 0;
  std::size_t end_record = 0;
};

BuiltZip BuildZip(const std::vector<TestMember>& members, const ZipOptions& options = {});

std::string RawDeflate(std::string_view data);
std::uint32_t Crc32(std::string_view data);

void Put16(std::string& bytes, std::size_t at, std::uint16_t value);
void Put32(std::string& bytes, std::size_t at, std::uint32_t value);
void Put64(std::string& bytes, std::size_t at, std::uint64_t value);

// `gap` zero bytes, then `bytes`.
class GapSource final : public ByteSource {
 public:
  GapSource(std::uint64_t gap, std::string bytes) : gap_(gap), bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return gap_ + bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                     int& error_number) override;

 private:
  std::uint64_t gap_;
  std::string bytes_;
};

// Bytes in memory; a read that takes in the byte at `fail_at` fails with `error_number`.
class FailingSource final : public ByteSource {
 public:
  FailingSource(std::string bytes, std::uint64_t fail_at, int error_number)
      : bytes_(std::move(bytes)), fail_at_(fail_at), error_number_(error_number) {}
  std::uint64_t Size() const override { return bytes_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                     int& error_number) override;

 private:
  MemoryByteSource bytes_;
  std::uint64_t fail_at_;
  int error_number_;
};

// A member read front to back through OpenZipMember, `buffer_size` bytes at a time. Checks on the
// way what every read must hold: the packed progress never goes back nor beyond the packed size,
// and a member read whole has its recorded size and all its packed bytes counted; a failed
// reader fails again, a finished one gives 0 again.
struct MemberOutcome {
  bool ok = false;
  ZipError error{};    // when not ok
  std::string data{};  // the bytes unpacked before the end or the failure
  std::u16string member;
};
MemberOutcome ReadMember(std::unique_ptr<ByteSource> source, std::u16string_view extension,
                         std::size_t buffer_size = 1000);
MemberOutcome ReadMember(std::string archive, std::u16string_view extension = u".csv",
                         std::size_t buffer_size = 1000);

// The name every test archive is opened as, which messages show.
inline constexpr const char* kArchiveName = "y_ALL20240521.zip";

}  // namespace sorubex::testing
