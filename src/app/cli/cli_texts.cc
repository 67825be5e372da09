/*
 * Holds the wording of the help and of the usage errors as parallel Japanese and English
 * constants, and builds the error messages from them. For a UsageError, SentenceOf picks a
 * template by the problem and by which fields are empty, and Filled replaces the {fields} in it
 * with the error's values, Joined having made the list behind {names}. UsageMessage runs these
 * steps in turn and adds a suggestion or the known subcommands, then a hint line. The tables are
 * constants that live as long as the program, so views and references into them never dangle.
 */
#include "app/cli/cli_texts.h"

namespace sorubex {
namespace {

// Some entries are fragments that other text is joined to, so the spaces, commas and line breaks
// at their ends belong to the layout: a file kind such as ".csv" goes between input_in_zip and
// input_in_zip_end.
constexpr HelpTexts kJapaneseHelp = {
    .description =
        "sorubex は医薬品の情報（Shift_JIS のテキスト）から HTML形式辞書と CSV を作ります。\n"
        "出力はプログラムフォルダー（-C DIR、既定は現在のフォルダー）に決まった名前で書き、\n"
        "同じ名前のファイルは確かめずに置き換えます。INPUT にはダウンロードしたままの .zip も\n"
        "指定でき、中のファイルを展開せずにそのまま読みます。",
    .usage = "使い方",
    .arguments = "引数",
    .options = "オプション",
    .subcommands = "サブコマンド",
    .help = "この説明を表示して終わります",
    .version = "バージョンを表示して終わります",
    .directory =
        "プログラムフォルダー: 出力を書き、決まった入力（MY_DICs.csv）を読むフォルダー\n"
        "（既定は現在のフォルダー）",
    .all_items =
        "すべての項目にする: 組成、一般的注意、慎重投与、注意の項目、副作用、\n"
        "併用注意、臨床検査値への影響、薬効薬理、体内薬物動態も出力します",
    .count =
        "処理中のレコード数をカウントする: 読んでいるレコードのコードと\n"
        "読んだ行数を状態の行に表示します",
    .sort = "並べ替えるかの問いに OK と答えます（既定）",
    .no_sort =
        "並べ替えるかの問いにキャンセルと答えます: ZORVA_DIC.htm と ZORVA_DIC.csv で\n"
        "終わり、正常終了（終了コード 0）です",
    .no_epwing = "EPWING 形式の辞書（EPWING フォルダー）を作りません",
    .no_stardict = "StarDict 形式の辞書（StarDict フォルダー）を作りません",
    .input_in_folder = "（現在のフォルダーから見た名前）、\n",
    .inputs_in_folder = "（現在のフォルダーから見た名前）。いくつでも並べられます",
    .input_in_zip = "またはそれを収めた .zip（中のただ 1 つのファイルか、\nただ 1 つの ",
    .input_in_zip_end = " ファイルを読みます）",
    .exit_status =
        "終了コード: 0 は完了（--no-sort で並べ替えなかったときも）、1 は拒否・失敗・\n"
        "中断（Ctrl-C）、2 は使い方の誤りです。",
    .messages =
        "メッセージ: コンソールにはそのまま（Unicode で）表示します。Windows でファイルや\n"
        "パイプに出すときは Shift_JIS（CP932）、改行は CR LF で、CP932 にない文字は\n"
        "「?」になります。そのほかでは UTF-8 です。ファイル名は日本語でもかまいません。",
    .examples = "例",
};

// The initializers must keep the order in which HelpTexts declares its members, and a member left
// out still compiles, as an empty view. A new text therefore has to be added to both tables.
constexpr HelpTexts kEnglishHelp = {
    .description =
        "sorubex turns Japanese pharmaceutical reference data (Shift_JIS text) into HTML "
        "dictionary\n"
        "files plus CSV intermediates. Outputs are written into the program folder (-C DIR,\n"
        "default: the current directory) under fixed names and overwritten without asking.\n"
        "An INPUT may be a .zip archive as downloaded: the file it holds is read straight out of\n"
        "it, with nothing unpacked.",
    .usage = "Usage",
    .arguments = "Arguments",
    .options = "Options",
    .subcommands = "Subcommands",
    .help = "print this help and exit",
    .version = "print the version and exit",
    .directory =
        "program folder: where outputs are written and fixed inputs\n"
        "(MY_DICs.csv) are read (default: the current directory)",
    .all_items =
        "all items (すべての項目にする): also 組成, 一般的注意, 慎重投与, the 注意 items,\n"
        "副作用, 併用注意, 臨床検査値への影響, 薬効薬理 and 体内薬物動態",
    .count =
        "show the record code and the number of lines read so far in the status\n"
        "line (処理中のレコード数をカウントする)",
    .sort = "answer OK to the question whether to sort (default)",
    .no_sort =
        "answer Cancel: stop after ZORVA_DIC.htm and ZORVA_DIC.csv, a normal end\n"
        "(exit status 0)",
    .no_epwing = "do not write the EPWING book (the EPWING folder)",
    .no_stardict = "do not write the StarDict dictionaries (the StarDict folder)",
    .input_in_folder = ", relative to the current directory;\n",
    .inputs_in_folder = ", relative to the current directory; one or more",
    .input_in_zip = "or a .zip holding it (its only file, or its one ",
    .input_in_zip_end = " file)",
    .exit_status =
        "Exit status: 0 when the run completed (or the sort was declined with --no-sort), "
        "1 when it\nwas refused, failed or cancelled (Ctrl-C), 2 on a usage error.",
    .messages =
        "Messages: on a console as they are (Unicode); written to a file or a pipe on Windows they "
        "are\nShift_JIS (CP932) with CR LF, as other Japanese Windows tools write, and a character "
        "CP932\ncannot hold is shown as \"?\"; elsewhere they are UTF-8. File names may be "
        "Japanese.",
    .examples = "Examples",
};

// The usage errors' sentences; {sub}, {arg}, {input}, {suggestion} and {names} are filled in.
struct ErrorTexts {
  std::string_view no_subcommand;
  std::string_view unknown_subcommand;
  // Appended straight after the main sentence with nothing between, which is why the English text
  // starts with a space; known_subcommands is joined the same way.
  std::string_view did_you_mean;
  std::string_view known_subcommands;
  std::string_view unknown_option;
  // Used instead of unknown_option when the error names a subcommand.
  std::string_view unknown_option_of;
  std::string_view extra_input;
  std::string_view no_input_taken;
  std::string_view missing_input;
  std::string_view missing_folder;
  std::string_view no_such_folder;
  std::string_view sort_and_no_sort;
  std::string_view other;
  // {sub} touches the command name here because UsageMessage fills it with a value that brings its
  // own leading space.
  std::string_view help_hint;
  // Put between the names by Joined; it is not a template.
  std::string_view name_separator;
};

constexpr ErrorTexts kJapaneseErrors = {
    .no_subcommand = "サブコマンド（{names} のどれか）を指定してください。",
    .unknown_subcommand = "「{arg}」というサブコマンドはありません。",
    .did_you_mean = "{suggestion} のことですか？",
    .known_subcommands = "サブコマンドは {names} のどれかで、入力ファイルの前に書きます。",
    .unknown_option = "「{arg}」というオプションはありません。",
    .unknown_option_of = "{sub} に「{arg}」というオプションはありません。",
    .extra_input = "{sub} の入力ファイルは 1 つだけです（余分な引数「{arg}」）。",
    .no_input_taken = "{sub} は入力ファイルを取りません（余分な引数「{arg}」）。",
    .missing_input = "{sub} の入力ファイル INPUT（{input}）を指定してください。",
    .missing_folder = "-C（--directory）の後にプログラムフォルダーを指定してください。",
    .no_such_folder =
        "フォルダー「{arg}」がありません（-C にはあるフォルダーを指定してください）。",
    .sort_and_no_sort = "--sort と --no-sort は一緒に指定できません。",
    .other = "引数が正しくありません（{arg}）。",
    .help_hint = "使い方は「sorubex{sub} --help」で表示されます。",
    .name_separator = "、",
};

// Unlike the Japanese table, `other` is the bare {arg}, so the parser's own words become the whole
// sentence.
constexpr ErrorTexts kEnglishErrors = {
    .no_subcommand = "a subcommand is required: one of {names}.",
    .unknown_subcommand = "there is no subcommand \"{arg}\".",
    .did_you_mean = " Did you mean {suggestion}?",
    .known_subcommands = " The subcommands are {names}, written before the input file.",
    .unknown_option = "there is no option \"{arg}\".",
    .unknown_option_of = "{sub} has no option \"{arg}\".",
    .extra_input = "{sub} takes one INPUT; \"{arg}\" is one too many.",
    .no_input_taken = "{sub} takes no INPUT; \"{arg}\" is not expected.",
    .missing_input = "{sub} needs its INPUT: {input}.",
    .missing_folder = "-C (--directory) needs the program folder after it.",
    .no_such_folder = "the folder \"{arg}\" does not exist (-C needs an existing folder).",
    .sort_and_no_sort = "--sort and --no-sort cannot be given together.",
    .other = "{arg}",
    .help_hint = "Run 'sorubex{sub} --help' for usage.",
    .name_separator = ", ",
};

// The separator goes in only once something has been written, so "di" and "price" with ", " give
// "di, price", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string_view>& names, std::string_view separator) {
  std::string joined;
  for (std::string_view name : names) {
    if (!joined.empty()) joined += separator;
    joined += name;
  }
  return joined;
}

// The sentence with its {fields} filled in from the error.
std::string Filled(std::string_view sentence, const UsageError& error, std::string_view names) {
  // The values are views into `error` and `names`, good only for this call. No key is the
  // beginning of another, so the order of the table does not affect what matches.
  const std::pair<std::string_view, std::string_view> fields[] = {
      {"{sub}", error.subcommand},        {"{arg}", error.argument}, {"{input}", error.input},
      {"{suggestion}", error.suggestion}, {"{names}", names},
  };
  std::string text;
  // A single pass from left to right: inserted values are not scanned again, so an argument typed
  // as "{names}" appears in the message just as typed. The index moves by a whole key or by one
  // byte, hence no step in the loop header.
  for (std::size_t i = 0; i < sentence.size();) {
    bool replaced = false;
    for (const auto& [field, value] : fields) {
      if (sentence.substr(i).starts_with(field)) {
        text += value;
        i += field.size();
        replaced = true;
        break;
      }
    }
    // Copying single bytes keeps Japanese text whole, since the byte of "{" never occurs inside a
    // multibyte UTF-8 character. A brace that starts no known key is copied as it is.
    if (!replaced) text += sentence[i++];
  }
  return text;
}

std::string_view SentenceOf(const UsageError& error, const ErrorTexts& texts) {
  switch (error.problem) {
    case UsageProblem::kNoSubcommand:
      return texts.no_subcommand;
    case UsageProblem::kUnknownSubcommand:
      return texts.unknown_subcommand;
    case UsageProblem::kUnknownOption:
      // With subcommand "price" and argument "--foo" the result reads: price has no option
      // "--foo".
      return error.subcommand.empty() ? texts.unknown_option : texts.unknown_option_of;
    case UsageProblem::kExtraArgument:
      // An empty `input` is read as a subcommand that takes no file, so whoever fills the error
      // must set `input` for one that does, or the wrong sentence is chosen.
      return error.input.empty() ? texts.no_input_taken : texts.extra_input;
    case UsageProblem::kMissingInput:
      return texts.missing_input;
    case UsageProblem::kMissingFolder:
      return texts.missing_folder;
    case UsageProblem::kNoSuchFolder:
      return texts.no_such_folder;
    case UsageProblem::kSortAndNoSort:
      return texts.sort_and_no_sort;
    case UsageProblem::kOther:
      // Leaves the switch for the shared return below. With no default label, a compiler can warn
      // when a new UsageProblem is not handled here.
      break;
  }
  return texts.other;
}

}  // namespace

// Every language but English gets the Japanese texts. HelpFormatter keeps a reference to its
// HelpTexts, so this has to return a lasting object and not a temporary.
const HelpTexts& HelpTextsIn(Language language) {
  return language == Language::kEnglish ? kEnglishHelp : kJapaneseHelp;
}

std::string UsageMessage(const UsageError& error, Language language) {
  const ErrorTexts& texts = language == Language::kEnglish ? kEnglishErrors : kJapaneseErrors;
  // Needed by the sentences that contain {names}; for those the caller must have filled
  // `subcommands`, or the list comes out empty.
  const std::string names = Joined(error.subcommands, texts.name_separator);
  std::string message = "sorubex: " + Filled(SentenceOf(error, texts), error, names);
  // A suggestion replaces the full list of names. For "pricee" with the suggestion "price", the
  // English message continues with "Did you mean price?"; without one, an unknown subcommand is
  // followed by all the names.
  if (!error.suggestion.empty()) {
    message += Filled(texts.did_you_mean, error, names);
  } else if (error.problem == UsageProblem::kUnknownSubcommand) {
    message += Filled(texts.known_subcommands, error, names);
  }
  // A separate error carries the subcommand with a space in front: "price" gives 'sorubex price
  // --help', and an empty one gives 'sorubex --help' with no double space.
  UsageError hint;
  if (!error.subcommand.empty()) hint.subcommand = " " + error.subcommand;
  return message + "\n" + Filled(texts.help_hint, hint, names) + "\n";
}

}  // namespace sorubex
