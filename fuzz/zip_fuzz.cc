// The zip reader over arbitrary archives: the directory, the choice of member, and every member
// unpacked front to back. Whatever the bytes, nothing is read outside them and: every member
// lies before the directory; a refused choice lists its candidates; unpacking never goes beyond
// the recorded size nor the packed progress beyond the packed size; a member read whole has
// its recorded size and CRC-32 and all its packed bytes counted; a failed read stays failed; every
// failure has a message naming the archive. Read as a run's input, line by line, the chosen
// member's lines end only when it is sound.
//
// Input: the first byte picks the read size (bits 0-1) and the mode's extension (bit 2); the
// rest is the archive.

#include <zlib.h>

#include <string>

#include "archive/zip_directory.h"
#include "archive/zip_member_choice.h"
#include "archive/zip_member_reader.h"
#include "fuzz_support.h"
#include "run/input_lines.h"
#include "testing/memory_byte_source.h"
#include "testing/memory_file_system.h"

namespace sorubex::fuzz {
namespace {

constexpr const char* kArchive = "受信/y_ALL.zip";

void CheckMessage(const ZipError& error) {
  Check(ZipErrorMessage(error).find(u"「受信/y_ALL.zip」") != std::u16string::npos,
        "a message that does not name the archive");
}

// Whether the member reads whole and sound.
bool ReadWhole(const std::string& bytes, const ZipDirectory& directory, const ZipEntry& entry,
               std::size_t read_size) {
  ZipError error{};
  std::unique_ptr<ZipMemberReader> reader =
      ZipMemberReader::Open(std::make_unique<MemoryByteSource>(bytes), directory, entry, error);
  if (!reader) {
    Check(error.member == entry.name, "a refused member not named");
    CheckMessage(error);
    return false;
  }
  std::string buffer(read_size, '\0');
  std::uint64_t unpacked = 0;
  std::uint64_t progress = 0;
  uLong crc = crc32_z(0, nullptr, 0);
  for (;;) {
    const std::optional<std::size_t> got = reader->Read(buffer.data(), buffer.size());
    Check(reader->packed_bytes_read() >= progress, "the progress went back");
    Check(reader->packed_bytes_read() <= reader->packed_size(), "progress beyond the packed size");
    progress = reader->packed_bytes_read();
    if (!got) {
      Check(!reader->Read(buffer.data(), buffer.size()), "a failed reader read on");
      Check(reader->error().member == entry.name, "a failure not naming the member");
      CheckMessage(reader->error());
      return false;
    }
    Check(*got <= buffer.size(), "more bytes than asked for");
    if (*got == 0) break;
    unpacked += *got;
    Check(unpacked <= entry.size, "unpacked beyond the recorded size");
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(buffer.data()), *got);
  }
  Check(unpacked == entry.size, "read whole, but not of the recorded size");
  Check(crc == entry.crc32, "read whole, but not with the recorded CRC-32");
  Check(progress == entry.packed_size, "read whole, but not every packed byte counted");
  Check(reader->Read(buffer.data(), buffer.size()) == std::optional<std::size_t>(0),
        "a finished reader gave more");
  return true;
}

// The archive as a run reads its input: lines of the chosen member, or the archive's failure.
// The end of the lines is reached only when the member is sound, and a failure of the archive
// (not of the text) comes only when it is not; the bar never goes back nor beyond the archive.
void ReadAsInput(const std::string& bytes, std::u16string_view extension, const ZipEntry* chosen,
                 bool sound) {
  MemoryFileSystem files;
  files.AddFile(kArchive, bytes);
  InputProgress progress;
  IoError error{};
  std::unique_ptr<LineReader> lines =
      OpenInputLineReader(files, kArchive, extension, progress, error);
  if (!lines) {
    Check(error.kind == IoError::Kind::kArchive, "an archive refused for another cause");
    Check(IoErrorMessage(error).find(u"「受信/y_ALL.zip」") != std::u16string::npos,
          "a refused archive not named");
    Check(chosen == nullptr || !sound, "a sound member refused");
    return;
  }
  Check(chosen != nullptr, "lines of an archive whose member was not chosen");
  Check(progress.max() == static_cast<std::int64_t>(bytes.size()), "the bar not over the archive");
  std::u16string line;
  std::int64_t value = 0;
  while (!lines->AtEnd()) {
    if (!lines->ReadLine(line)) {
      const bool archive_failed = lines->error().kind == IoError::Kind::kArchive;
      Check(!archive_failed || !sound, "a sound member failed");
      Check(!archive_failed ||
                IoErrorMessage(lines->error()).find(chosen->name) != std::u16string::npos,
            "a failed member not named");
      return;
    }
    Check(progress.Value(0) >= value, "the bar went back");
    value = progress.Value(0);
    Check(value <= progress.max(), "the bar beyond the archive");
  }
  Check(sound, "an unsound member read to its end");
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex;
  using fuzz::Check;
  if (size == 0) return 0;
  constexpr std::size_t kReadSizes[] = {1, 7, 64, 4096};
  const std::size_t read_size = kReadSizes[data[0] & 3];
  const std::u16string_view extension = (data[0] & 4) ? u".txt" : u".csv";
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  MemoryByteSource source(bytes);
  ZipError error{};
  const std::optional<ZipDirectory> directory = ReadZipDirectory(source, fuzz::kArchive, error);
  if (!directory) {
    Check(error.member.empty(), "a directory failure naming a member");
    fuzz::CheckMessage(error);
    return 0;
  }
  Check(directory->data_end <= bytes.size(), "the directory starts beyond the archive");
  for (const ZipEntry& e : directory->files) {
    Check(e.local_header_offset + 30 <= directory->data_end &&
              e.packed_size <= directory->data_end - e.local_header_offset - 30,
          "a member that does not lie before the directory");
  }
  const ZipEntry* chosen = ChooseZipMember(*directory, extension, error);
  if (chosen == nullptr) {
    Check(directory->files.size() != 1, "the only file refused");
    Check(error.kind == ZipError::Kind::kNoFile || !error.files.empty(),
          "a refusal that lists no candidates");
    fuzz::CheckMessage(error);
  }
  // Every member, not only the chosen one, so that each header in the input gets read.
  std::size_t members = 0;
  for (const ZipEntry& e : directory->files) {
    if (++members > 16) break;
    fuzz::ReadWhole(bytes, *directory, e, read_size);
  }
  const bool sound = chosen != nullptr && fuzz::ReadWhole(bytes, *directory, *chosen, read_size);
  fuzz::ReadAsInput(bytes, extension, chosen, sound);
  return 0;
}
