/*
 * Builds the book's small fixed-layout files as byte strings in memory, leaving the writing to the
 * caller. The catalog and the index table start as zero-filled strings with numbers and names put
 * at fixed offsets, so a field that is not put stays zero. Titles and directory names are cut to
 * their field widths before they reach the catalog, which keeps each record at its own place.
 */
#include "book/epwing_files.h"

#include <cstdio>
#include <set>

#include "book/book_bytes.h"
#include "book/jis_text.h"
#include "book/search_key.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr std::size_t kCatalogHeader = 16;
constexpr std::size_t kCatalogRecord = 164;
constexpr std::size_t kTitleBytes = 80;
constexpr std::size_t kNameBytes = 8;
constexpr std::size_t kTitleAt = 2;
constexpr std::size_t kDirectoryAt = kTitleAt + kTitleBytes;
constexpr std::size_t kIndexPageAt = kDirectoryAt + kNameBytes + 4;
// Offset 100 in the record: the title takes bytes 2 to 81, the directory 82 to 89, and the index
// page number begins at 94.
constexpr std::size_t kWideFontsAt = kTitleAt + kTitleBytes + 18;

constexpr std::uint8_t kFlagsGiven = 0x02;

// Overwrites exactly eight bytes in place, padding a short name with spaces, so `bytes` must
// already reach `at` + 8.
void PutName(std::string& bytes, std::size_t at, std::string_view name) {
  for (std::size_t i = 0; i < kNameBytes; ++i) bytes[at + i] = i < name.size() ? name[i] : ' ';
}

}  // namespace

std::string JisTitle(std::u16string_view title) {
  std::vector<BookCharacter> characters;
  ToBookCharacters(title, characters);
  std::string bytes;
  for (const BookCharacter& c : characters) {
    std::uint16_t jis = c.jis;
    // Only a narrow character is changed here; a full-width one with the same code keeps it.
    if (c.kind == BookCharacter::Kind::kNarrow) jis = jis == 0x2131 ? AsciiToJis(u'~') : jis;
    if (c.kind == BookCharacter::Kind::kGaiji) {
      const std::string stand_in = JisTitle(GaijiStandIn(c.character));
      if (bytes.size() + stand_in.size() <= kTitleBytes) bytes += stand_in;
      continue;
    }
    if (bytes.size() + 2 > kTitleBytes) break;
    bytes += static_cast<char>(jis >> 8);
    bytes += static_cast<char>(jis & 0xff);
  }
  return bytes;
}

std::string CatalogsFile(const std::vector<SubbookRecord>& subbooks) {
  std::string bytes(kCatalogHeader + kCatalogRecord * subbooks.size(), '\0');
  PutBigEndian(static_cast<std::uint32_t>(subbooks.size()), 2, bytes, 0);
  PutBigEndian(1, 2, bytes, 2);  // EPWING version 1: plain files, no records of file names
  for (std::size_t i = 0; i < subbooks.size(); ++i) {
    const std::size_t at = kCatalogHeader + kCatalogRecord * i;
    const SubbookRecord& s = subbooks[i];
    const std::string title = JisTitle(s.title);
    // Replaces as many bytes as it inserts, so the string's length and the later offsets hold; a
    // title is at most 80 bytes.
    bytes.replace(at + kTitleAt, title.size(), title);
    PutName(bytes, at + kDirectoryAt, s.directory);
    PutBigEndian(1, 2, bytes, at + kIndexPageAt);
    if (s.wide_font) PutName(bytes, at + kWideFontsAt, kWideFontFile);
  }
  return bytes;
}

std::string IndexTablePage(const std::vector<IndexSection>& sections) {
  std::string page(kBookPage, '\0');
  PutBigEndian(static_cast<std::uint32_t>(sections.size()), 1, page, 1);
  // Byte 4 0: each section says whether it gives its flags.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // The first 16 bytes are the table's header, so section 0 begins at 16 and section 3 at 64.
    const std::size_t at = 16 * (i + 1);
    PutBigEndian(sections[i].id, 1, page, at);
    PutBigEndian(sections[i].start_page, 4, page, at + 2);
    PutBigEndian(sections[i].pages, 4, page, at + 6);
    if (sections[i].id != 0x00) {
      PutBigEndian(kFlagsGiven, 1, page, at + 10);
      PutBigEndian(kIndexFlags, 3, page, at + 11);
    }
  }
  return page;
}

std::string GaijiMapFile(const GaijiTable& gaiji) {
  std::string bytes;
  for (const Gaiji& g : gaiji.used()) {
    char code[8];
    std::snprintf(code, sizeof code, "w%04x ", g.code);
    bytes += code;
    bytes += ToUtf8(std::u16string_view(&g.character, 1));
    bytes += '\n';
  }
  return bytes;
}

// Returns one name per stem, in the same order, so a caller can pair them by index.
std::vector<std::string> SubbookDirectories(const std::vector<std::u16string>& stems) {
  std::vector<std::string> names;
  // Beside the subbooks lie CATALOGS and the gaiji maps; Windows takes names in either case.
  std::set<std::string> taken{"CATALOGS"};
  for (int i = 0; i < 50; ++i) taken.insert("AFONTS_" + std::to_string(i));
  for (const std::u16string& stem : stems) {
    std::string base;
    for (char16_t c : stem) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
      if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_') {
        base += static_cast<char>(c);
      }
    }
    // A stem written wholly in kanji or kana leaves no usable character.
    if (base.empty()) base = "DIC";
    base.resize(std::min<std::size_t>(base.size(), kNameBytes));
    std::string name = base;
    for (int n = 2; taken.count(name) != 0; ++n) {
      const std::string number = std::to_string(n);
      // The number replaces the last characters where the name is full: ZORVA_DICs gives ZORVA_DI,
      // then ZORVA_DIC2 gives ZORVA_D2.
      name = base.substr(0, std::min(base.size(), kNameBytes - number.size())) + number;
    }
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

}  // namespace sorubex
