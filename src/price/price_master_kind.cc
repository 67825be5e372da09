#include "price/price_master_kind.h"

#include <algorithm>
#include <vector>

#include "price/price_row.h"
#include "run/input_kind.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kExpected =
    u"医薬品マスターの行ではありません。医薬品マスター（y.csv）の各行には、二重引用符で囲んだ列が"
    u"コンマで区切って 34 個以上並び、3 列目は医薬品コード（数字）です。"
    u"医薬品マスターを指定してください。";

bool IsQuote(char16_t c) { return c == u'"' || c == u'＂'; }
bool IsDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９'); }

bool IsQuotedNumber(std::u16string_view column) {
  return column.size() >= 2 && IsQuote(column.front()) && IsQuote(column.back()) &&
         std::all_of(column.begin() + 1, column.end() - 1, IsDigit);
}

// The extraction pass passes over an empty line.
bool IsEmpty(std::u16string_view line) { return line.empty(); }

}  // namespace

bool FitsPriceMasterLine(std::u16string_view line) {
  std::u16string cleaned;
  std::vector<std::u16string_view> columns;
  CleanAndSplitPriceLine(line, cleaned, columns);
  return columns.size() >= kPriceColumnsNeeded && IsQuotedNumber(columns[price_column::kDrugCode]);
}

// Only the first line that is not empty is looked at: the master is published with every line
// alike and no header, so it tells a price master from the files given in its place; a later
// line of too few columns stays the extraction pass's failure, met where it stands.
std::optional<std::u16string> PriceMasterKindFailure(FileSystem& files,
                                                     const std::filesystem::path& input,
                                                     std::u16string_view member_extension) {
  return InputKindFailure(files, input, member_extension, IsEmpty, FitsPriceMasterLine, kExpected);
}

}  // namespace sorubex
