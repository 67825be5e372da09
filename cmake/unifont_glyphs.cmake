# Writes the glyphs of the book's gaiji (src/book/gaiji_characters.txt) as a C++ table, taken
# from GNU Unifont's .hex files: the Japanese forms of unifont_jp.hex first, unifont.hex for the
# rest. Run at build time, so that no font data is kept in the repository:
#   cmake -DCHARACTERS=... -DUNIFONT_JP=... -DUNIFONT=... -DOUTPUT=... -P unifont_glyphs.cmake
# A character found in neither file is left out; the writer then draws an empty box.

file(STRINGS "${CHARACTERS}" character_lines REGEX "^[0-9A-F]")
set(characters "")
foreach(line IN LISTS character_lines)
  string(REPLACE " " ";" codes "${line}")
  foreach(code IN LISTS codes)
    list(APPEND characters ${code})
    set(wanted_${code} 1)
  endforeach()
endforeach()

# Each wanted character's glyph: the first file that has it wins.
foreach(font IN ITEMS "${UNIFONT_JP}" "${UNIFONT}")
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "Unifont is missing: ${font} (Debian's unifont package)")
  endif()
  # Only the planes the gaiji lie in, to keep the lines CMake reads few.
  file(STRINGS "${font}" glyph_lines REGEX "^(2[0-9A-F]|3[0-3]|[4-9][0-9A-F]|F[9AF])[0-9A-F][0-9A-F]:")
  foreach(line IN LISTS glyph_lines)
    string(SUBSTRING "${line}" 0 4 code)
    if(DEFINED wanted_${code} AND NOT DEFINED glyph_${code})
      string(SUBSTRING "${line}" 5 -1 glyph_${code})
    endif()
  endforeach()
endforeach()

set(rows "")
list(SORT characters)
foreach(code IN LISTS characters)
  if(NOT DEFINED glyph_${code})
    continue()
  endif()
  string(LENGTH "${glyph_${code}}" digits)
  if(digits EQUAL 32)
    set(wide false)
  elseif(digits EQUAL 64)
    set(wide true)
  else()
    continue()
  endif()
  string(REGEX REPLACE "([0-9A-F][0-9A-F])" "0x\\1," bytes "${glyph_${code}}")
  string(APPEND rows "    {0x${code}, ${wide}, {${bytes}}},\n")
endforeach()

file(WRITE "${OUTPUT}.tmp"
"// Written at build time by cmake/unifont_glyphs.cmake from GNU Unifont; not kept in the
// repository.
#include \"book/unifont_glyph.h\"

namespace sorubex {

const UnifontGlyph kUnifontGlyphs[] = {
${rows}};
const std::size_t kUnifontGlyphCount = sizeof kUnifontGlyphs / sizeof kUnifontGlyphs[0];

}  // namespace sorubex
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
