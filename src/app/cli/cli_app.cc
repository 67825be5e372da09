#include "app/cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "app/cli/terminal_frame.h"
#include "app/dispatch.h"

namespace sorubex {
namespace {

constexpr char kDescription[] =
    "sorubex turns Japanese pharmaceutical reference data (Shift_JIS text) into HTML dictionary\n"
    "files plus CSV intermediates. Outputs are written into the program folder (-C DIR,\n"
    "default: the current directory) under fixed names and overwritten without asking.";

// What one subcommand sets before the run.
struct Request {
  std::int16_t out_type = 0;
  std::string folder = ".";
};

void AddFolderOption(CLI::App& command, Request& request) {
  command
      .add_option("-C,--directory", request.folder,
                  "program folder: where outputs are written and fixed inputs are read")
      ->check(CLI::ExistingDirectory);
}

int ExitStatus(RunOutcome outcome) {
  return outcome == RunOutcome::kCompleted ? kExitCompleted : kExitNotCompleted;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app(kDescription, "sorubex");
  app.set_version_flag("--version", std::string("sorubex ") + SORUBEX_VERSION);
  app.require_subcommand(1);

  Request request;
  CLI::App* mydic =
      app.add_subcommand("mydic", "MY_DICs.csv -> MY_DICs.htm (the user's own dictionary)");
  AddFolderOption(*mydic, request);
  mydic->callback([&] { request.out_type = 4; });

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

  TerminalFrame frame(out, err, IsTerminal(2));
  FormState& state = frame.State();
  state.gintOutType = request.out_type;
  std::error_code ec;
  // "-C ." names the folder in messages as /the/folder/, not /the/folder/./.
  state.program_folder = std::filesystem::absolute(request.folder, ec).lexically_normal();
  if (ec) state.program_folder = request.folder;

  std::optional<RunOutcome> outcome = RunSelectedMode(frame);
  return outcome ? ExitStatus(*outcome) : kExitUsage;
}

}  // namespace sorubex
