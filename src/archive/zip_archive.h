// The member of an archive that a run reads, from the archive's directory to a ready reader.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "archive/byte_source.h"
#include "archive/zip_error.h"
#include "archive/zip_member_reader.h"

namespace sorubex {

// Reads the directory, chooses the member (ChooseZipMember with `extension`) and opens it for
// reading; nullptr with `error` telling why.
std::unique_ptr<ZipMemberReader> OpenZipMember(std::unique_ptr<ByteSource> source,
                                               const std::filesystem::path& archive,
                                               std::u16string_view extension, ZipError& error);

}  // namespace sorubex
