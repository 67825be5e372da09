#include "book/book_folder.h"

#include <system_error>

namespace sorubex {
namespace {

bool Failed(const std::error_code& code, const std::filesystem::path& file, IoError& error) {
  error = IoError{IoError::Kind::kCreate, file};
  error.error_number = code.value();
  return false;
}

}  // namespace

bool MakeFolder(const std::filesystem::path& folder, IoError& error) {
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  return !code || Failed(code, folder, error);
}

void RemoveFolder(const std::filesystem::path& folder) {
  std::error_code code;
  std::filesystem::remove_all(folder, code);
}

bool PutFolderInPlace(const std::filesystem::path& written, const std::filesystem::path& target,
                      IoError& error) {
  std::error_code code;
  // A folder is not renamed over another on every system: the old one steps aside first, and
  // comes back if the new one cannot take its place.
  std::filesystem::path old = target;
  old += ".old";
  std::filesystem::remove_all(old, code);
  const bool had_old = std::filesystem::exists(target, code);
  if (had_old) {
    std::filesystem::rename(target, old, code);
    if (code) return Failed(code, target, error);
  }
  std::filesystem::rename(written, target, code);
  if (code) {
    std::error_code ignored;
    if (had_old) std::filesystem::rename(old, target, ignored);
    return Failed(code, target, error);
  }
  if (had_old) std::filesystem::remove_all(old, code);
  return true;
}

}  // namespace sorubex
