// The program's icon, from the executable's resources (icon 1), at a size in pixels.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace sorubex {

inline constexpr int kAppIconId = 1;

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The icon at `pixels` square; the system's application icon where the executable has none.
Icon LoadAppIcon(int pixels);

}  // namespace sorubex
