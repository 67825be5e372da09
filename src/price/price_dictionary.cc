#include "price/price_dictionary.h"

#include "dictionary/dictionary_file.h"
#include "price/price_row.h"
#include "text/text_compare.h"

namespace sorubex {
namespace {

// Fields of a price row, in row order.
enum Field : std::size_t {
  kKey,
  kKanaName,
  kDrugName,
  kPrice,
  kUnit,
  kClassWord,
  kGenericWord,
  kDrugCode,
  kStandardCode,
  kChangeDate,
  kTransitionalDate,
  kFieldCount,
};

// The definition lines after <dd>: heading, field and what closes the line.
struct DefinitionLine {
  std::u16string_view heading;
  Field field;
};
constexpr DefinitionLine kDefinitionLines[] = {
    {u"【麻毒覚原向】", kClassWord},       {u"【先発・後発】", kGenericWord},
    {u"【医薬品コード】", kDrugCode},      {u"【薬価基準コード】", kStandardCode},
    {u"【変更年月日】", kChangeDate},      {u"【経過措置年月日】", kTransitionalDate},
};
constexpr std::u16string_view kLineBreak = u"<BR>";

void Assign(std::u16string& line, std::initializer_list<std::u16string_view> parts) {
  line.clear();
  for (std::u16string_view part : parts) line += part;
}

}  // namespace

void PriceEntryLines(std::u16string_view row, std::vector<std::u16string>& lines) {
  const std::u16string unquoted = TextReplaceAll(row, u"\"", u"");
  std::vector<std::u16string_view> fields = SplitAtCommas(unquoted);
  // A row has exactly eleven fields: its columns hold no comma after the line's clean-up.
  fields.resize(kFieldCount);

  lines.resize(kPriceEntryLines);
  std::size_t n = 0;
  lines[n++] = PlainHeadwordLine(fields[kDrugName]);
  lines[n++] = KeyLine(fields[kKey]);
  lines[n++] = KeyLine(fields[kKanaName]);
  lines[n++] = KeyLine(fields[kDrugName]);
  lines[n++] = kDefinitionStart;
  Assign(lines[n++], {u"【薬価】", fields[kPrice], u"円／", fields[kUnit], kLineBreak});
  for (const DefinitionLine& d : kDefinitionLines) {
    Assign(lines[n++], {d.heading, fields[d.field], kLineBreak});
  }
  lines[n++] = kDefinitionEnd;
}

}  // namespace sorubex
