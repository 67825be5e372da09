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

// The definition lines after the price: a heading, the field, a line break.
struct DefinitionLine {
  std::u16string_view heading;
  Field field;
};
constexpr DefinitionLine kDefinitionLines[] = {
    {u"【麻毒覚原向】", kClassWord},  {u"【先発・後発】", kGenericWord},
    {u"【医薬品コード】", kDrugCode}, {u"【薬価基準コード】", kStandardCode},
    {u"【変更年月日】", kChangeDate}, {u"【経過措置年月日】", kTransitionalDate},
};
constexpr std::u16string_view kLineBreak = u"<BR>";

// The row without its double quotes (of either width: a quote is a one-character search, so its
// own fold decides).
void RemoveQuotes(std::u16string_view row, std::u16string& out) {
  const char16_t* fold = CharacterFolds();
  out.resize(row.size());
  char16_t* dst = out.data();
  for (char16_t c : row) {
    if (fold[c] != u'"') *dst++ = c;
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
}

}  // namespace

void WritePriceEntry(LineWriter& file, std::u16string_view row, PriceEntryScratch& scratch) {
  RemoveQuotes(row, scratch.unquoted);
  std::vector<std::u16string_view>& f = scratch.fields;
  SplitAtCommas(scratch.unquoted, f);
  // A row has exactly eleven fields: its columns hold no comma after the line's clean-up.
  f.resize(kFieldCount);

  WritePlainHeadwordLine(file, f[kDrugName]);
  for (Field key : {kKey, kKanaName, kDrugName}) WriteKeyLine(file, f[key]);
  file.WriteLine(kDefinitionStart);
  file.WriteLine({u"【薬価】", f[kPrice], u"円／", f[kUnit], kLineBreak});
  for (const DefinitionLine& d : kDefinitionLines) {
    file.WriteLine({d.heading, f[d.field], kLineBreak});
  }
  file.WriteLine(kDefinitionEnd);
}

}  // namespace sorubex
