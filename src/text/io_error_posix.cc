/*
 * Words the disk quota error, leaves other causes to the common table, and captures errno alone.
 */
#include <cerrno>

#include "text/io_error_reason.h"

namespace sorubex {

std::optional<std::u16string> PlatformReason(const IoError& error) {
  if (error.error_number == EDQUOT) return u"ディスクの使用量の上限に達しました";
  return std::nullopt;
}

void CaptureLastError(IoError& error) { error.error_number = errno; }

}  // namespace sorubex
