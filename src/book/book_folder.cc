#include "book/book_folder.h"

#include <cerrno>
#include <system_error>

namespace sorubex {
namespace {

// std::filesystem tells a Windows error as such; the message wants its errno counterpart.
int ErrorNumber(const std::error_code& code) {
  const std::error_condition condition = code.default_error_condition();
  return condition.category() == std::generic_category() ? condition.value() : EIO;
}

bool Failed(IoError::Kind kind, const std::filesystem::path& file, const std::error_code& code,
            IoError& error) {
  error = IoError{.kind = kind, .file = file, .error_number = ErrorNumber(code)};
  return false;
}

std::filesystem::path Beside(const std::filesystem::path& folder, const char16_t* suffix) {
  std::filesystem::path name = folder.filename();
  name += suffix;
  return folder.parent_path() / name;
}

}  // namespace

bool MakeFolder(const std::filesystem::path& folder, IoError& error) {
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  return !code || Failed(IoError::Kind::kCreate, folder, code, error);
}

bool MakeEmptyFolder(const std::filesystem::path& folder, IoError& error) {
  std::error_code code;
  std::filesystem::remove_all(folder, code);
  if (code) return Failed(IoError::Kind::kCreate, folder, code, error);
  return MakeFolder(folder, error);
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

bool ReplaceFolder(const std::filesystem::path& built, const std::filesystem::path& target,
                   IoError& error) {
  // A folder cannot be renamed onto one that holds files: the old one steps aside first, comes
  // back if the new one cannot take its place, and goes once it has.
  const std::filesystem::path old = Beside(target, u".old");
  std::error_code code;
  RemoveQuietly(old);
  const bool had_old = std::filesystem::exists(target, code);
  if (had_old) std::filesystem::rename(target, old, code);
  if (!code) {
    std::filesystem::rename(built, target, code);
    if (code && had_old) {
      std::error_code back;
      std::filesystem::rename(old, target, back);
    }
  }
  if (code) return Failed(IoError::Kind::kWrite, target, code, error);
  RemoveQuietly(old);
  return true;
}

}  // namespace sorubex
