#include "price/price_row.h"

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

// TextEquals for a code of digits and quotes: such a text takes part in no sound-mark merge, so
// a column equals it exactly when it is as long and each character folds to the code's.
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

}  // namespace

// The clean-up is three replacements over the whole line, each of every match from the left:
// (1) quote, comma, quote becomes quote, backslash, quote; (2) every comma goes; (3) quote,
// backslash, quote becomes quote, comma, quote. They look for punctuation only, which never
// merges with a neighbour when folded, so each character's own fold decides a match.
void CleanPriceLine(std::u16string_view line, std::u16string& cleaned) {
  const char16_t* fold = CharacterFolds();
  const auto quote = [fold](char16_t c) { return fold[c] == u'"'; };
  const auto comma = [fold](char16_t c) { return fold[c] == u','; };
  const auto backslash = [fold](char16_t c) { return fold[c] == u'\\'; };
  const std::size_t n = line.size();
  // (1) and (2) in one scan: what (1) puts in holds no comma for (2) to find. Nothing grows.
  cleaned.resize(n);
  char16_t* out = cleaned.data();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = line[i];
    if (i + 2 < n && quote(c) && comma(line[i + 1]) && quote(line[i + 2])) {
      *out++ = u'"';
      *out++ = u'\\';
      *out++ = u'"';
      i += 2;
    } else if (!comma(c)) {
      *out++ = c;
    }
  }
  const std::size_t m = static_cast<std::size_t>(out - cleaned.data());
  // (3) in place, on what (1) and (2) left.
  for (std::size_t i = 0; i + 2 < m; ++i) {
    if (quote(cleaned[i]) && backslash(cleaned[i + 1]) && quote(cleaned[i + 2])) {
      cleaned[i] = u'"';
      cleaned[i + 1] = u',';
      cleaned[i + 2] = u'"';
      i += 2;
    }
  }
  cleaned.resize(m);
}

std::u16string CleanPriceLine(std::u16string_view line) {
  std::u16string cleaned;
  CleanPriceLine(line, cleaned);
  return cleaned;
}

void SplitAtCommas(std::u16string_view text, std::vector<std::u16string_view>& parts) {
  const char16_t* fold = CharacterFolds();
  parts.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (fold[text[i]] == u',') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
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
