#include "text/text_compare.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "text/kana.h"

namespace sorubex {
namespace {

constexpr char16_t kVoicedMark = u'゛';      // U+309B
constexpr char16_t kSemiVoicedMark = u'゜';  // U+309C

// Per-character part of the fold: width, then case, then hiragana to katakana.
std::vector<char16_t> BuildFoldTable() {
  std::vector<char16_t> table(65536);
  for (std::uint32_t c = 0; c < 65536; ++c) {
    char16_t f = static_cast<char16_t>(c);
    if (c >= 0xFF01 && c <= 0xFF5E) f = static_cast<char16_t>(c - 0xFEE0);
    if (c == 0x3000) f = u' ';
    if (char16_t wide = WideKatakana(f)) f = wide;
    if (f == 0x3099) f = kVoicedMark;  // combining marks fold to the spacing ones
    if (f == 0x309A) f = kSemiVoicedMark;
    if (f < 0xD800 || f > 0xDFFF) {
      UChar32 folded = u_foldCase(f, U_FOLD_CASE_DEFAULT);
      if (folded <= 0xFFFF) f = static_cast<char16_t>(folded);
    }
    if (f >= 0x3041 && f <= 0x3096) f = static_cast<char16_t>(f + 0x60);
    table[c] = f;
  }
  return table;
}

const char16_t* FoldTable() {
  static const std::vector<char16_t> table = BuildFoldTable();
  return table.data();
}

// Folded text with, for each folded character, the index of the original character it starts
// at; start.back() is the original length.
struct Folded {
  std::u16string text;
  std::vector<std::size_t> start;
};

// Merges a sound mark into the katakana before it; returns false when it cannot.
bool MergeMark(std::u16string& out, char16_t mark) {
  if (out.empty()) return false;
  char16_t merged =
      mark == kVoicedMark ? VoicedKatakana(out.back()) : SemiVoicedKatakana(out.back());
  if (merged == 0) return false;
  out.back() = merged;
  return true;
}

template <typename OnChar>
void FoldEach(std::u16string_view in, std::u16string& out, OnChar on_char) {
  const char16_t* table = FoldTable();
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char16_t f = table[in[i]];
    if ((f == kVoicedMark || f == kSemiVoicedMark) && MergeMark(out, f)) continue;
    out.push_back(f);
    on_char(i);
  }
}

void FoldWithPositions(std::u16string_view in, Folded& folded) {
  folded.text.clear();
  folded.start.clear();
  FoldEach(in, folded.text, [&](std::size_t i) { folded.start.push_back(i); });
  folded.start.push_back(in.size());
}

// A needle whose fold holds no kana or sound mark cannot take part in a mark merge, so it can
// be matched one original character at a time.
bool MatchesPerCharacter(std::u16string_view folded_needle) {
  return std::none_of(folded_needle.begin(), folded_needle.end(),
                      [](char16_t c) { return c >= 0x3099 && c <= 0x30FF; });
}

bool MatchAt(const char16_t* table, std::u16string_view text, std::size_t i,
             std::u16string_view folded_needle) {
  if (text.size() - i < folded_needle.size()) return false;
  for (std::size_t k = 0; k < folded_needle.size(); ++k) {
    if (table[text[i + k]] != folded_needle[k]) return false;
  }
  return true;
}

// A needle as searched: its fold, and whether it can be matched one character at a time.
struct Pattern {
  std::u16string needle;
  std::u16string folded;
  bool per_char = false;
};

// Conversions search for the same few needles on every line; folding each once saves the work.
const Pattern& CompiledPattern(std::u16string_view needle) {
  constexpr std::size_t kSlots = 32;
  thread_local std::vector<Pattern> cache;
  thread_local std::size_t next = 0;
  for (const Pattern& p : cache) {
    if (p.needle == needle) return p;
  }
  Pattern p{std::u16string(needle), FoldText(needle), false};
  p.per_char = MatchesPerCharacter(p.folded);
  if (cache.size() < kSlots) {
    cache.push_back(std::move(p));
    return cache.back();
  }
  cache[next] = std::move(p);
  const Pattern& slot = cache[next];
  next = (next + 1) % kSlots;
  return slot;
}

// Searches one text for one needle, from any index on; returns matches in original indexes.
// It lives inside one call, during which no other needle is compiled.
class Finder {
 public:
  explicit Finder(std::u16string_view needle) : pattern_(CompiledPattern(needle)) {}

  std::optional<TextMatch> Find(std::u16string_view text, std::size_t from) {
    const std::u16string& needle = pattern_.folded;
    if (needle.empty() || from > text.size()) return std::nullopt;
    if (pattern_.per_char) {
      const char16_t* table = FoldTable();
      const char16_t first = needle[0];
      for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        if (table[text[i]] == first && MatchAt(table, text, i, needle)) {
          return TextMatch{i, i + needle.size()};
        }
      }
      return std::nullopt;
    }
    if (!folded_ready_) {
      FoldWithPositions(text, folded_);
      folded_ready_ = true;
    }
    // Folded characters starting at or after `from`.
    auto first = std::lower_bound(folded_.start.begin(), folded_.start.end() - 1, from);
    std::size_t k0 = static_cast<std::size_t>(first - folded_.start.begin());
    std::size_t k = std::u16string_view(folded_.text).find(needle, k0);
    if (k == std::u16string_view::npos) return std::nullopt;
    return TextMatch{folded_.start[k], folded_.start[k + needle.size()]};
  }

 private:
  const Pattern& pattern_;
  bool folded_ready_ = false;
  Folded folded_;
};

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};

const UCollator* JapaneseCollator() {
  static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CollatorCloser> c(ucol_open("ja", &status));
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no Japanese collation");
    return c;
  }();
  return collator.get();
}

const UChar* AsUChar(const std::u16string& s) { return reinterpret_cast<const UChar*>(s.data()); }

}  // namespace

std::u16string FoldText(std::u16string_view text) {
  // The common case on its own: one folded character for each character, written in place.
  const char16_t* table = FoldTable();
  std::u16string out(text.size(), u'\0');
  char16_t* dst = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t f = table[text[i]];
    if ((f == kVoicedMark || f == kSemiVoicedMark) && dst != out.data()) {
      const char16_t merged =
          f == kVoicedMark ? VoicedKatakana(dst[-1]) : SemiVoicedKatakana(dst[-1]);
      if (merged != 0) {
        dst[-1] = merged;
        continue;
      }
    }
    *dst++ = f;
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

void FoldTextWithStarts(std::u16string_view text, std::u16string& folded,
                        std::vector<std::size_t>& starts) {
  folded.clear();
  starts.clear();
  FoldEach(text, folded, [&](std::size_t i) { starts.push_back(i); });
  starts.push_back(text.size());
}

const char16_t* CharacterFolds() { return FoldTable(); }

bool TextEquals(std::u16string_view a, std::u16string_view b) {
  return a == b || FoldText(a) == FoldText(b);
}

std::optional<TextMatch> TextFind(std::u16string_view text, std::u16string_view needle,
                                  std::size_t from) {
  return Finder(needle).Find(text, from);
}

std::optional<std::size_t> TextStartsWith(std::u16string_view text, std::u16string_view prefix) {
  if (prefix.empty()) return 0;
  const std::u16string p = FoldText(prefix);
  // Only as much of the text is folded as the prefix needs: up to the start of the character
  // after it, as a sound mark there would still merge into the prefix's last character.
  const char16_t* table = FoldTable();
  std::u16string folded;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char16_t f = table[text[i]];
    if ((f == kVoicedMark || f == kSemiVoicedMark) && MergeMark(folded, f)) continue;
    if (folded.size() == p.size()) break;
    folded.push_back(f);
  }
  if (folded != p) return std::nullopt;
  return i;
}

bool TextReplaceAllInPlace(std::u16string& text, std::u16string_view needle,
                           std::u16string_view replacement) {
  Finder finder(needle);
  std::optional<TextMatch> match = finder.Find(text, 0);
  if (!match) return false;
  thread_local std::u16string out;  // reused: lines are replaced many times over
  out.clear();
  std::size_t done = 0;
  while (match) {
    out.append(text, done, match->begin - done);
    out.append(replacement);
    done = match->end;
    match = finder.Find(text, done);
  }
  out.append(text, done, std::u16string::npos);
  text.swap(out);
  return true;
}

std::u16string TextReplaceAll(std::u16string_view text, std::u16string_view needle,
                              std::u16string_view replacement) {
  std::u16string out(text);
  TextReplaceAllInPlace(out, needle, replacement);
  return out;
}

int TextCompare(std::u16string_view a, std::u16string_view b) {
  if (a == b) return 0;
  const std::u16string fa = FoldText(a);
  const std::u16string fb = FoldText(b);
  if (fa == fb) return 0;
  UCollationResult r =
      ucol_strcoll(JapaneseCollator(), AsUChar(fa), static_cast<int32_t>(fa.size()), AsUChar(fb),
                   static_cast<int32_t>(fb.size()));
  if (r == UCOL_LESS) return -1;
  if (r == UCOL_GREATER) return 1;
  return fa < fb ? -1 : 1;
}

std::string TextSortKey(std::u16string_view text) {
  const std::u16string f = FoldText(text);
  std::string key(f.size() * 4 + 16, '\0');
  const int32_t length = static_cast<int32_t>(f.size());
  int32_t n =
      ucol_getSortKey(JapaneseCollator(), AsUChar(f), length,
                      reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
  if (n > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<std::size_t>(n));
    n = ucol_getSortKey(JapaneseCollator(), AsUChar(f), length,
                        reinterpret_cast<uint8_t*>(key.data()), n);
  }
  // The collation key ends in its one zero byte; the folded code units, big-endian, break ties.
  key.resize(static_cast<std::size_t>(n) + 2 * f.size());
  char* tail = key.data() + n;
  for (char16_t c : f) {
    *tail++ = static_cast<char>(c >> 8);
    *tail++ = static_cast<char>(c & 0xFF);
  }
  return key;
}

std::string TextSortKeyPrefix(std::u16string_view text, std::size_t max_bytes) {
  std::string prefix(max_bytes, '\0');
  prefix.resize(TextSortKeyPrefix(text, prefix.data(), max_bytes));
  return prefix;
}

std::size_t TextSortKeyPrefix(std::u16string_view text, char* out, std::size_t max_bytes) {
  thread_local std::u16string f;  // reused: a sort takes the prefixes of many lines in turn
  f = FoldText(text);
  UCharIterator iter;
  uiter_setString(&iter, AsUChar(f), static_cast<int32_t>(f.size()));
  uint32_t state[2] = {0, 0};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n =
      ucol_nextSortKeyPart(JapaneseCollator(), &iter, state, reinterpret_cast<uint8_t*>(out),
                           static_cast<int32_t>(max_bytes), &status);
  return U_SUCCESS(status) && n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace sorubex
