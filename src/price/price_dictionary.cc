#include "price/price_dictionary.h"

#include <array>

#include "dictionary/dictionary_file.h"
#include "price/price_row.h"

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
constexpr std::u16string_view kPriceHeading = u"【薬価】";
constexpr std::u16string_view kPerUnit = u"円／";
constexpr std::size_t kLongRow = 1 << 16;

// The entry's fixed texts, in CP932: they make up more than half of every entry.
struct EncodedTexts {
  std::string line_break = EncodedFixedText(kLineBreak);
  std::string price_heading = EncodedFixedText(kPriceHeading);
  std::string per_unit = EncodedFixedText(kPerUnit);
  std::string definition_start = EncodedFixedText(kDefinitionStart);
  std::string definition_end = EncodedFixedText(kDefinitionEnd);
  std::array<std::string, std::size(kDefinitionLines)> headings = [] {
    std::array<std::string, std::size(kDefinitionLines)> encoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
      encoded[i] = EncodedFixedText(kDefinitionLines[i].heading);
    }
    return encoded;
  }();
};

// The entry written from its fields as text.
void WriteEntryText(LineWriter& file, const std::vector<std::u16string_view>& f) {
  WritePlainHeadwordLine(file, f[kDrugName]);
  for (Field key : {kKey, kKanaName, kDrugName}) WriteKeyLine(file, f[key]);
  file.WriteLine(kDefinitionStart);
  file.WriteLine({kPriceHeading, f[kPrice], kPerUnit, f[kUnit], kLineBreak});
  for (const DefinitionLine& d : kDefinitionLines) {
    file.WriteLine({d.heading, f[d.field], kLineBreak});
  }
  file.WriteLine(kDefinitionEnd);
}

}  // namespace

void WritePriceEntry(LineWriter& file, std::u16string_view row, PriceEntryScratch& scratch) {
  static const EncodedTexts texts;
  std::vector<std::u16string_view>& f = scratch.fields;
  SplitAtCommasWithoutQuotes(row, scratch.unquoted, f);
  // A row has exactly eleven fields: its columns hold no comma after the line's clean-up.
  f.resize(kFieldCount);
  // A long row goes through the writer field by field: encoding it ahead would take fresh room of
  // four bytes a character, dearer than encoding its repeated fields twice.
  if (row.size() > kLongRow) return WriteEntryText(file, f);
  // The rows of a run that wrote YAKKA.csv never hold a character CP932 cannot.
  std::array<std::string_view, kFieldCount> e{};
  if (!EncodeFields(f, scratch.encoded, e)) {
    WriteEntryText(file, f);  // the writer then names the line and the character
    return;
  }

  WritePlainHeadwordLine(file, e[kDrugName]);
  for (Field key : {kKey, kKanaName, kDrugName}) WriteKeyLine(file, e[key]);
  file.WriteEncodedLine({texts.definition_start});
  file.WriteEncodedLine(
      {texts.price_heading, e[kPrice], texts.per_unit, e[kUnit], texts.line_break});
  for (std::size_t i = 0; i < std::size(kDefinitionLines); ++i) {
    file.WriteEncodedLine({texts.headings[i], e[kDefinitionLines[i].field], texts.line_break});
  }
  file.WriteEncodedLine({texts.definition_end});
}

}  // namespace sorubex
