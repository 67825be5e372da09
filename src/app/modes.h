// The conversions the program offers, one row each: their number, the function that runs them,
// how the window offers them and the command line's subcommand. The windows build their option
// buttons from it, the command line its subcommands, and 実行 dispatches through it; a new
// conversion is a new row.
#pragma once

#include <string_view>

#include "di/di_csv.h"
#include "di/di_text.h"
#include "mydic/my_dic.h"
#include "price/price_master.h"
#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

using Conversion = RunOutcome (*)(RunFrame&, FileSystem&);

// The switches a subcommand takes besides -C DIR, as bits.
enum CommandFlag : unsigned {
  kAllItemsFlag = 1,     // --all-items: すべての項目にする
  kCountFlag = 2,        // --count: 処理中のレコード数をカウントする
  kSortAnswerFlags = 4,  // --sort and --no-sort: the answer to the question whether to sort
};

// The subcommand of the sorubex command that runs a conversion.
struct Command {
  std::string_view name;
  std::string_view summary;      // its line in the help
  std::string_view input = {};   // what its INPUT is; empty where it reads fixed files only
  std::string_view member = {};  // the kind of file it reads out of an archive of several: ".csv"
  unsigned flags = 0;            // CommandFlag bits
};

struct ModeRow {
  Mode mode;  // its number, as the form state holds it
  Conversion convert;
  // An option button of 出力条件 selects it for 実行; the button's caption is `label`.
  bool option_button;
  std::u16string_view label;
  Command command;
};

// In the order of their numbers. The full-width blanks (U+3000) around から, と and を作成する
// belong to the labels.
inline constexpr ModeRow kModes[] = {
    {.mode = Mode::kDiText,
     .convert = ConvertDiText,
     .option_button = true,
     .label = u"ZORVA(DI****.TXT)\u3000から\u3000ZORVA_DIC(s).htm(HTML形式辞書)\u3000と\u3000"
              u"ZORVA_DIC(s).csv\u3000を作成する",
     .command = {.name = "di",
                 .summary = "DI text (DI****.TXT) -> ZORVA_DIC.htm and ZORVA_DIC.csv; then the "
                            "rows sorted by reading key into ZORVA_DICs.csv and the dictionary "
                            "ZORVA_DICs.htm",
                 .input = "the DI text file",
                 .member = ".txt",
                 .flags = kAllItemsFlag | kCountFlag | kSortAnswerFlags}},
    {.mode = Mode::kDiCsv,
     .convert = ConvertDiCsv,
     .option_button = true,
     .label = u"ZORVA_DIC(s).csv\u3000から\u3000ZORVA_DIC2.htm(HTML形式辞書)\u3000を作成する",
     .command = {.name = "dicsv",
                 .summary = "DI dictionary CSV (a ZORVA_DIC.csv or ZORVA_DICs.csv) -> "
                            "ZORVA_DIC2.htm",
                 .input = "the DI dictionary CSV file",
                 .member = ".csv",
                 .flags = kCountFlag}},
    {.mode = Mode::kPriceMaster,
     .convert = ConvertPriceMaster,
     .option_button = true,
     .label = u"医薬品マスター(y.csv)\u3000から\u3000YAKKAs.htm(HTML形式辞書)\u3000を作成する",
     .command = {.name = "price",
                 .summary = "drug price master y.csv -> YAKKA.csv (rows in input order), "
                            "YAKKAs.csv (sorted by reading)\nand YAKKAs.htm (the price "
                            "dictionary)",
                 .input = "the drug price master (Shift_JIS CSV)",
                 .member = ".csv"}},
    {.mode = Mode::kMyDic,
     .convert = ConvertMyDic,
     .option_button = true,
     .label = u"MY_DICs.csv\u3000から\u3000MY_DICs.htm(HTML形式辞書)\u3000を作成する",
     .command = {.name = "mydic",
                 .summary = "MY_DICs.csv -> MY_DICs.htm (the user's own dictionary)"}},
};

// The row of a number, or null for a number no row has.
constexpr const ModeRow* FindMode(Mode mode) {
  for (const ModeRow& row : kModes) {
    if (row.mode == mode) return &row;
  }
  return nullptr;
}

}  // namespace sorubex
