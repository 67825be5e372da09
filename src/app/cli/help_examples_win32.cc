#include "app/cli/cli_texts.h"

namespace sorubex {
namespace {

// cmd.exe expands %USERPROFILE%; the downloads folder (ダウンロード in Explorer) is Downloads.
constexpr std::string_view kExamples[] = {
    "sorubex di DI2412.TXT --all-items -C C:\\薬の辞書",
    "sorubex dicsv C:\\薬の辞書\\ZORVA_DICs.csv -C C:\\薬の辞書",
    "sorubex price y.csv -C C:\\薬の辞書",
    "sorubex price %USERPROFILE%\\Downloads\\y_ALL20240521.zip -C C:\\薬の辞書",
    "sorubex mydic -C C:\\薬の辞書",
    "sorubex book C:\\薬の辞書\\YAKKAs.htm C:\\薬の辞書\\MY_DICs.htm -C C:\\薬の辞書",
};

}  // namespace

std::span<const std::string_view> HelpExamples() { return kExamples; }

}  // namespace sorubex
