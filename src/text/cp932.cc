#include "text/cp932.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "text/built_once.h"
#include "text/text_tables.h"
#include "text/zero_bytes.h"

namespace sorubex {
namespace {

constexpr char16_t kNone = kNoCharacter;
constexpr std::uint16_t kNoBytes = kNoCode;
// Whether all eight bytes are ASCII other than NUL, 0x01..0x7F: none has its top bit, none is 0.
bool AllAsciiText(std::uint64_t eight) { return ((eight & kHighBits) | ZeroBytes(eight)) == 0; }

constexpr std::uint64_t kAboveAscii = 0xFF80 * kEachUnit;  // a UTF-16 unit's bits above 0x7F

// The same for eight UTF-16 units in two words: whether each is U+0001..U+007F. Only whether any
// unit fails is asked, so the order of the units in a word does not matter.
bool AllAsciiUnits(std::uint64_t four, std::uint64_t more) {
  return (((four | more) & kAboveAscii) | ZeroUnits(four) | ZeroUnits(more)) == 0;
}

// Lookup tables laid out for speed from the compiled-in CP932 data, so per-character work is
// one array index.
struct Tables {
  std::array<char16_t, 256> single{};
  std::array<bool, 256> lead{};
  bool ascii_as_itself = false;  // bytes 0x01..0x7F and U+0001..U+007F are each other, both ways
  std::vector<char16_t> pair = std::vector<char16_t>(65536, kNone);  // (lead << 8) | trail
  // BMP -> code, as WrittenCode lays it out.
  std::vector<std::uint16_t> bytes = std::vector<std::uint16_t>(65536, kNoBytes);
};

// A code's bytes as they lie in memory, so that the encoder stores them without shifting: the
// first, then the second or 0 for a single byte. kNoBytes stays itself.
std::uint16_t WrittenCode(std::uint16_t code) {
  const bool two = code > 0xFF;
  const unsigned char b[2] = {static_cast<unsigned char>(two ? code >> 8 : code),
                              static_cast<unsigned char>(two ? code & 0xFF : 0)};
  std::uint16_t written = 0;
  std::memcpy(&written, b, 2);
  return written;
}

// Whether a code as WrittenCode lays it out takes two bytes: whether its second is not 0.
bool TakesTwoBytes(std::uint16_t written) {
  if constexpr (std::endian::native == std::endian::little) {
    return written > 0xFF;
  } else {
    return (written & 0xFF) != 0;
  }
}

Tables BuildTables() {
  Tables t;
  for (int b = 0; b < 256; ++b) {
    // ICU's table swaps the controls 0x1A, 0x1C and 0x7F around; Microsoft's keeps every byte
    // below 0x80 as itself. NUL is no text: a file holding one is UTF-16 or binary data.
    t.single[b] = b < 0x80 ? static_cast<char16_t>(b) : kCp932SingleBytes[b];
  }
  t.single[0] = kNone;
  for (std::size_t l = 0; l < kCp932LeadBytes.size(); ++l) {
    const unsigned lead = kCp932LeadBytes[l];
    t.lead[lead] = true;
    for (std::size_t k = 0; k < kCp932TrailCount; ++k) {
      t.pair[(lead << 8) | (kCp932FirstTrail + k)] = kCp932DoubleBytes[l * kCp932TrailCount + k];
    }
  }
  // Encoding: only characters that some CP932 code decodes to; where several do, the one
  // Microsoft writes (for the duplicated NEC and IBM characters).
  for (int b = 0; b < 256; ++b) {
    if (t.single[b] != kNone) t.bytes[t.single[b]] = static_cast<std::uint16_t>(b);
  }
  for (std::size_t code = 0; code < t.pair.size(); ++code) {
    const char16_t c = t.pair[code];
    if (c != kNone && t.bytes[c] == kNoBytes) t.bytes[c] = static_cast<std::uint16_t>(code);
  }
  for (std::size_t i = 0; i < kCp932PreferredCount; ++i) {
    t.bytes[kCp932Preferred[i].character] = kCp932Preferred[i].code;
  }
  t.ascii_as_itself = true;
  for (int b = 0x01; b < 0x80; ++b) {
    t.ascii_as_itself &= !t.lead[b] && t.single[b] == b && t.bytes[b] == b;
  }
  for (std::uint16_t& code : t.bytes) code = WrittenCode(code);
  return t;
}

const Tables& GetTables() { return BuiltOnce<Tables, BuildTables>::Get(); }

// Kana that reading keys can produce but CP932 cannot hold, and the CP932 text written instead.
struct Spelling {
  char16_t c;
  const char* bytes;
};
constexpr Spelling kSpellings[] = {
    {u'ゔ', "\x83\x94"},         {u'ゕ', "\x83\x95"},         {u'ゖ', "\x83\x96"},
    {u'ヷ', "\x83\x8F\x81\x4A"}, {u'ヸ', "\x83\x90\x81\x4A"}, {u'ヹ', "\x83\x91\x81\x4A"},
    {u'ヺ', "\x83\x92\x81\x4A"},
};

// One character the table has no bytes for: a kana spelled out, or false.
bool PutSpelling(char16_t c, char*& dst) {
  for (const Spelling& s : kSpellings) {
    if (s.c != c) continue;
    for (const char* b = s.bytes; *b != '\0'; ++b) *dst++ = *b;
    return true;
  }
  return false;
}

// Stores both bytes of a code (as WrittenCode lays it out) and moves past one or two, all in
// arithmetic: text mixes the widths too often for a branch on them to be predicted.
char* PutCode(char* dst, std::uint16_t written) {
  std::memcpy(dst, &written, 2);
  return dst + 1 + TakesTwoBytes(written);
}

}  // namespace

bool DecodeCp932(std::string_view bytes, std::u16string& out, std::size_t& bad_offset) {
  const Tables& t = GetTables();
  // Local copies: stores through the output could otherwise alias the tables' pointers.
  const char16_t* const pair = t.pair.data();
  const bool* const lead = t.lead.data();
  const char16_t* const single = t.single.data();
  const auto* const p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const std::size_t start = out.size();
  out.resize(start + n);  // never more units than bytes
  char16_t* const first = out.data() + start;
  char16_t* dst = first;
  auto fail = [&](std::size_t i) {
    out.resize(start + static_cast<std::size_t>(dst - first));
    bad_offset = i;
    return false;
  };
  std::size_t i = 0;
  const bool ascii_as_itself = t.ascii_as_itself;
  while (i + 1 < n) {
    // Eight bytes at a time: all ASCII, which decodes to itself, as they are; else the
    // characters that begin among them one by one. Asked once for eight bytes rather than for
    // each character, which made Japanese text pay for the test at every character.
    std::size_t end = n - 1;  // one by one reads a second byte even after a single-byte one
    if (i + 8 <= n) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, p + i, 8);
      if (ascii_as_itself && AllAsciiText(eight)) {
        for (int k = 0; k < 8; ++k) dst[k] = p[i + k];
        dst += 8;
        i += 8;
        continue;
      }
      end = std::min(end, i + 8);
    }
    // The width is a branch, which the processor predicts, so that the step to the next
    // character does not wait on this one's lookups: chosen without a branch, each step waited
    // and the loop ran at half the speed.
    while (i < end) {
      const unsigned b = p[i];
      const bool two = lead[b];
      const char16_t double_byte = pair[(b << 8) | p[i + 1]];
      const char16_t c = two ? double_byte : single[b];
      if (c == kNone) [[unlikely]]
        return fail(i);
      *dst++ = c;
      i += two ? 2 : 1;
    }
  }
  if (i < n) {  // a last byte on its own
    if (lead[p[i]] || single[p[i]] == kNone) return fail(i);
    *dst++ = single[p[i]];
  }
  out.resize(start + static_cast<std::size_t>(dst - first));
  return true;
}

bool CanEncodeCp932(std::u16string_view text, std::size_t& bad_index) {
  const std::uint16_t* const table = GetTables().bytes.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (table[text[i]] != kNoBytes) [[likely]]
      continue;
    const auto spelled = [&](const Spelling& s) { return s.c == text[i]; };
    if (std::none_of(std::begin(kSpellings), std::end(kSpellings), spelled)) {
      bad_index = i;
      return false;
    }
  }
  return true;
}

bool EncodeCp932(std::u16string_view text, char*& out, std::size_t& bad_index) {
  const Tables& t = GetTables();
  // A local copy: stores through char* could otherwise alias the table's pointer.
  const std::uint16_t* const table = t.bytes.data();
  const bool ascii_as_itself = t.ascii_as_itself;
  const char16_t* const units = text.data();
  const std::size_t n = text.size();
  char* dst = out;
  std::size_t i = 0;
  while (i < n) {
    // Eight characters at a time: all ASCII (tags, quotes, commas, digits) as their own bytes,
    // else one by one through the table. Asked once for eight rather than for each character,
    // so that Japanese text pays little for it. NUL goes to the table, which has no bytes for it.
    std::size_t end = n;
    if (i + 8 <= n) {
      char16_t eight[8];  // a local copy, which the stores cannot alias
      std::memcpy(eight, units + i, sizeof eight);
      std::uint64_t four = 0, more = 0;
      std::memcpy(&four, eight, 8);
      std::memcpy(&more, eight + 4, 8);
      if (ascii_as_itself && AllAsciiUnits(four, more)) {
        for (int k = 0; k < 8; ++k) dst[k] = static_cast<char>(eight[k]);
        dst += 8;
        i += 8;
        continue;
      }
      end = i + 8;
    }
    for (; i < end; ++i) {
      const std::uint16_t code = table[units[i]];
      if (code != kNoBytes) [[likely]] {
        dst = PutCode(dst, code);
      } else if (!PutSpelling(units[i], dst)) {
        out = dst;
        bad_index = i;
        return false;
      }
    }
  }
  out = dst;
  return true;
}

bool EncodeCp932(std::u16string_view text, std::string& out, std::size_t& bad_index) {
  const std::size_t start = out.size();
  out.resize(start + text.size() * kCp932MaxBytesPerCharacter);
  char* const first = out.data();
  char* end = first + start;
  const bool ok = EncodeCp932(text, end, bad_index);
  out.resize(static_cast<std::size_t>(end - first));
  return ok;
}

}  // namespace sorubex
