#include "app/cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "app/cli/terminal_frame.h"
#include "app/dispatch.h"
#include "text/utf.h"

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
  std::string input;  // as given, relative to the current directory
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

  CLI::App* price = app.add_subcommand(
      "price",
      "drug price master y.csv -> YAKKA.csv (rows in input order), YAKKAs.csv (sorted by reading)\n"
      "and YAKKAs.htm (the price dictionary)");
  price
      ->add_option("INPUT", request.input,
                   "the drug price master (Shift_JIS CSV), relative to the current directory")
      ->required();
  AddFolderOption(*price, request);
  price->callback([&] { request.out_type = 3; });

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
  state.program_folder = std::filesystem::absolute(request.folder, ec);
  if (ec) state.program_folder = request.folder;
  // As the browse button would: the text box and the name the next run reads.
  state.gstrInputFile = FromUtf8(request.input);
  state.text_input_file = state.gstrInputFile;

  std::optional<RunOutcome> outcome = RunSelectedMode(frame);
  return outcome ? ExitStatus(*outcome) : kExitUsage;
}

}  // namespace sorubex
