// The dpi of the monitor a window is on, and sizes at a dpi. The per-monitor functions came with
// Windows 10; on older systems the system dpi stands for every monitor.
#pragma once

#include <windows.h>

namespace sorubex {

inline constexpr UINT kBaseDpi = 96;

UINT DpiOfWindow(HWND window);

// The outer size of a window whose client area (below its menu bar) is `client`, at `dpi`.
SIZE OuterSize(SIZE client, DWORD style, DWORD ex_style, bool has_menu, UINT dpi);

// A system metric (SM_CXMENUCHECK and the like) at `dpi`.
int MetricAt(int index, UINT dpi);

// The system's message font, sized for `dpi`.
LOGFONTW MessageFontAt(UINT dpi);

}  // namespace sorubex
