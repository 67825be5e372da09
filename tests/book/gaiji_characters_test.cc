// The list of the book's gaiji (src/book/gaiji_characters.txt, from which the build takes their
// glyphs) checked against the program's own CP932 codec: every character of CP932's extension
// rows without a JIS X 0208 form is on it, and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "book/jis_text.h"
#include "text/cp932.h"

namespace sorubex {
namespace {

std::vector<char16_t> ListedCharacters() {
  std::ifstream file(SORUBEX_GAIJI_CHARACTERS);
  EXPECT_TRUE(file.good()) << SORUBEX_GAIJI_CHARACTERS;
  std::vector<char16_t> listed;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with('#')) continue;
    std::istringstream codes(line);
    for (std::string code; codes >> code;) {
      listed.push_back(static_cast<char16_t>(std::stoul(code, nullptr, 16)));
    }
  }
  return listed;
}

// NEC row 13, the NEC-selected IBM extensions (rows 89 to 92) and the IBM extensions.
bool InExtensionRows(int lead, int trail) {
  return (lead == 0x87 && trail <= 0x9E) || lead == 0xED || lead == 0xEE ||
         (lead >= 0xFA && lead <= 0xFB) || (lead == 0xFC && trail <= 0x4B);
}

TEST(GaijiCharacters, AreTheCharactersOfTheExtensionRowsWithoutAJisForm) {
  std::set<char16_t> outside;
  int decoded = 0;
  for (int lead : {0x87, 0xED, 0xEE, 0xFA, 0xFB, 0xFC}) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F || !InExtensionRows(lead, trail)) continue;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      std::u16string text;
      std::size_t bad = 0;
      if (!DecodeCp932(bytes, text, bad)) continue;  // a cell the code page leaves empty
      ASSERT_EQ(text.size(), 1u) << std::hex << lead << trail;
      ++decoded;
      // A character the code page also has in JIS X 0208 (≒, ∵, ¬, …) is written in that form.
      std::string written;
      ASSERT_TRUE(EncodeCp932(text, written, bad));
      ASSERT_EQ(written.size(), 2u);
      if (ShiftJisToJis(static_cast<std::uint8_t>(written[0]),
                        static_cast<std::uint8_t>(written[1])) == 0) {
        outside.insert(text[0]);
      }
    }
  }
  // 83 of NEC row 13, 374 of rows 89 to 92, 388 of the IBM extensions.
  EXPECT_EQ(decoded, 83 + 374 + 388);

  const std::vector<char16_t> listed = ListedCharacters();
  const std::set<char16_t> unique(listed.begin(), listed.end());
  EXPECT_EQ(unique.size(), listed.size()) << "a character listed twice";
  EXPECT_EQ(listed.size(), 447u);
  for (char16_t c : outside) EXPECT_TRUE(unique.contains(c)) << "missing U+" << std::hex << +c;
  for (char16_t c : unique) EXPECT_TRUE(outside.contains(c)) << "not gaiji U+" << std::hex << +c;
}

}  // namespace
}  // namespace sorubex
