#include "app/gui_win32/app_icon.h"

namespace sorubex {

Icon LoadAppIcon(int pixels) {
  HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAppIconId), IMAGE_ICON,
                           pixels, pixels, LR_DEFAULTCOLOR);
  if (icon == nullptr) {
    icon = LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, pixels, pixels, LR_SHARED);
    // A shared icon is not the caller's to destroy: a copy is.
    icon = icon != nullptr ? CopyImage(icon, IMAGE_ICON, pixels, pixels, 0) : nullptr;
  }
  return Icon(static_cast<HICON>(icon));
}

}  // namespace sorubex
