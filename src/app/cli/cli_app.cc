#include "app/cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <string>

#include "app/cli/terminal.h"
#include "app/cli/terminal_frame.h"
#include "app/dispatch.h"
#include "app/modes.h"
#include "run/frame_texts.h"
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
  const ModeRow* mode = nullptr;  // the row of the subcommand given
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

void AddInputOption(CLI::App& command, Request& request, const Command& row) {
  command
      .add_option("INPUT", request.input,
                  std::string(row.input) +
                      ", relative to the current directory; or a .zip holding it (its only " +
                      "file, or its one " + std::string(row.member) + " file)")
      ->required();
}

void AddAllItemsFlag(CLI::App& command, Request& request) {
  command.add_flag("--all-items", request.all_items,
                   "all items (すべての項目にする): also 組成, 一般的注意, 慎重投与, the 注意 "
                   "items, 副作用, 併用注意, 臨床検査値への影響, 薬効薬理 and 体内薬物動態");
}

void AddCountFlag(CLI::App& command, Request& request) {
  command.add_flag("--count", request.count,
                   "show the record code and the number of lines read so far in the status "
                   "line (処理中のレコード数をカウントする)");
}

void AddSortAnswerFlags(CLI::App& command, Request& request) {
  CLI::Option* sort = command.add_flag("--sort", request.sort,
                                       "answer OK to the question whether to sort (default)");
  CLI::Option* no_sort = command.add_flag(
      "--no-sort", request.no_sort,
      "answer Cancel: stop after ZORVA_DIC.htm and ZORVA_DIC.csv, a normal end (exit status 0)");
  sort->excludes(no_sort);
}

// The subcommand of a row of the table of modes, with what its row says it takes.
void AddCommand(CLI::App& app, const ModeRow& row, Request& request) {
  const Command& spec = row.command;
  CLI::App* command = app.add_subcommand(std::string(spec.name), std::string(spec.summary));
  if (!spec.input.empty()) AddInputOption(*command, request, spec);
  if (spec.flags & kAllItemsFlag) AddAllItemsFlag(*command, request);
  if (spec.flags & kCountFlag) AddCountFlag(*command, request);
  if (spec.flags & kSortAnswerFlags) AddSortAnswerFlags(*command, request);
  AddFolderOption(*command, request);
  command->callback([&request, &row] { request.mode = &row; });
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
  for (const ModeRow& row : kModes) AddCommand(app, row, request);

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
  state.mode = request.mode->mode;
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
  return RunModeForExitStatus(frame, files);
}

int RunModeForExitStatus(RunFrame& frame, FileSystem& files) {
  try {
    const std::optional<RunOutcome> outcome = RunSelectedMode(frame, files);
    return outcome ? ExitStatus(*outcome) : kExitUsage;
  } catch (const std::exception&) {
    frame.AbortRun();
    frame.ReportFailure(kRunBrokeMessage);
    frame.SetStatusText(kRestingStatus);
    return kExitNotCompleted;
  }
}

}  // namespace sorubex
