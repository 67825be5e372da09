#include "run/input_lines.h"

#include <algorithm>

#include "archive/zip_archive.h"
#include "run/archive_member_file.h"
#include "text/text_compare.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kArchiveExtension = u".zip";

// What the line reader takes out of a member at a time: less than out of a file, so that the bar,
// which follows the packed bytes, moves in steps of some ten kilobytes of a compressed CSV.
constexpr std::size_t kMemberBufferSize = 64 << 10;
constexpr std::uint64_t kSmallestBuffer = 1 << 12;

std::unique_ptr<LineReader> OpenMemberLineReader(FileSystem& files,
                                                 const std::filesystem::path& archive,
                                                 std::u16string_view extension,
                                                 InputProgress& progress, IoError& error) {
  std::unique_ptr<ByteSource> source = files.OpenForRandomAccess(archive, error);
  if (!source) return nullptr;
  const auto archive_size = static_cast<std::int64_t>(source->Size());
  ZipError zip_error{};
  std::unique_ptr<ZipMemberReader> member =
      OpenZipMember(std::move(source), archive, extension, zip_error);
  if (!member) {
    error = IoError{
        .kind = IoError::Kind::kArchive, .file = archive, .message = ZipErrorMessage(zip_error)};
    return nullptr;
  }
  // Messages name a line of the member as Windows shows a file inside a zip: as in a folder.
  const std::filesystem::path name =
      archive / std::filesystem::path(member->member_name()).make_preferred();
  const auto buffer_size = static_cast<std::size_t>(
      std::clamp<std::uint64_t>(member->size() + 1, kSmallestBuffer, kMemberBufferSize));
  auto packed_read = std::make_shared<std::uint64_t>(0);
  progress = InputProgress(archive_size, packed_read);
  return std::make_unique<LineReader>(
      name, std::make_unique<ArchiveMemberFile>(std::move(member), std::move(packed_read)),
      buffer_size);
}

}  // namespace

bool IsArchiveName(const std::filesystem::path& file) {
  const std::u16string name = file.filename().u16string();
  return name.size() >= kArchiveExtension.size() &&
         TextEquals(std::u16string_view(name).substr(name.size() - kArchiveExtension.size()),
                    kArchiveExtension);
}

std::unique_ptr<LineReader> OpenInputLineReader(FileSystem& files,
                                                const std::filesystem::path& file,
                                                std::u16string_view extension,
                                                InputProgress& progress, IoError& error) {
  if (IsArchiveName(file)) return OpenMemberLineReader(files, file, extension, progress, error);
  std::unique_ptr<LineReader> lines = OpenLineReader(files, file, error);
  if (lines) progress = InputProgress(FileSize(files, file));
  return lines;
}

}  // namespace sorubex
