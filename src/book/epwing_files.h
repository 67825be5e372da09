// The fixed files of an EPWING book: CATALOGS, the index table on HONMON's first page, and the
// gaiji map the EB-library viewers read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/gaiji.h"

namespace sorubex {

inline constexpr std::size_t kBookPage = 2048;
inline constexpr std::string_view kWideFontFile = "GA16FULL";

struct SubbookRecord {
  std::u16string title;
  std::string directory;  // 1 to 8 upper-case letters, digits and _
  bool wide_font = false;
};

std::string CatalogsFile(const std::vector<SubbookRecord>& subbooks);

struct IndexSection {
  std::uint8_t id;  // 0x00 text, 0x91 word, 0x71 endword, 0x80 keyword
  std::uint32_t start_page;
  std::uint32_t pages;
};

// HONMON's first page: where each section lies, with the index flags of search_key.h.
std::string IndexTablePage(const std::vector<IndexSection>& sections);

// The title in JIS X 0208, at most 40 characters (ASCII as full-width characters, a gaiji as
// its stand-in).
std::string JisTitle(std::u16string_view title);

// The map of a subbook's gaiji to their Unicode characters, as GoldenDict reads it from the
// book folder's afonts_<subbook number>: a line "n<code>" or "w<code>", a space, the character.
std::string GaijiMapFile(const GaijiTable& gaiji);

// Directory names for the dictionaries of these file names: the name's letters, digits and _ in
// upper case, at most 8, made unique by a number at their end.
std::vector<std::string> SubbookDirectories(const std::vector<std::u16string>& stems);

}  // namespace sorubex
