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

std::u16string_view ClassWordField(std::u16string_view code) {
  for (const ClassWord& entry : kClassWords) {
    if (TextEquals(code, entry.code)) return entry.word;
  }
  return kEmptyField;  // 0, 4 (not shown in this dictionary), empty and anything else
}

std::u16string_view GenericField(std::u16string_view flag) {
  return TextEquals(flag, kGenericCode) ? kGeneric : kOriginal;
}

std::u16string_view TransitionalField(std::u16string_view date) {
  return TextEquals(date, kNoTransitionalDate) ? kEmptyField : date;
}

}  // namespace

std::u16string CleanPriceLine(std::u16string_view line) {
  std::u16string s(line);
  TextReplaceAllInPlace(s, u"\",\"", u"\"\\\"");  // keep the separators out of the next step
  TextReplaceAllInPlace(s, u"，", u"");            // both widths of comma
  TextReplaceAllInPlace(s, u"\"\\\"", u"\",\"");
  return s;
}

std::vector<std::u16string_view> SplitAtCommas(std::u16string_view text) {
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  for (auto comma = TextFind(text, u","); comma; comma = TextFind(text, u",", start)) {
    parts.push_back(text.substr(start, comma->begin - start));
    start = comma->end;
  }
  parts.push_back(text.substr(start));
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
