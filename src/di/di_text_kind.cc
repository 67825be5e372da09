#include "di/di_text_kind.h"

#include "di/di_line.h"
#include "run/input_kind.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kExpected =
    u"DI のテキストの行ではありません。DI のテキスト（DI****.TXT）の各行は、7 桁のレコードコードと "
    u"3 桁のタグ番号（100 商品名、101 商品コード、108 一般名…）で始まります。"
    u"DI のテキストを指定してください。";

// The read pass passes over a line that its clean-up leaves empty.
bool CleansToNothing(std::u16string_view raw_line) { return CleanDiLine(raw_line).empty(); }

}  // namespace

bool FitsDiTextLayout(std::u16string_view raw_line) {
  return BeginsWithCodeAndTag(CleanDiLine(raw_line));
}

// Only the first line is looked at: every line of a DI text has the layout, while the lines
// after it may be of any tag or none, which the read pass skips without a word; the first line
// alone tells a DI text from the CSV files that are given in its place.
std::optional<std::u16string> DiTextKindFailure(FileSystem& files,
                                                const std::filesystem::path& input,
                                                std::u16string_view member_extension) {
  return InputKindFailure(files, input, member_extension, CleansToNothing, FitsDiTextLayout,
                          kExpected);
}

}  // namespace sorubex
