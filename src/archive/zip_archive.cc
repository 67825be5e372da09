/*
 * Chains directory, choice and opening; the first step to fail ends the chain, leaving its own
 * account in the error.
 */
#include "archive/zip_archive.h"

#include "archive/zip_directory.h"
#include "archive/zip_member_choice.h"

namespace sorubex {

std::unique_ptr<ZipMemberReader> OpenZipMember(std::unique_ptr<ByteSource> source,
                                               const std::filesystem::path& archive,
                                               std::u16string_view extension, ZipError& error) {
  const std::optional<ZipDirectory> directory = ReadZipDirectory(*source, archive, error);
  if (!directory) return nullptr;
  const ZipEntry* member = ChooseZipMember(*directory, extension, error);
  if (member == nullptr) return nullptr;
  // Ownership of the source passes on only here; an earlier return destroys it with the parameter.
  return ZipMemberReader::Open(std::move(source), *directory, *member, error);
}

}  // namespace sorubex
