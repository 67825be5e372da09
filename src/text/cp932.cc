#include "text/cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sorubex {
namespace {

constexpr char16_t kNone = 0xFFFF;  // U+FFFF is a noncharacter, never a CP932 mapping.
constexpr std::uint16_t kNoBytes = 0xFFFF;
constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x80 * kEachByte;  // the top bit of each of eight bytes

// Whether all eight bytes are ASCII other than NUL, 0x01..0x7F, by the usual word tests: none has
// its top bit, and none is 0, which borrows when 1 is taken from it and so gets its top bit (the
// borrow it passes on can only mark bytes above one already marked).
bool AllAsciiText(std::uint64_t eight) {
  const std::uint64_t zero = (eight - kEachByte) & ~eight & kHighBits;
  return ((eight & kHighBits) | zero) == 0;
}

// Lookup tables derived once from ICU's CP932 converter, so per-character work is an array
// index instead of a converter call.
struct Tables {
  std::array<char16_t, 256> single{};
  std::array<bool, 256> lead{};
  bool ascii_as_itself = false;  // bytes 0x01..0x7F decode to U+0001..U+007F
  std::vector<char16_t> pair = std::vector<char16_t>(65536, kNone);  // (lead << 8) | trail
  std::vector<std::uint16_t> bytes = std::vector<std::uint16_t>(65536, kNoBytes);  // BMP -> code
};

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// Decodes exactly the given bytes to one UTF-16 unit, or kNone.
char16_t DecodeOne(UConverter* cnv, const char* bytes, int length) {
  ucnv_resetToUnicode(cnv);
  UErrorCode status = U_ZERO_ERROR;
  UChar out[4];
  int32_t n = ucnv_toUChars(cnv, out, 4, bytes, length, &status);
  if (U_FAILURE(status) || n != 1) return kNone;
  return out[0];
}

std::uint16_t EncodeOne(UConverter* cnv, char16_t c) {
  ucnv_resetFromUnicode(cnv);
  UErrorCode status = U_ZERO_ERROR;
  char out[8];
  UChar in[1] = {c};
  int32_t n = ucnv_fromUChars(cnv, out, 8, in, 1, &status);
  if (U_FAILURE(status) || n < 1 || n > 2) return kNoBytes;
  if (n == 1) return static_cast<unsigned char>(out[0]);
  return static_cast<std::uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                    static_cast<unsigned char>(out[1]));
}

Tables BuildTables() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> cnv(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) throw std::runtime_error("ICU has no windows-31j converter");
  ucnv_setToUCallBack(cnv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(cnv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFallback(cnv.get(), false);

  Tables t;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    // ICU's table swaps the controls 0x1A, 0x1C and 0x7F around; Microsoft's keeps every byte
    // below 0x80 as itself. NUL is no text: a file holding one is UTF-16 or binary data.
    t.single[b] = b < 0x80 ? static_cast<char16_t>(b) : DecodeOne(cnv.get(), &byte, 1);
    t.lead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  }
  t.single[0] = kNone;
  for (int l = 0; l < 256; ++l) {
    if (!t.lead[l]) continue;
    for (int r = 0x40; r <= 0xFC; ++r) {
      const char two[2] = {static_cast<char>(l), static_cast<char>(r)};
      t.pair[(l << 8) | r] = DecodeOne(cnv.get(), two, 2);
    }
  }
  t.ascii_as_itself = true;
  for (int b = 0x01; b < 0x80; ++b) t.ascii_as_itself &= !t.lead[b] && t.single[b] == b;
  // Encoding: only characters that some CP932 sequence decodes to, each in the converter's
  // preferred form (for duplicated NEC/IBM characters that is Microsoft's choice).
  for (int b = 0; b < 256; ++b) {
    if (t.single[b] == kNone) continue;
    t.bytes[t.single[b]] =
        b < 0x80 ? static_cast<std::uint16_t>(b) : EncodeOne(cnv.get(), t.single[b]);
  }
  for (std::size_t i = 0; i < t.pair.size(); ++i) {
    char16_t c = t.pair[i];
    if (c != kNone && t.bytes[c] == kNoBytes) t.bytes[c] = EncodeOne(cnv.get(), c);
  }
  return t;
}

// Built on first use; afterwards one pointer load per call instead of a guarded static.
std::atomic<const Tables*> g_tables{nullptr};

[[gnu::noinline]] const Tables& BuildTablesOnce() {
  static const Tables tables = BuildTables();
  g_tables.store(&tables, std::memory_order_release);
  return tables;
}

// Called for every piece of text written, so its usual path is kept small enough to inline.
const Tables& GetTables() {
  const Tables* t = g_tables.load(std::memory_order_acquire);
  if (t == nullptr) [[unlikely]]
    return BuildTablesOnce();
  return *t;
}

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
  // Both readings of each byte are looked up and one kept, so mixed single- and double-byte
  // text costs no mispredicted branches.
  while (i + 1 < n) {
    // Runs of ASCII, which decodes to itself, go eight bytes at a time: the step from one
    // character to the next no longer waits on a table lookup.
    if (ascii_as_itself && i + 8 <= n) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, p + i, 8);
      if (AllAsciiText(eight)) {
        for (int k = 0; k < 8; ++k) dst[k] = p[i + k];
        dst += 8;
        i += 8;
        continue;
      }
    }
    const unsigned b = p[i];
    const bool two = lead[b];
    const char16_t double_byte = pair[(b << 8) | p[i + 1]];
    const char16_t c = two ? double_byte : single[b];
    if (c == kNone) [[unlikely]]
      return fail(i);
    *dst++ = c;
    i += two ? 2 : 1;
  }
  if (i < n) {  // a last byte on its own
    if (lead[p[i]] || single[p[i]] == kNone) return fail(i);
    *dst++ = single[p[i]];
  }
  out.resize(start + static_cast<std::size_t>(dst - first));
  return true;
}

bool EncodeCp932(std::u16string_view text, char*& out, std::size_t& bad_index) {
  // A local copy: stores through char* could otherwise alias the table's pointer.
  const std::uint16_t* const table = GetTables().bytes.data();
  char* dst = out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint32_t code = table[text[i]];
    if (code != kNoBytes) [[likely]] {
      // Both bytes are stored and the pointer moves by one or two, all in arithmetic: text mixes
      // the widths too often for a branch on them to be predicted.
      const std::uint32_t two = code > 0xFF;
      dst[0] = static_cast<char>(code >> (8 * two));
      dst[1] = static_cast<char>(code);
      dst += 1 + two;
      continue;
    }
    const Spelling* found = nullptr;
    for (const Spelling& s : kSpellings) {
      if (s.c == text[i]) found = &s;
    }
    if (found == nullptr) {
      out = dst;
      bad_index = i;
      return false;
    }
    for (const char* b = found->bytes; *b != '\0'; ++b) *dst++ = *b;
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
