#include "app/cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "app/cli/terminal.h"
#include "app/cli/terminal_frame.h"
#include "app/dispatch.h"
#include "run/real_file_system.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr char kDescription[] =
    "sorubex turns Japanese pharmaceutical reference data (Shift_JIS text) into HTML dictionary\n"
    "files plus CSV intermediates. Outputs are written into the program folder (-C DIR,\n"
    "default: the current directory) under fixed names and overwritten without asking.\n"
    "An INPUT may be a .zip archive as downloaded: the file it holds is read straight out of\n"
    "it, with nothing unpacked.";

// What one subcommand sets before the run.
struct Request {
  std::int16_t out_type = 0;
  std::string folder = ".";
  std::string input;
  bool all_items = false;
  bool count = false;
  bool sort = false;
  bool no_sort = false;
};

// The arguments are UTF-8 on every platform; a narrow path would be the ANSI code page on
// Windows, which cannot hold every Japanese name.
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string ExistingFolder(const std::string& utf8) {
  std::error_code ec;
  if (std::filesystem::is_directory(PathOf(utf8), ec)) return {};
  return "Directory does not exist: " + utf8;
}

void AddFolderOption(CLI::App& command, Request& request) {
  command
      .add_option("-C,--directory", request.folder,
                  "program folder: where outputs are written and fixed inputs are read")
      ->check(CLI::Validator(ExistingFolder, "DIR"));
}

// `member`: which file of an archive of several the mode reads.
void AddInputOption(CLI::App& command, Request& request, const std::string& what,
                    const std::string& member) {
  command
      .add_option("INPUT", request.input,
                  what + ", relative to the current directory; or a .zip holding it (its only " +
                      "file, or its one " + member + " file)")
      ->required();
}

void AddCountFlag(CLI::App& command, Request& request) {
  command.add_flag("--count", request.count,
                   "show the record code and the number of lines read so far in the status "
                   "line (処理中のレコード数をカウントする)");
}

void AddDiText(CLI::App& app, Request& request) {
  CLI::App* di = app.add_subcommand(
      "di",
      "DI text (DI****.TXT) -> ZORVA_DIC.htm and ZORVA_DIC.csv; then the rows sorted by reading "
      "key into ZORVA_DICs.csv and the dictionary ZORVA_DICs.htm");
  AddInputOption(*di, request, "the DI text file", ".txt");
  di->add_flag("--all-items", request.all_items,
               "all items (すべての項目にする): also 組成, 一般的注意, 慎重投与, the 注意 items, "
               "副作用, 併用注意, 臨床検査値への影響, 薬効薬理 and 体内薬物動態");
  AddCountFlag(*di, request);
  CLI::Option* sort =
      di->add_flag("--sort", request.sort, "answer OK to the question whether to sort (default)");
  CLI::Option* no_sort = di->add_flag(
      "--no-sort", request.no_sort,
      "answer Cancel: stop after ZORVA_DIC.htm and ZORVA_DIC.csv, a normal end (exit status 0)");
  sort->excludes(no_sort);
  AddFolderOption(*di, request);
  di->callback([&] { request.out_type = 1; });
}

void AddDiCsv(CLI::App& app, Request& request) {
  CLI::App* dicsv = app.add_subcommand(
      "dicsv", "DI dictionary CSV (a ZORVA_DIC.csv or ZORVA_DICs.csv) -> ZORVA_DIC2.htm");
  AddInputOption(*dicsv, request, "the DI dictionary CSV file", ".csv");
  AddCountFlag(*dicsv, request);
  AddFolderOption(*dicsv, request);
  dicsv->callback([&] { request.out_type = 2; });
}

void AddPrice(CLI::App& app, Request& request) {
  CLI::App* price = app.add_subcommand(
      "price",
      "drug price master y.csv -> YAKKA.csv (rows in input order), YAKKAs.csv (sorted by reading)\n"
      "and YAKKAs.htm (the price dictionary)");
  AddInputOption(*price, request, "the drug price master (Shift_JIS CSV)", ".csv");
  AddFolderOption(*price, request);
  price->callback([&] { request.out_type = 3; });
}

int ExitStatus(RunOutcome outcome) {
  // Declining the sort is the user's choice, not a failure: the first two files are complete.
  const bool done = outcome == RunOutcome::kCompleted || outcome == RunOutcome::kDeclined;
  return done ? kExitCompleted : kExitNotCompleted;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app(kDescription, "sorubex");
  app.set_version_flag("--version", std::string("sorubex ") + SORUBEX_VERSION);
  app.require_subcommand(1);
  // CLI11 reads "/x" as an option on Windows, which would swallow a path from a drive's root.
  app.allow_windows_style_options(false);
  app.footer(
      "Exit status: 0 when the run completed (or the sort was declined with --no-sort), 1 when it\n"
      "was refused, failed or cancelled (Ctrl-C), 2 on a usage error.\n\n"
      "Messages: on a console as they are (Unicode); written to a file or a pipe on Windows they "
      "are\n"
      "Shift_JIS (CP932) with CR LF, as other Japanese Windows tools write, and a character CP932\n"
      "cannot hold is shown as \"?\"; elsewhere they are UTF-8. File names may be Japanese.\n\n"
      "Examples:\n"
      "  sorubex di DI2412.TXT --all-items -C ~/dic\n"
      "  sorubex dicsv ~/dic/ZORVA_DICs.csv -C ~/dic\n"
      "  sorubex price y.csv -C ~/dic\n"
      "  sorubex price ~/Downloads/y_ALL20240521.zip -C ~/dic\n"
      "  sorubex mydic -C ~/dic");

  Request request;
  AddDiText(app, request);
  AddDiCsv(app, request);
  CLI::App* mydic =
      app.add_subcommand("mydic", "MY_DICs.csv -> MY_DICs.htm (the user's own dictionary)");
  AddFolderOption(*mydic, request);
  mydic->callback([&] { request.out_type = 4; });

  AddPrice(app, request);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitCompleted;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitCompleted;
  } catch (const CLI::CallForVersion&) {
    out << app.version() << "\n";
    return kExitCompleted;
  } catch (const CLI::ParseError& e) {
    err << "sorubex: " << e.what() << "\n"
        << "Run 'sorubex --help' for usage.\n";
    return kExitUsage;
  }

  const ProgressTerminal terminal = ErrorStreamTerminal();
  TerminalFrame frame(out, err, terminal.shown);
  frame.set_escapes(terminal.escapes);
  FormState& state = frame.State();
  state.mode = static_cast<Mode>(request.out_type);
  std::error_code ec;
  // "-C ." names the folder in messages as /the/folder/, not /the/folder/./.
  const std::filesystem::path folder = PathOf(request.folder);
  state.program_folder = std::filesystem::absolute(folder, ec).lexically_normal();
  if (ec) state.program_folder = folder;
  // The input as the user typed it, as the window's file box and browse button would hold it.
  state.input_file = FromUtf8(request.input);
  state.input_box_text = state.input_file;
  state.all_items = request.all_items;
  state.count_records = request.count;
  frame.answers.push_back(!request.no_sort);

  RealFileSystem files;
  std::optional<RunOutcome> outcome = RunSelectedMode(frame, files);
  return outcome ? ExitStatus(*outcome) : kExitUsage;
}

}  // namespace sorubex
