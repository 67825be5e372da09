// The fonts of the windows: the dialog font of a Japanese system, and the title's large font.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace sorubex {

struct FontDeleter {
  void operator()(HFONT font) const { DeleteObject(font); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// Whether a font family of that name is installed (or stands in for it).
bool FontInstalled(const wchar_t* face);

// The dialog font at `points` (tenths allowed) for `dpi`: MS UI Gothic, for whose widths the
// window was laid out, or Yu Gothic UI where only that is installed; the system's message font
// otherwise.
Font DialogFont(UINT dpi, double points);

// The title label's font: ＭＳ Ｐゴシック 24 point bold italic, or the dialog font's family where
// it is missing.
Font TitleFont(UINT dpi);

// The width and height of `text` in `font`, in pixels.
SIZE TextExtent(HFONT font, const wchar_t* text, int length);

}  // namespace sorubex
