// The About box as a Win32 dialog over the About box's form.
#pragma once

#include <windows.h>

#include "app/form/window_layout.h"

namespace sorubex {

class Prompts;
class SystemTools;

// The dialog's control ids: OK is IDOK, so that Enter presses it as the default button.
inline constexpr int AboutControlId(AboutControl id) {
  return id == AboutControl::kOk ? IDOK : 1000 + static_cast<int>(id);
}

// Shows the About box modally over `owner`, centred on it, and returns when it is closed. `tools`
// may be null: the system information button then only says it is not available.
void RunAboutBox(HWND owner, Prompts& prompts, SystemTools* tools);

}  // namespace sorubex
