// Whether two names reach the same file (full path, "./", a link): writing one would destroy
// the other while it is read.
#pragma once

#include <filesystem>
#include <system_error>

namespace sorubex {

inline bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace sorubex
