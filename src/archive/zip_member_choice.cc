/*
 * Picks the archive member that a run reads. A sole file is taken whatever its extension; among
 * several, exactly one must fit, or the error lists the candidates.
 */
#include "archive/zip_member_choice.h"

#include <vector>

#include "text/text_compare.h"

namespace sorubex {
namespace {

// The length test must come first: for a shorter name the subtraction would wrap around and substr
// would throw.
bool HasExtension(std::u16string_view name, std::u16string_view extension) {
  return name.size() >= extension.size() &&
         TextEquals(name.substr(name.size() - extension.size()), extension);
}

std::vector<std::u16string> Names(const std::vector<const ZipEntry*>& entries) {
  std::vector<std::u16string> names;
  for (const ZipEntry* e : entries) names.push_back(e->name);
  return names;
}

}  // namespace

// The result points into `directory.files`, so the directory must outlive it unchanged.
const ZipEntry* ChooseZipMember(const ZipDirectory& directory, std::u16string_view extension,
                                ZipError& error) {
  // Set before the choice, so `error` is overwritten on success too; only a null result tells of
  // failure.
  error = ZipError{.kind = ZipError::Kind::kNoFile,
                   .archive = directory.archive,
                   .extension = std::u16string(extension)};
  if (directory.files.size() == 1) return &directory.files.front();
  if (directory.files.empty()) return nullptr;
  std::vector<const ZipEntry*> fitting;
  for (const ZipEntry& e : directory.files) {
    if (HasExtension(e.name, extension)) fitting.push_back(&e);
  }
  if (fitting.size() == 1) return fitting.front();
  if (fitting.empty()) {
    error.kind = ZipError::Kind::kNoFittingFile;
    for (const ZipEntry& e : directory.files) error.files.push_back(e.name);
  } else {
    error.kind = ZipError::Kind::kSeveralFittingFiles;
    error.files = Names(fitting);
  }
  return nullptr;
}

}  // namespace sorubex
