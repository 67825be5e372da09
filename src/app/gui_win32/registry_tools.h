// The system information tool as the Windows registry and shell give it, for the About box.
#pragma once

#include <memory>

#include "app/form/sys_info.h"

namespace sorubex {

std::unique_ptr<SystemTools> MakeWindowsTools();

}  // namespace sorubex
