#include "book/stardict_folder.h"

#include <cerrno>
#include <ctime>
#include <system_error>

namespace sorubex {

namespace {

// std::filesystem tells a Windows error as such; the message wants its errno counterpart.
int ErrorNumber(const std::error_code& code) {
  const std::error_condition condition = code.default_error_condition();
  return condition.category() == std::generic_category() ? condition.value() : EIO;
}

std::filesystem::path Beside(const std::filesystem::path& folder, const char16_t* suffix) {
  std::filesystem::path name = folder.filename();
  name += suffix;
  return folder.parent_path() / name;
}

}  // namespace

bool MakeEmptyFolder(const std::filesystem::path& folder, IoError& error) {
  std::error_code code;
  std::filesystem::remove_all(folder, code);
  if (!code) std::filesystem::create_directories(folder, code);
  if (code) {
    error =
        IoError{.kind = IoError::Kind::kCreate, .file = folder, .error_number = ErrorNumber(code)};
    return false;
  }
  return true;
}

bool ReplaceFolder(const std::filesystem::path& built, const std::filesystem::path& target,
                   IoError& error) {
  // A folder cannot be renamed onto one that holds files: the old one steps aside first and
  // goes once the new one is in place.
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
  if (code) {
    error =
        IoError{.kind = IoError::Kind::kWrite, .file = target, .error_number = ErrorNumber(code)};
    return false;
  }
  RemoveQuietly(old);
  return true;
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

CalendarDate LocalDateToday() {
  const std::time_t now = std::time(nullptr);
  // One thread asks: localtime's shared result is safe here, and it is the same call on every
  // platform.
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return {1970, 1, 1};
  return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

}  // namespace sorubex
