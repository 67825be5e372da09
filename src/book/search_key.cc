#include "book/search_key.h"

#include <vector>

#include "book/gaiji.h"
#include "book/jis_text.h"

namespace sorubex {
namespace {

constexpr std::uint16_t kSpace = 0x2121;
constexpr std::uint16_t kUnknown = 0x222e;  // 〓

// The library's folds under kIndexFlags.
std::uint16_t Canonical(std::uint16_t jis) {
  const int row = jis >> 8;
  const int cell = jis & 0xff;
  if (row == 0x25 && cell >= 0x21 && cell <= 0x76) return static_cast<std::uint16_t>(0x2400 | cell);
  if (row == 0x23 && cell >= 0x61 && cell <= 0x7a) return static_cast<std::uint16_t>(jis - 0x20);
  return jis;
}

// A key's bytes while it is made: a fixed buffer, since a key never outgrows kMaxKeyBytes.
struct KeyBytes {
  char bytes[kMaxKeyBytes];
  std::size_t size = 0;

  void Add(std::uint16_t jis) {
    if (jis == kSpace || size + 2 > kMaxKeyBytes) return;
    jis = Canonical(jis);
    bytes[size] = static_cast<char>(jis >> 8);
    bytes[size + 1] = static_cast<char>(jis & 0xff);
    size += 2;
  }
};

}  // namespace

std::string CanonicalKey(std::u16string_view text) {
  std::string key;
  AppendCanonicalKey(text, key);
  return key;
}

void AppendCanonicalKey(std::u16string_view text, std::string& out) {
  KeyBytes key;
  ForEachBookCharacter(text, [&key](const BookCharacter& c) {
    switch (c.kind) {
      case BookCharacter::Kind::kWide:
        key.Add(c.jis);
        break;
      case BookCharacter::Kind::kNarrow:
        // A query's ASCII is turned by the library's table, ~ included.
        key.Add(c.jis == 0x2131 ? AsciiToJis(u'~') : c.jis);
        break;
      case BookCharacter::Kind::kGaiji:
        ForEachBookCharacter(GaijiStandIn(c.character), [&key](const BookCharacter& s) {
          key.Add(s.kind == BookCharacter::Kind::kGaiji ? kUnknown : s.jis);
        });
        break;
    }
  });
  out.append(key.bytes, key.size);
}

}  // namespace sorubex
