#include "text/skipped_characters.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace sorubex {
namespace {

// Every character of the BMP that Windows' ja-JP word sort weighs apart from the rest, with its
// weight there (the two bytes after the place in a sort key's last section). Of CP932's
// characters, after the fold, only the control characters, ', - and ‐ are among them.
constexpr auto kSkipped = [] {
  std::array<SkippedCharacter, 50> all = {{
      {0x0027, 0x8012}, {0x002D, 0x8212}, {0x007F, 0x1D12}, {0x058A, 0x84AA}, {0x07F4, 0x8112},
      {0x07F5, 0x81A2}, {0x2010, 0x8412}, {0x2011, 0x8512}, {0x2012, 0x8812}, {0x2013, 0x8912},
      {0x2014, 0x9012}, {0x2027, 0x8612}, {0x2043, 0x8712}, {0x207B, 0x8316}, {0x208B, 0x8314},
      {0x2212, 0x8312}, {0x301C, 0x9312}, {0x3030, 0x9412}, {0xFE31, 0x9014}, {0xFE32, 0x8914},
      {0xFE58, 0x9012}, {0xFE63, 0x8212}, {0xFF07, 0x8012}, {0xFF0D, 0x8212},
  }};
  // The control characters but tab, line feed, vertical tab, form feed and carriage return,
  // which weigh as white space: U+0001 to U+0008 and U+000E to U+001F, weights 03 on.
  std::size_t n = 24;
  std::uint16_t weight = 0x0312;
  for (char16_t c = 0x01; c <= 0x1F; ++c) {
    if (c >= 0x09 && c <= 0x0D) continue;
    all[n++] = {c, weight};
    weight = static_cast<std::uint16_t>(weight + 0x100);
  }
  std::sort(all.begin(), all.end(), [](const SkippedCharacter& a, const SkippedCharacter& b) {
    return a.weight != b.weight ? a.weight < b.weight : a.c < b.c;
  });
  return all;
}();

}  // namespace

SkippedCharacterTable BuildSkippedCharacterTable() {
  SkippedCharacterTable table;
  std::uint8_t rank = 0;
  for (std::size_t k = 0; k < kSkipped.size(); ++k) {
    if (k == 0 || kSkipped[k].weight != kSkipped[k - 1].weight) ++rank;
    table.rank[kSkipped[k].c] = rank;
  }
  return table;
}

const SkippedCharacter* SkippedCharacters(std::size_t& count) {
  count = kSkipped.size();
  return kSkipped.data();
}

}  // namespace sorubex
