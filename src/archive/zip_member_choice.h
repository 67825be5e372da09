// Which member of an archive a run reads.
#pragma once

#include <string_view>

#include "archive/zip_directory.h"
#include "archive/zip_error.h"

namespace sorubex {

// The archive's only file; when it holds several, the one whose name ends in `extension` (".csv",
// ".txt"; compared as text, so in any case and width). nullptr with `error` (kNoFile,
// kNoFittingFile or kSeveralFittingFiles, listing the candidates) when that is not one file.
const ZipEntry* ChooseZipMember(const ZipDirectory& directory, std::u16string_view extension,
                                ZipError& error);

}  // namespace sorubex
