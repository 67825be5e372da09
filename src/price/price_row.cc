#include "price/price_row.h"

#include <array>
#include <bit>
#include <cstdint>

#include "text/text_compare.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define SORUBEX_PLAIN_LINES_BY_SSE2 1
#endif

namespace sorubex {
namespace {

// Codes are compared with the double quotes that enclose them in the master.
struct ClassWord {
  std::u16string_view code;
  std::u16string_view word;
};
constexpr ClassWord kClassWords[] = {
    {u"\"1\"", u"\"麻薬\""},
    {u"\"2\"", u"\"毒薬\""},
    {u"\"3\"", u"\"覚醒剤原料\""},
    {u"\"5\"", u"\"向精神薬\""},
};
constexpr std::u16string_view kEmptyField = u"\"\"";
constexpr std::u16string_view kGenericCode = u"\"1\"";
constexpr std::u16string_view kGeneric = u"\"後発品\"";
constexpr std::u16string_view kOriginal = u"\"先発品\"";
constexpr std::u16string_view kNoTransitionalDate = u"\"0\"";

// TextEquals for a code of digits and quotes, which fold alone (FoldsAlone) to themselves: a
// column equals it exactly when it is as long and each character folds to the code's.
bool EqualsCode(std::u16string_view column, std::u16string_view code) {
  if (column.size() != code.size()) return false;
  const char16_t* fold = CharacterFolds();
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (fold[column[i]] != code[i]) return false;
  }
  return true;
}

std::u16string_view ClassWordField(std::u16string_view code) {
  for (const ClassWord& entry : kClassWords) {
    if (EqualsCode(code, entry.code)) return entry.word;
  }
  return kEmptyField;  // 0, 4 (not shown in this dictionary), empty and anything else
}

std::u16string_view GenericField(std::u16string_view flag) {
  return EqualsCode(flag, kGenericCode) ? kGeneric : kOriginal;
}

std::u16string_view TransitionalField(std::u16string_view date) {
  return EqualsCode(date, kNoTransitionalDate) ? kEmptyField : date;
}

// The clean-up and the split look for double quotes, commas and backslashes, each of either
// width: punctuation, which folds alone, so each character's own fold decides. Most characters are
// none of them; a bitmap of the few that are spares the fold lookup for the rest.
class PunctuationFolds {
 public:
  PunctuationFolds() : fold_(CharacterFolds()) {
    const char16_t quote = LoneFold(u'"'), comma = LoneFold(u','), backslash = LoneFold(u'\\');
    std::u16string marked;
    for (std::uint32_t c = 0; c < 65536; ++c) {
      const char16_t f = fold_[c];
      if (f == quote || f == comma || f == backslash) {
        marked_[c >> 6] |= std::uint64_t{1} << (c & 63);
        marked.push_back(static_cast<char16_t>(c));
      }
    }
    only_both_widths_ = marked == kBothWidths;
  }

  // Whether the marks are exactly the plain and the full-width forms of the three.
  bool only_both_widths() const { return only_both_widths_; }
  static constexpr std::u16string_view kBothWidths = u"\",\\＂，＼";

  bool Marked(char16_t c) const { return (marked_[c >> 6] >> (c & 63)) & 1; }
  bool Quote(char16_t c) const { return Marked(c) && fold_[c] == u'"'; }
  bool Comma(char16_t c) const { return Marked(c) && fold_[c] == u','; }
  bool Backslash(char16_t c) const { return Marked(c) && fold_[c] == u'\\'; }

 private:
  const char16_t* fold_;
  std::array<std::uint64_t, 65536 / 64> marked_{};
  bool only_both_widths_ = false;
};

const PunctuationFolds& Punctuation() {
  static const PunctuationFolds folds;
  return folds;
}

// Indexes found by a scan, kept from line to line.
std::vector<std::size_t>& Positions(std::size_t at_most) {
  thread_local std::vector<std::size_t> positions;
  if (positions.size() < at_most) positions.resize(at_most);
  return positions;
}

#ifdef SORUBEX_PLAIN_LINES_BY_SSE2
// A plain line: its only marks are plain double quotes and commas, and every comma stands between
// two quotes, with no comma two characters before it (which would share a quote with it). The
// clean-up gives such a line back unchanged: (1) finds exactly the runs of quote, comma, quote
// around its commas, which overlap nowhere; (2) then finds no comma; (3) finds exactly the runs
// (1) wrote, the line holding no backslash of its own. Its columns are the line split at its
// commas. Nearly every line of a price master is plain, and telling takes bitmasks of its quotes
// and commas built eight characters at a time, so such a line costs no scan that branches on
// each mark. Returns whether the line is plain; if it is, `commas` holds where its commas are.
bool SplitPlainLine(std::u16string_view line, std::vector<std::size_t>& commas,
                    std::size_t& count) {
  static const bool usable = Punctuation().only_both_widths();
  if (!usable) return false;
  const std::size_t n = line.size();
  const std::size_t words = n / 64 + 1;
  thread_local std::vector<std::uint64_t> quote_bits;
  thread_local std::vector<std::uint64_t> comma_bits;
  quote_bits.assign(words + 1, 0);  // one more, empty, for the look at the next word
  comma_bits.assign(words + 1, 0);
  std::uint64_t* const quotes = quote_bits.data();
  std::uint64_t* const commas_at = comma_bits.data();
  const char16_t* const text = line.data();
  const __m128i quote = _mm_set1_epi16('"');
  const __m128i comma = _mm_set1_epi16(',');
  const __m128i backslash = _mm_set1_epi16('\\');
  const __m128i wide_quote = _mm_set1_epi16(static_cast<short>(u'＂'));
  const __m128i wide_comma = _mm_set1_epi16(static_cast<short>(u'，'));
  const __m128i wide_backslash = _mm_set1_epi16(static_cast<short>(u'＼'));
  __m128i other = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {  // eight characters never straddle two words
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i q = _mm_cmpeq_epi16(v, quote);
    const __m128i c = _mm_cmpeq_epi16(v, comma);
    other = _mm_or_si128(
        other, _mm_or_si128(_mm_cmpeq_epi16(v, backslash), _mm_cmpeq_epi16(v, wide_backslash)));
    other = _mm_or_si128(
        other, _mm_or_si128(_mm_cmpeq_epi16(v, wide_quote), _mm_cmpeq_epi16(v, wide_comma)));
    // Quotes in the low eight bits, commas in the high eight.
    const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(q, c)));
    quotes[i / 64] |= std::uint64_t{bits & 0xFF} << (i % 64);
    commas_at[i / 64] |= std::uint64_t{bits >> 8} << (i % 64);
  }
  bool other_mark = _mm_movemask_epi8(other) != 0;
  for (; i < n; ++i) {
    const char16_t c = text[i];
    quotes[i / 64] |= std::uint64_t{c == u'"'} << (i % 64);
    commas_at[i / 64] |= std::uint64_t{c == u','} << (i % 64);
    other_mark |= c != u'"' && c != u',' &&
                  PunctuationFolds::kBothWidths.find(c) != std::u16string_view::npos;
  }
  if (other_mark) return false;
  for (std::size_t w = 0; w < words; ++w) {
    const std::uint64_t quotes_before = w > 0 ? quotes[w - 1] : 0;
    const std::uint64_t commas_before = w > 0 ? commas_at[w - 1] : 0;
    const std::uint64_t quote_left = (quotes[w] << 1) | (quotes_before >> 63);
    const std::uint64_t quote_right = (quotes[w] >> 1) | (quotes[w + 1] << 63);
    const std::uint64_t comma_two_left = (commas_at[w] << 2) | (commas_before >> 62);
    if ((commas_at[w] & ~(quote_left & quote_right)) != 0) return false;
    if ((commas_at[w] & comma_two_left) != 0) return false;
  }
  std::size_t* const found = commas.data();
  count = 0;
  for (std::size_t w = 0; w < words; ++w) {
    for (std::uint64_t bits = commas_at[w]; bits != 0; bits &= bits - 1) {
      found[count++] = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }
  }
  return true;
}
#else
bool SplitPlainLine(std::u16string_view, std::vector<std::size_t>&, std::size_t&) { return false; }
#endif

// The clean-up is three replacements over the whole line, each of every match from the left:
// (1) quote, comma, quote becomes quote, backslash, quote; (2) every comma goes; (3) quote,
// backslash, quote becomes quote, comma, quote. The commas (3) puts back are the only ones left,
// so `on_separator` is told each one's index: they are where the cleaned line splits.
template <typename OnSeparator>
void Clean(std::u16string_view line, std::u16string& cleaned, OnSeparator on_separator) {
  const PunctuationFolds& p = Punctuation();
  const std::size_t n = line.size();
  // (1) and (2) in one scan: what (1) puts in holds no comma for (2) to find. Nothing grows.
  cleaned.resize(n);
  char16_t* out = cleaned.data();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = line[i];
    if (!p.Marked(c)) {
      *out++ = c;
    } else if (i + 2 < n && p.Quote(c) && p.Comma(line[i + 1]) && p.Quote(line[i + 2])) {
      *out++ = u'"';
      *out++ = u'\\';
      *out++ = u'"';
      i += 2;
    } else if (!p.Comma(c)) {
      *out++ = c;
    }
  }
  const std::size_t m = static_cast<std::size_t>(out - cleaned.data());
  cleaned.resize(m);
  // (3) in place, on what (1) and (2) left.
  char16_t* text = cleaned.data();
  for (std::size_t i = 0; i + 2 < m; ++i) {
    if (p.Quote(text[i]) && p.Backslash(text[i + 1]) && p.Quote(text[i + 2])) {
      text[i] = u'"';
      text[i + 1] = u',';
      text[i + 2] = u'"';
      on_separator(i + 1);
      i += 2;
    }
  }
}

}  // namespace

void CleanPriceLine(std::u16string_view line, std::u16string& cleaned) {
  Clean(line, cleaned, [](std::size_t) {});
}

std::u16string CleanPriceLine(std::u16string_view line) {
  std::u16string cleaned;
  CleanPriceLine(line, cleaned);
  return cleaned;
}

void CleanAndSplitPriceLine(std::u16string_view line, std::u16string& cleaned,
                            std::vector<std::u16string_view>& columns) {
  columns.clear();
  std::size_t start = 0;
  std::vector<std::size_t>& commas = Positions(line.size());
  std::size_t count = 0;
  if (SplitPlainLine(line, commas, count)) {
    cleaned.assign(line);
    for (std::size_t k = 0; k < count; ++k) {
      columns.emplace_back(cleaned.data() + start, commas[k] - start);
      start = commas[k] + 1;
    }
  } else {
    Clean(line, cleaned, [&](std::size_t comma) {
      columns.emplace_back(cleaned.data() + start, comma - start);
      start = comma + 1;
    });
  }
  columns.emplace_back(cleaned.data() + start, cleaned.size() - start);
}

void SplitAtCommas(std::u16string_view text, std::vector<std::u16string_view>& parts) {
  const PunctuationFolds& p = Punctuation();
  parts.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (p.Comma(text[i])) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
}

void SplitAtCommasWithoutQuotes(std::u16string_view text, std::u16string& unquoted,
                                std::vector<std::u16string_view>& parts) {
  const PunctuationFolds& p = Punctuation();
  unquoted.resize(text.size());
  char16_t* const first = unquoted.data();
  char16_t* out = first;
  parts.clear();
  const char16_t* start = first;
  for (char16_t c : text) {
    if (!p.Marked(c)) {
      *out++ = c;
    } else if (p.Comma(c)) {
      parts.emplace_back(start, static_cast<std::size_t>(out - start));
      start = out;
    } else if (!p.Quote(c)) {
      *out++ = c;
    }
  }
  parts.emplace_back(start, static_cast<std::size_t>(out - start));
  unquoted.resize(static_cast<std::size_t>(out - first));  // shrinking keeps the views valid
}

std::vector<std::u16string_view> SplitAtCommas(std::u16string_view text) {
  std::vector<std::u16string_view> parts;
  SplitAtCommas(text, parts);
  return parts;
}

std::u16string BuildPriceRow(std::u16string_view key,
                             const std::vector<std::u16string_view>& columns) {
  namespace col = price_column;
  const std::u16string_view fields[] = {
      key,
      columns[col::kKanaName],
      columns[col::kDrugName],
      columns[col::kPrice],
      columns[col::kUnit],
      ClassWordField(columns[col::kClassCode]),
      GenericField(columns[col::kGenericFlag]),
      columns[col::kDrugCode],
      columns[col::kStandardCode],
      columns[col::kChangeDate],
      TransitionalField(columns[col::kTransitionalDate]),
  };
  std::size_t size = std::size(fields);
  for (std::u16string_view field : fields) size += field.size();
  std::u16string row;
  row.reserve(size);
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) row += u',';
    row += fields[i];
  }
  return row;
}

}  // namespace sorubex
