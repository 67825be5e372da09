/*
 * Chooses fonts by asking GDI which faces are installed and builds them at a point size for a dpi.
 * The dialog face is searched for once and then shared by DialogFont and TitleFont; where no
 * candidate exists, both start from the system's message font. TextExtent measures text in a font
 * the caller owns.
 */
#include "app/gui_win32/fonts.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "app/form/window_layout.h"
#include "app/gui_win32/device_context.h"
#include "app/gui_win32/dpi.h"
#include "app/gui_win32/win32_text.h"

namespace sorubex {
namespace {

// In order of preference: DialogFace takes the first one installed.
constexpr const wchar_t* kDialogFaces[] = {L"MS UI Gothic", L"Yu Gothic UI"};

// GDI calls this only for a font that matches, so being called at all is the answer.
int CALLBACK AnyFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

// A negative height asks for the character height without internal leading. 9 points at 96 dpi
// give 9 * 96 / 72 = 12, so -12; at 144 dpi it is -18.
int HeightFor(double points, UINT dpi) {
  return -static_cast<int>(std::lround(points * dpi / 72.0));
}

LOGFONTW FaceAt(const wchar_t* face, double points, UINT dpi) {
  LOGFONTW font{};
  font.lfHeight = HeightFor(points, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  // Copies at most one character less than the array holds, so the zeroed last one still ends a
  // long name.
  wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// The face of the dialog font, or empty for the system's message font.
const wchar_t* DialogFace() {
  // Runs the search on the first call only; a font installed later is not noticed until the
  // program restarts.
  static const wchar_t* const face = [] {
    for (const wchar_t* candidate : kDialogFaces) {
      if (FontInstalled(candidate)) return candidate;
    }
    return static_cast<const wchar_t*>(nullptr);
  }();
  return face;
}

}  // namespace

bool FontInstalled(const wchar_t* face) {
  LOGFONTW wanted{};
  // Matches the face in whatever character set it offers.
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(WindowDc().get(), &wanted, AnyFont, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

Font DialogFont(UINT dpi, double points) {
  if (const wchar_t* face = DialogFace()) {
    const LOGFONTW font = FaceAt(face, points, dpi);
    return Font(CreateFontIndirectW(&font));
  }
  LOGFONTW font = MessageFontAt(dpi);
  // Only the height is replaced; face, weight and character set stay the system's.
  font.lfHeight = HeightFor(points, dpi);
  return Font(CreateFontIndirectW(&font));
}

Font TitleFont(UINT dpi) {
  const std::wstring title_face = Wide(kTitleFontFace);
  LOGFONTW font{};
  if (FontInstalled(title_face.c_str())) {
    font = FaceAt(title_face.c_str(), kTitleFontPoints, dpi);
  } else if (FontInstalled(L"MS PGothic")) {
    font = FaceAt(L"MS PGothic", kTitleFontPoints, dpi);
  } else if (const wchar_t* face = DialogFace()) {
    font = FaceAt(face, kTitleFontPoints, dpi);
  } else {
    font = MessageFontAt(dpi);
    font.lfHeight = HeightFor(kTitleFontPoints, dpi);
  }
  // Set after the choice so that each of the fallbacks also comes out bold and italic.
  font.lfWeight = FW_BOLD;
  font.lfItalic = TRUE;
  return Font(CreateFontIndirectW(&font));
}

SIZE TextExtent(HFONT font, const wchar_t* text, int length) {
  const WindowDc screen;
  const HGDIOBJ old = SelectObject(screen.get(), font);
  SIZE size{0, 0};
  GetTextExtentPoint32W(screen.get(), text, length, &size);
  // The old font goes back before the context is released, so the caller's font is no longer
  // selected and can be deleted.
  SelectObject(screen.get(), old);
  return size;
}

}  // namespace sorubex
