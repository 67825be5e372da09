#include "text/utf.h"

#include <cstdint>

namespace sorubex {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the sequence a UTF-8 lead byte begins and the range of its second byte (no
// overlong forms, no surrogates, nothing above U+10FFFF); length 0 for a byte that begins none.
struct Lead {
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;
};

// Continuation bytes, 0xC0, 0xC1 and everything above 0xF4 fall through to length 0. The narrowed
// second bytes do the rest: after 0xE0 anything below 0xA0 would encode a value under 0x800, and
// after 0xED anything above 0x9F would be a surrogate.
Lead LeadOf(unsigned b) {
  if (b >= 0xC2 && b <= 0xDF) return {2};
  if (b >= 0xE0 && b <= 0xEF) return {3, b == 0xE0 ? 0xA0u : 0x80u, b == 0xED ? 0x9Fu : 0xBFu};
  if (b >= 0xF0 && b <= 0xF4) return {4, b == 0xF0 ? 0x90u : 0x80u, b == 0xF4 ? 0x8Fu : 0xBFu};
  return {};
}

}  // namespace

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf8Text(text, out);
  return out;
}

// Written in place (at most three bytes a unit) and cut to size after.
void AppendUtf8Text(std::u16string_view text, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + text.size() * 3);
  char* at = out.data() + start;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c < 0x80) {
      *at++ = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
      const bool pair =
          c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      c = pair ? 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00) : kReplacement;
    }
    if (c < 0x800) {
      *at++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *at++ = static_cast<char>(0xE0 | (c >> 12));
      *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      // A pair: two units, four bytes, within the room made for them.
      *at++ = static_cast<char>(0xF0 | (c >> 18));
      *at++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

// Each maximal part of an ill-formed sequence becomes one U+FFFD, as Unicode recommends.
std::u16string FromUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::u16string out(n, u'\0');  // never more units than bytes
  char16_t* dst = out.data();
  for (std::size_t i = 0; i < n;) {
    const unsigned b = p[i];
    if (b < 0x80) {
      *dst++ = static_cast<char16_t>(b);
      ++i;
      continue;
    }
    const Lead lead = LeadOf(b);
    // Keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = b & (0x7F >> lead.length);
    std::size_t k = 1;
    for (; k < lead.length && i + k < n; ++k) {
      const unsigned next = p[i + k];
      const bool fits =
          k == 1 ? next >= lead.low && next <= lead.high : next >= 0x80 && next <= 0xBF;
      if (!fits) break;
      c = (c << 6) | (next & 0x3F);
    }
    if (lead.length == 0 || k < lead.length) {
      *dst++ = static_cast<char16_t>(kReplacement);
    } else if (c < 0x10000) {
      *dst++ = static_cast<char16_t>(c);
    } else {
      *dst++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      *dst++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    // k is at least 1, so the loop always advances. The byte that did not fit is not consumed: E3
    // 81 41 gives one U+FFFD and then "A".
    i += k;
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

bool LooksLikeUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  bool long_sequence = false;
  for (std::size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const Lead lead = LeadOf(p[i]);
    // The length is at least 2 past this point, so reading p[i + 1] stays inside the bytes.
    if (lead.length == 0 || n - i < lead.length) return false;
    if (p[i + 1] < lead.low || p[i + 1] > lead.high) return false;
    for (std::size_t k = 2; k < lead.length; ++k) {
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    }
    long_sequence = long_sequence || lead.length >= 3;
    i += lead.length;
  }
  // Still false for empty input and for pure ASCII.
  return long_sequence;
}

std::u16string JoinText(std::initializer_list<std::u16string_view> pieces) {
  std::size_t size = 0;
  for (std::u16string_view piece : pieces) size += piece.size();
  std::u16string text;
  text.reserve(size);
  for (std::u16string_view piece : pieces) text += piece;
  return text;
}

std::u16string DecimalText(std::int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace sorubex
