#include "price/price_row.h"

#include <array>
#include <cstdint>

#include "text/character_folds.h"
#include "text/text_compare.h"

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

// TextEquals for a code of digits and quotes, which fold alone: a column equals it exactly when
// it is as long and each character folds to the code's.
bool EqualsCode(std::u16string_view column, std::u16string_view code) {
  if (column.size() != code.size()) return false;
  const char16_t* fold = CharacterFolds();
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (fold[column[i]] != fold[code[i]]) return false;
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
// width: punctuation, which folds alone, so each character's own fold decides. Most characters
// are none of them; a bitmap of the few that are spares the fold lookup for the rest.
class PunctuationFolds {
 public:
  PunctuationFolds()
      : fold_(CharacterFolds()),
        quote_(LoneFold(u'"')),
        comma_(LoneFold(u',')),
        backslash_(LoneFold(u'\\')) {
    for (std::uint32_t c = 0; c < 65536; ++c) {
      const char16_t f = fold_[c];
      if (f == quote_ || f == comma_ || f == backslash_) {
        marked_[c >> 6] |= std::uint64_t{1} << (c & 63);
      }
    }
  }

  bool Marked(char16_t c) const { return (marked_[c >> 6] >> (c & 63)) & 1; }
  bool Quote(char16_t c) const { return Marked(c) && fold_[c] == quote_; }
  bool Comma(char16_t c) const { return Marked(c) && fold_[c] == comma_; }
  bool Backslash(char16_t c) const { return Marked(c) && fold_[c] == backslash_; }

 private:
  const char16_t* fold_;
  char16_t quote_, comma_, backslash_;
  std::array<std::uint64_t, 65536 / 64> marked_{};
};

const PunctuationFolds& Punctuation() {
  static const PunctuationFolds folds;
  return folds;
}

// A plain line: its only marks are plain double quotes and commas, and every comma stands between
// two quotes, with no comma two characters before it (which would share a quote with it). The
// clean-up gives such a line back unchanged: (1) finds exactly the runs of quote, comma, quote
// around its commas, which overlap nowhere; (2) then finds no comma; (3) finds exactly the runs
// (1) wrote, the line holding no backslash of its own. Its columns are the line split at its
// commas. Nearly every line of a price master is plain, and telling takes one look at each
// character, so such a line is copied and split in one scan instead of the clean-up's two.
// Returns whether the line is plain; if it is, `cleaned` holds it and `columns` its columns.
bool SplitPlainLine(std::u16string_view line, std::u16string& cleaned,
                    std::vector<std::u16string_view>& columns) {
  const PunctuationFolds& p = Punctuation();
  cleaned.assign(line);
  columns.clear();
  const char16_t* const text = cleaned.data();
  const std::size_t n = cleaned.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (!p.Marked(c) || c == u'"') continue;
    const bool between_quotes = c == u',' && i > 0 && i + 1 < n && text[i - 1] == u'"' &&
                                text[i + 1] == u'"' && (i < 2 || text[i - 2] != u',');
    if (!between_quotes) return false;
    columns.emplace_back(text + start, i - start);
    start = i + 1;
  }
  columns.emplace_back(text + start, n - start);
  return true;
}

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

void CleanAndSplitPriceLine(std::u16string_view line, std::u16string& cleaned,
                            std::vector<std::u16string_view>& columns) {
  if (SplitPlainLine(line, cleaned, columns)) return;
  columns.clear();
  std::size_t start = 0;
  Clean(line, cleaned, [&](std::size_t comma) {
    columns.emplace_back(cleaned.data() + start, comma - start);
    start = comma + 1;
  });
  columns.emplace_back(cleaned.data() + start, cleaned.size() - start);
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
