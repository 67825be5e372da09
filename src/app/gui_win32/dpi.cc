/*
 * Answers questions about dpi and sizes through user32 functions looked up by name, so that the
 * program still starts on a Windows without them. Each public function keeps its looked-up pointer
 * in a static and falls back to an older call when it is null. MetricAt and MessageFontAt then
 * scale the old answer from the system dpi to the one asked for.
 */
#include "app/gui_win32/dpi.h"

#include "app/gui_win32/device_context.h"

namespace sorubex {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

// A function of user32 by name, or null where this Windows lacks it.
template <typename Fn>
Fn User32(const char* name) {
  // Takes no reference on the library, so there is nothing to free.
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

UINT SystemDpi() {
  // The temporary WindowDc lives to the end of the statement, so the context is still held while
  // it is read.
  const int dpi = GetDeviceCaps(WindowDc().get(), LOGPIXELSY);
  return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

}  // namespace

UINT DpiOfWindow(HWND window) {
  static const auto get_dpi = User32<GetDpiForWindowFn>("GetDpiForWindow");
  if (get_dpi != nullptr && window != nullptr) {
    // The function gives 0 for an invalid window; the system dpi then stands in.
    if (const UINT dpi = get_dpi(window); dpi != 0) return dpi;
  }
  return SystemDpi();
}

SIZE OuterSize(SIZE client, DWORD style, DWORD ex_style, bool has_menu, UINT dpi) {
  static const auto adjust = User32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, client.cx, client.cy};
  if (adjust != nullptr) {
    adjust(&rect, style, has_menu, ex_style, dpi);
  } else {
    // This call knows no dpi, so the frame is not scaled to the one asked for.
    AdjustWindowRectEx(&rect, style, has_menu, ex_style);
  }
  // The frame grows outwards from 0, so left and top turn negative: borders of 8 around a width of
  // 400 give -8 to 408, which is 416.
  return {rect.right - rect.left, rect.bottom - rect.top};
}

int MetricAt(int index, UINT dpi) {
  static const auto metric = User32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (metric != nullptr) return metric(index, dpi);
  // A metric of 16 at a system dpi of 96 becomes 24 at 144.
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

LOGFONTW MessageFontAt(UINT dpi) {
  static const auto parameters = User32<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (parameters != nullptr &&
      parameters(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    return metrics.lfMessageFont;
  }
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // The scaling keeps the sign: a height of -12 at 96 dpi becomes -18 at 144.
  metrics.lfMessageFont.lfHeight =
      MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
  return metrics.lfMessageFont;
}

}  // namespace sorubex
