// Registry values as a test's fake registry hands them over.
#pragma once

#include <string>
#include <string_view>

namespace sorubex {

// The bytes the registry holds for a string value: UTF-16 little endian, with its terminating
// zero when `terminated`.
std::string RegistryString(std::u16string_view text, bool terminated = true);

}  // namespace sorubex
