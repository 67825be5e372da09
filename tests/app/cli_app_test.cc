/*
 * Runs the command line inside the test process and checks what a user would see: the exit status,
 * the text on each output stream and the files left on disk. Most tests put fixture bytes into
 * scratch folders, call RunCli, and compare the files written with expected fixtures byte for
 * byte. The statuses they hold to are 0 for a completed run, 1 for a refused or failed one and 2
 * for a wrong command line. InFolder changes the current directory around a run, to tell where
 * input is looked up from where output goes. The last test calls RunModeForExitStatus directly,
 * with an in-memory file system and a recording frame, so that it can throw in the middle of a
 * run.
 */
#include "app/cli/cli_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/cli/help_formatter.h"
#include "app/modes.h"
#include "archive/zip_test_support.h"
#include "run/frame_texts.h"
#include "test_support.h"
#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// What one run left behind. The two streams stay apart because the tests also check which of them
// a message went to.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Calls RunCommandLine as main would, with string streams in place of the console. `args` leaves
// out the program name; the language is Japanese unless a test asks for English.
Result RunCli(std::vector<std::string> args, Language language = Language::kJapanese) {
  // The program name goes in before any pointer is taken: inserting moves the strings, and a
  // c_str() taken earlier could be left dangling.
  args.insert(args.begin(), "sorubex");
  std::vector<const char*> argv;
  // The pointers borrow from `args`, which stays unchanged until the call returns. No null pointer
  // follows the last one, so the callee has to go by the count.
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, language);
  return {status, out.str(), err.str()};
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Compares fragments rather than the whole help, so wording elsewhere can change freely. Many
// fragments carry their line breaks and column spacing, so the layout is held to as well.
TEST(CommandLine, HelpInJapanese) {
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* line :
       {"使い方:\n  sorubex di INPUT [--all-items] [--count] [--sort | --no-sort] [-C DIR]\n"
        "  sorubex dicsv INPUT [--count] [-C DIR]\n  sorubex price INPUT [-C DIR]\n"
        "  sorubex mydic [-C DIR]\n  sorubex book INPUT... [-C DIR]\n"
        "  sorubex --help | --version\n",
        "\nオプション:\n  -h,--help             この説明を表示して終わります\n",
        "\nサブコマンド:\n",
        "  price                 医薬品マスター（y.csv）から YAKKA.csv（入力の順）、\n",
        "  mydic                 プログラムフォルダーの MY_DICs.csv から自分の辞書 MY_DICs.htm",
        "INPUT にはダウンロードしたままの .zip も", "終了コード: 0 は完了", "\n例:\n"}) {
    // The whole help is printed on failure, since the missing fragment alone would not show what
    // stands in its place.
    EXPECT_TRUE(Has(help.out, line)) << line << "\n" << help.out;
  }
  const Result price = RunCli({"price", "--help"});
  EXPECT_EQ(price.status, 0);
  for (const char* line :
       {"使い方: sorubex price INPUT [-C DIR]\n",
        "\n引数:\n  INPUT                 医薬品マスター（Shift_JIS の CSV）（現在のフォルダーから",
        "\nオプション:\n  -h,--help             この説明を表示して終わります\n"
        "  -C,--directory DIR    プログラムフォルダー: 出力を書き"}) {
    EXPECT_TRUE(Has(price.out, line)) << line << "\n" << price.out;
  }
  // Every mode that reads a file of the user's choice tells that a .zip holding it will do.
  for (const auto& [mode, member] :
       {std::pair{"di", ".txt"}, std::pair{"dicsv", ".csv"}, std::pair{"price", ".csv"}}) {
    // The pair gives the mode and the extension looked for inside the archive: for "di" the help
    // must contain "ただ 1 つの .txt ファイルを読みます）".
    const std::string mode_help = RunCli({mode, "--help"}).out;
    EXPECT_TRUE(Has(mode_help, std::string("ただ 1 つの ") + member + " ファイルを読みます）"))
        << mode_help;
  }
  const std::string di = RunCli({"di", "--help"}).out;
  EXPECT_TRUE(Has(di, "  --all-items           すべての項目にする: 組成、")) << di;
  EXPECT_TRUE(Has(di, "  --no-sort             並べ替えるかの問いにキャンセルと答えます")) << di;
  // Nothing of the parser's own English is left: its headings, type names and notes.
  for (const std::string& text : {help.out, price.out, di}) {
    // The search respects case, so only these exact spellings count: "TEXT" does not match the
    // "TXT" of a file name, for example.
    for (const char* english : {"Usage", "Options", "OPTIONS", "TEXT", "REQUIRED", "Excludes",
                                "Positionals", "Print this"}) {
      EXPECT_FALSE(Has(text, english)) << english << "\n" << text;
    }
  }
}

// The English side is sampled only: a heading, the start of one subcommand's row, the note on
// archives and the folder option.
TEST(CommandLine, HelpInEnglishAndVersion) {
  const Result help = RunCli({"--help"}, Language::kEnglish);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Has(help.out, "Usage:\n  sorubex di INPUT [--all-items]")) << help.out;
  EXPECT_TRUE(Has(help.out, "\nSubcommands:\n  di                    DI text (DI****.TXT) ->"))
      << help.out;
  const Result price = RunCli({"price", "--help"}, Language::kEnglish);
  EXPECT_TRUE(Has(price.out, "Usage: sorubex price INPUT [-C DIR]\n")) << price.out;
  EXPECT_TRUE(Has(price.out, "or a .zip holding it (its only file, or its one .csv file)"))
      << price.out;
  EXPECT_TRUE(Has(price.out, "  -C,--directory DIR    program folder:")) << price.out;
  Result version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  // Compared whole, line end included, so raising the program's version means changing this line
  // too.
  EXPECT_EQ(version.out, "sorubex 1.4.1\n");
}

// A command taking one INPUT or more (as a book of several dictionaries would) says so.
TEST(CommandLine, SynopsisOfARow) {
  // Relies on di being the first row of kModes; reordering that table breaks this check even if
  // Synopsis is right.
  EXPECT_EQ(Synopsis(kModes[0].command),
            "sorubex di INPUT [--all-items] [--count] [--sort | --no-sort] [-C DIR]");
  // A row made up for the test, so the result depends on the fields given here alone.
  // several_inputs turns INPUT into "INPUT...", and the -C part appears although the row does not
  // mention it.
  EXPECT_EQ(Synopsis({.name = "book",
                      .summary = {"辞書から本を作ります", "books from dictionaries"},
                      .input = {"辞書", "dictionaries"},
                      .several_inputs = true}),
            "sorubex book INPUT... [-C DIR]");
}

// Each usage error names what was wrong, in the user's language, and exits with 2.
TEST(CommandLine, UsageErrorsNameWhatWasWrong) {
  // One wrong command line with its message in both languages. The texts leave out the leading
  // "sorubex: ", which the loop below adds.
  struct Case {
    std::vector<std::string> args;
    std::string japanese;
    std::string english;
  };
  // The cases come in near pairs that must be told apart. "pricee" and "Prcie" are close enough to
  // price to get a suggestion, while "y.csv" gets the list of subcommands instead. "--cont" after
  // di suggests --count, but price is told it has no --count, an option that di does take. The
  // hint in the last line names the subcommand's own help once the subcommand is known. The input
  // files named are not created here; the command line is to be rejected with 2, not with the 1 of
  // an unreadable file.
  const Case cases[] = {
      {{},
       "サブコマンド（di、dicsv、price、mydic、book のどれか）を指定してください。\n"
       "使い方は「sorubex --help」で表示されます。\n",
       "a subcommand is required: one of di, dicsv, price, mydic, book.\n"
       "Run 'sorubex --help' for usage.\n"},
      {{"pricee", "y.csv"},
       "「pricee」というサブコマンドはありません。price のことですか？\n"
       "使い方は「sorubex --help」で表示されます。\n",
       "there is no subcommand \"pricee\". Did you mean price?\nRun 'sorubex --help' for usage.\n"},
      {{"Prcie", "y.csv"},
       "「Prcie」というサブコマンドはありません。price のことですか？\n"
       "使い方は「sorubex --help」で表示されます。\n",
       "there is no subcommand \"Prcie\". Did you mean price?\nRun 'sorubex --help' for usage.\n"},
      {{"y.csv"},
       "「y.csv」というサブコマンドはありません。サブコマンドは di、dicsv、price、mydic、book "
       "のどれかで、入力ファイルの前に書きます。\n使い方は「sorubex --help」で表示されます。\n",
       "there is no subcommand \"y.csv\". The subcommands are di, dicsv, price, mydic, book, "
       "written "
       "before the input file.\nRun 'sorubex --help' for usage.\n"},
      {{"--bogus"},
       "「--bogus」というオプションはありません。\n使い方は「sorubex --help」で表示されます。\n",
       "there is no option \"--bogus\".\nRun 'sorubex --help' for usage.\n"},
      // An option before the subcommand is taken as one of the subcommand's.
      {{"--bogus", "price", "y.csv"},
       "price に「--bogus」というオプションはありません。\n"
       "使い方は「sorubex price --help」で表示されます。\n",
       "price has no option \"--bogus\".\nRun 'sorubex price --help' for usage.\n"},
      {{"price", "--bogus"},
       "price に「--bogus」というオプションはありません。\n"
       "使い方は「sorubex price --help」で表示されます。\n",
       "price has no option \"--bogus\".\nRun 'sorubex price --help' for usage.\n"},
      {{"di", "x.txt", "--cont"},
       "di に「--cont」というオプションはありません。--count のことですか？\n"
       "使い方は「sorubex di --help」で表示されます。\n",
       "di has no option \"--cont\". Did you mean --count?\nRun 'sorubex di --help' for usage.\n"},
      {{"price", "--count", "y.csv"},
       "price に「--count」というオプションはありません。\n"
       "使い方は「sorubex price --help」で表示されます。\n",
       "price has no option \"--count\".\nRun 'sorubex price --help' for usage.\n"},
      {{"price"},
       "price の入力ファイル INPUT（医薬品マスター（Shift_JIS の CSV））を指定してください。\n"
       "使い方は「sorubex price --help」で表示されます。\n",
       "price needs its INPUT: the drug price master (Shift_JIS CSV).\n"
       "Run 'sorubex price --help' for usage.\n"},
      {{"di", "-C", "."},
       "di の入力ファイル INPUT（DI テキストのファイル）を指定してください。\n"
       "使い方は「sorubex di --help」で表示されます。\n",
       "di needs its INPUT: the DI text file.\nRun 'sorubex di --help' for usage.\n"},
      {{"price", "y.csv", "extra.csv"},
       "price の入力ファイルは 1 つだけです（余分な引数「extra.csv」）。\n"
       "使い方は「sorubex price --help」で表示されます。\n",
       "price takes one INPUT; \"extra.csv\" is one too many.\n"
       "Run 'sorubex price --help' for usage.\n"},
      {{"mydic", "MY_DICs.csv"},
       "mydic は入力ファイルを取りません（余分な引数「MY_DICs.csv」）。\n"
       "使い方は「sorubex mydic --help」で表示されます。\n",
       "mydic takes no INPUT; \"MY_DICs.csv\" is not expected.\n"
       "Run 'sorubex mydic --help' for usage.\n"},
      {{"price", "y.csv", "-C"},
       "-C（--directory）の後にプログラムフォルダーを指定してください。\n"
       "使い方は「sorubex price --help」で表示されます。\n",
       "-C (--directory) needs the program folder after it.\n"
       "Run 'sorubex price --help' for usage.\n"},
      {{"mydic", "-C", "/nonexistent/folder"},
       "フォルダー「/nonexistent/folder」がありません（-C "
       "にはあるフォルダーを指定してください）。\n"
       "使い方は「sorubex mydic --help」で表示されます。\n",
       "the folder \"/nonexistent/folder\" does not exist (-C needs an existing folder).\n"
       "Run 'sorubex mydic --help' for usage.\n"},
      {{"di", "x.txt", "--sort", "--no-sort"},
       "--sort と --no-sort は一緒に指定できません。\n"
       "使い方は「sorubex di --help」で表示されます。\n",
       "--sort and --no-sort cannot be given together.\nRun 'sorubex di --help' for usage.\n"},
  };
  for (const Case& c : cases) {
    const Result japanese = RunCli(c.args);
    EXPECT_EQ(japanese.status, 2) << c.japanese;
    // Equality rather than a search, so an extra line or a second message on stderr fails the
    // case.
    EXPECT_EQ(japanese.err, "sorubex: " + c.japanese);
    EXPECT_TRUE(japanese.out.empty()) << japanese.out;
    // The same arguments again in English; the status must not depend on the language.
    const Result english = RunCli(c.args, Language::kEnglish);
    EXPECT_EQ(english.status, 2) << c.english;
    EXPECT_EQ(english.err, "sorubex: " + c.english);
  }
}

// CLI11 would take "/..." for an option on Windows and then miss the input.
TEST(CommandLine, AnInputFromTheRootIsNoOption) {
  testing::ScratchFolder dir;
  const Result r = RunCli({"price", "/no-such-folder/y.csv", "-C", dir.path().string()});
  // The status tells the two readings apart: 1 means the path was accepted as INPUT and then could
  // not be read, whereas 2 would mean the parser had rejected it as an option.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("y.csv"), std::string::npos) << r.err;
}

// mydic takes no INPUT: its source is MY_DICs.csv in the folder given with -C, and the result is
// written beside it.
TEST(CommandLine, MyDicWritesIntoTheFolderAndLogs) {
  testing::ScratchFolder dir;
  testing::WriteBytes(dir / "MY_DICs.csv", testing::FixtureBytes("mydic/example.csv"));
  Result r = RunCli({"mydic", "-C", dir.path().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::ReadBytes(dir / "MY_DICs.htm"),
            testing::FixtureBytes("mydic/example.expected.htm"));
  EXPECT_NE(r.out.find("開始："), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" MY_DICs.csvからMY_DICs.htmを作成しました．"), std::string::npos) << r.out;
  // A run that succeeds reports on stdout only; an empty stderr shows that nothing was reported as
  // a failure.
  EXPECT_TRUE(r.err.empty()) << r.err;
}

// The month's dictionaries made into the viewers' books, each asked-for folder and no other.
TEST(CommandLine, BookWritesTheBooksOfTheDictionariesGiven) {
  testing::ScratchFolder dir;
  testing::WriteBytes(dir / "MY_DICs.csv", testing::FixtureBytes("mydic/example.csv"));
  // ASSERT rather than EXPECT, because the dictionary made here is the input of the rest of the
  // test; without it the later failures would only mislead.
  ASSERT_EQ(RunCli({"mydic", "-C", dir.path().string()}).status, 0);
  const std::string dictionary = (dir / "MY_DICs.htm").string();
  Result r = RunCli({"book", dictionary, "-C", dir.path().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "EPWING" / "CATALOGS"));
  EXPECT_TRUE(std::filesystem::exists(dir / "StarDict" / "MY_DICs" / "MY_DICs.ifo"));
  EXPECT_NE(r.out.find(" 辞書からStarDict形式の辞書を作成しました．"), std::string::npos) << r.out;

  // A fresh folder, because `dir` already holds a StarDict folder from the first run and could not
  // show that --no-stardict left it out.
  testing::ScratchFolder only;
  r = RunCli({"book", dictionary, "--no-stardict", "-C", only.path().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(only / "EPWING" / "CATALOGS"));
  EXPECT_FALSE(std::filesystem::exists(only / "StarDict"));

  // A dictionary that is named but missing is a failed run, status 1; naming none at all, as in
  // the call after it, is a usage error, status 2.
  r = RunCli({"book", (dir / "none.htm").string(), "-C", only.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("none.htm"), std::string::npos) << r.err;
  r = RunCli({"book", "-C", only.path().string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("book の入力ファイル INPUT（HTML形式辞書（.htm））を指定してください。"),
            std::string::npos)
      << r.err;
}

// The scratch folder is empty, so the command line is valid and it is the run that fails, for want
// of its source file.
TEST(CommandLine, FailureExitsWithOneAndSaysWhyOnStderr) {
  testing::ScratchFolder dir;
  Result r = RunCli({"mydic", "-C", dir.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("MY_DICs.csv"), std::string::npos) << r.err;
}

// Runs with the current directory changed, as a user in another folder would.
class InFolder {
 public:
  // The old directory is saved by the initializer, before the body changes it. If the change
  // throws, no object exists, its destructor does not run, and the directory is still the old one.
  explicit InFolder(const std::filesystem::path& folder)
      : before_(std::filesystem::current_path()) {
    // The current directory belongs to the whole process, so while an InFolder lives every
    // relative path in the program resolves against `folder`.
    std::filesystem::current_path(folder);
  }
  // Runs however the scope is left, so a test that throws midway does not leave later tests in a
  // scratch folder.
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

// Uses two folders so that the two roles cannot be confused: the relative input exists only under
// `work`, and the outputs must appear only under `program`.
TEST(CommandLine, PriceReadsInputFromTheCurrentFolderAndWritesIntoTheProgramFolder) {
  testing::ScratchFolder work, program;
  std::filesystem::create_directory(work / "data");
  testing::WriteBytes(work / "data" / "y.csv", testing::FixtureBytes("price/cases.csv"));
  Result r;
  {
    // The inner scope ends right after the run, so the checks below are made from the original
    // directory. `r` is declared outside it to outlive it.
    InFolder in(work.path());
    r = RunCli({"price", "data/y.csv", "-C", program.path().string()});
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  for (const char* name : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
    // The fixture name is the prefix plus the output name: YAKKA.csv is compared with
    // price/cases.expected.YAKKA.csv.
    EXPECT_EQ(testing::ReadBytes(program / name),
              testing::FixtureBytes(std::string("price/cases.expected.") + name))
        << name;
    EXPECT_FALSE(std::filesystem::exists(work / name)) << name;
  }
  EXPECT_NE(r.out.find(" YAKKA.csvをソートしてYAKKAs.csvを作成しました．"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("YAKKAs.htmを作成しました．"), std::string::npos) << r.out;
}

// The price master packed in the archive it is downloaded as: the same outputs as from the CSV;
// an archive cut short, as a broken download leaves it, is a failure that names it.
TEST(CommandLine, PriceReadsTheArchiveAsDownloaded) {
  testing::ScratchFolder work, program;
  const std::string csv = testing::FixtureBytes("price/cases.csv");
  const std::string archive = testing::BuildZip({{"y_ALL20240521.csv", csv}}).bytes;
  testing::WriteBytes(work / "y_ALL20240521.ZIP", archive);
  // A ZIP archive keeps its directory of members at the end, so keeping only the first half loses
  // it. The lower-case extension here and the upper-case one above must both be taken for
  // archives.
  testing::WriteBytes(work / "cut.zip", archive.substr(0, archive.size() / 2));
  Result r, cut;
  {
    InFolder in(work.path());
    r = RunCli({"price", "y_ALL20240521.ZIP", "-C", program.path().string()});
    // Writes into `work`, not `program`, so the check at the end that no YAKKA.csv exists there is
    // not upset by the good run's outputs.
    cut = RunCli({"price", "cut.zip", "-C", work.path().string()});
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  for (const char* name : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
    EXPECT_EQ(testing::ReadBytes(program / name),
              testing::FixtureBytes(std::string("price/cases.expected.") + name))
        << name;
  }
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("圧縮ファイル「cut.zip」"), std::string::npos) << cut.err;
  EXPECT_NE(cut.err.find("ダウンロードし直してください"), std::string::npos) << cut.err;
  EXPECT_FALSE(std::filesystem::exists(work / "YAKKA.csv"));
}

// Two ways to end with 1, on different streams: a refused input name is reported on stdout, a file
// that cannot be found on stderr.
TEST(CommandLine, PriceRefusalAndFailureExitWithOne) {
  testing::ScratchFolder dir;
  // YAKKAs.htm is a name this mode writes itself. The test does not create the file, so the
  // refusal cannot come from its contents.
  Result refused = RunCli({"price", "YAKKAs.htm", "-C", dir.path().string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("入力ファイルを正しく指定してください．"), std::string::npos)
      << refused.out;
  const std::string missing = (dir / "nosuch.csv").string();
  Result failed = RunCli({"price", missing, "-C", dir.path().string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("nosuch.csv"), std::string::npos) << failed.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "YAKKA.csv"));
}

TEST(CommandLine, DiReadsInputFromTheCurrentDirectoryAndWritesIntoTheFolder) {
  testing::ScratchFolder work;
  testing::ScratchFolder program;
  std::filesystem::create_directory(work / "in");
  testing::WriteBytes(work / "in" / "DI0001.TXT", testing::FixtureBytes("di/records.txt"));
  Result r;
  {
    InFolder cd(work.path());
    // Neither --sort nor --no-sort is given, yet the sorted ZORVA_DICs files are expected below:
    // without either option the sort is carried out.
    r = RunCli({"di", "in/DI0001.TXT", "--all-items", "--count", "-C", program.path().string()});
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(testing::ReadBytes(program / "ZORVA_DIC.htm"),
            testing::FixtureBytes("di/records.all.expected.htm"));
  EXPECT_EQ(testing::ReadBytes(program / "ZORVA_DICs.csv"),
            testing::FixtureBytes("di/records.all.expected_sorted.csv"));
  EXPECT_EQ(testing::ReadBytes(program / "ZORVA_DICs.htm"),
            testing::FixtureBytes("di/records.all.expected_sorted.htm"));
  EXPECT_NE(r.out.find("ZORVA_DICs.htm を作成しました．"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" ZORVA_DIC.csvをソートしてZORVA_DICs.csvを作成しました．"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(std::filesystem::exists(work / "ZORVA_DIC.htm"));
}

// Declining the sort must not look like a failure: status 0, no error text in the log, the
// unsorted CSV in place and no sorted one.
TEST(CommandLine, DiWithoutTheSortIsANormalEnd) {
  testing::ScratchFolder dir;
  testing::WriteBytes(dir / "DI0001.TXT", testing::FixtureBytes("di/records.txt"));
  Result r = RunCli({"di", (dir / "DI0001.TXT").string(), "--no-sort", "-C", dir.path().string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(r.out.find("何らかのエラーが発生しました．"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" ZORVA_DIC.htm,ZORVA_DIC.csvを作成しました．"), std::string::npos) << r.out;
  // Compared with the fixture made without "all" in its name, since --all-items is not given here.
  EXPECT_EQ(testing::ReadBytes(dir / "ZORVA_DIC.csv"),
            testing::FixtureBytes("di/records.expected.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORVA_DICs.csv"));
}

// The input name is relative to the current directory and the output goes to the -C folder, as for
// the other modes; here the file written is ZORVA_DIC2.htm.
TEST(CommandLine, DiCsvRebuildsTheChosenFile) {
  testing::ScratchFolder work;
  testing::ScratchFolder program;
  testing::WriteBytes(work / "rows.csv", testing::FixtureBytes("dicsv/cases.csv"));
  Result r;
  {
    InFolder cd(work.path());
    r = RunCli({"dicsv", "rows.csv", "--count", "-C", program.path().string()});
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(testing::ReadBytes(program / "ZORVA_DIC2.htm"),
            testing::FixtureBytes("dicsv/cases.expected.htm"));
  EXPECT_NE(r.out.find("ZORVA_DIC2.htm を作成しました．"), std::string::npos) << r.out;
}

TEST(CommandLine, DiCsvFailureSaysWhatFailedAndExitsWithOne) {
  testing::ScratchFolder dir;
  testing::WriteBytes(dir / "rows.csv", "\r\n");
  Result r = RunCli({"dicsv", (dir / "rows.csv").string(), "-C", dir.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("rows.csv"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("1 行目"), std::string::npos) << r.err;
  // The run's log on stdout carries the general error text as well, while stderr carries the
  // details.
  EXPECT_NE(r.out.find("何らかのエラーが発生しました．"), std::string::npos) << r.out;
  EXPECT_EQ(RunCli({"dicsv"}).status, 2);
}

// Goes by status alone for the usage errors, whose full texts are checked above, and then tells a
// missing input (stderr) from a refused name (stdout).
TEST(CommandLine, DiUsageAndFailures) {
  testing::ScratchFolder dir;
  EXPECT_EQ(RunCli({"di"}).status, 2);  // INPUT is required
  EXPECT_EQ(RunCli({"di", "x.txt", "--sort", "--no-sort"}).status, 2);
  Result missing = RunCli({"di", (dir / "nothing.TXT").string(), "-C", dir.path().string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nothing.TXT"), std::string::npos) << missing.err;
  Result refused = RunCli({"di", "ZORVA_DIC.csv", "-C", dir.path().string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("入力ファイルを正しく指定してください．"), std::string::npos)
      << refused.out;
}

// What a run throws (a failed allocation, a worker's exception) ends it with a message and
// status 1, the earlier output kept, as the window does.
TEST(CliRun, AnythingARunThrowsEndsWithAMessageAndStatusOne) {
  MemoryFileSystem files;
  files.AddFile("/p/MY_DICs.csv", "\"a\",\"b\",\"c\",\"d\"\r\n\"e\",\"f\",\"g\",\"h\"\r\n");
  // An earlier output with contents no run would produce, so that any write to it shows.
  files.AddFile("/p/MY_DICs.htm", "old");
  RecordingFrame frame;
  frame.state.program_folder = "/p";
  frame.state.mode = Mode::kMyDic;
  // The exception enters through the frame's pump, while the run is under way, rather than from
  // the file system.
  frame.OnPump(2, [](FormState&) { throw std::bad_alloc(); });
  EXPECT_EQ(RunModeForExitStatus(frame, files), kExitNotCompleted);
  // Exactly one message, so the failure is neither swallowed nor reported twice.
  EXPECT_EQ(frame.failures, std::vector<std::string>{ToUtf8(kRunBrokeMessage)});
  EXPECT_FALSE(frame.running);
  EXPECT_EQ(frame.status, "ｽﾃｰﾀｽ");
  EXPECT_EQ(files.Bytes("/p/MY_DICs.htm"), "old");
  // The full list of files, so a partly written or temporary file left by the broken run would
  // show up here.
  EXPECT_EQ(files.FileNames(),
            (std::vector<std::filesystem::path>{"/p/MY_DICs.csv", "/p/MY_DICs.htm"}));
  EXPECT_EQ(files.open_files(), 0);

  // A run that does not throw keeps its own status.
  RecordingFrame again;
  // Takes over the folder and mode but not the throwing callback, which was set on the first
  // frame. The files are the same ones, so this also shows that the broken run left them fit for
  // another.
  again.state = frame.state;
  EXPECT_EQ(RunModeForExitStatus(again, files), kExitCompleted);
}

}  // namespace
}  // namespace sorubex
