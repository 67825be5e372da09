// The part of an IoError's cause that only the platform can tell: io_error_posix.cc,
// io_error_win32.cc.
#pragma once

#include <optional>
#include <string>

#include "text/io_error.h"

namespace sorubex {

// The cause in words where the platform has its own; nothing where errno's common words apply.
std::optional<std::u16string> PlatformReason(const IoError& error);

}  // namespace sorubex
