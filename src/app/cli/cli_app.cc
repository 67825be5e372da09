#include "app/cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/help_formatter.h"
#include "app/cli/nearest_name.h"
#include "app/cli/terminal.h"
#include "app/cli/terminal_frame.h"
#include "app/dispatch.h"
#include "app/modes.h"
#include "run/frame_texts.h"
#include "run/real_file_system.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// What one subcommand sets before the run.
struct Request {
  const ModeRow* mode = nullptr;  // the row of the subcommand given
  std::string folder = ".";
  std::string input;                // of a subcommand that takes one INPUT
  std::vector<std::string> inputs;  // of one that takes one or more
  bool all_items = false;
  bool count = false;
  bool sort = false;
  bool no_sort = false;
  bool no_epwing = false;
  bool no_stardict = false;
};

// A subcommand as CLI11 holds it, with the row it was made from.
struct Subcommand {
  const ModeRow* row;
  CLI::App* app;
  CLI::Option* inputs = nullptr;  // INPUT, where the row takes one
};

std::string Text(const Phrase& phrase, Language language) {
  return std::string(language == Language::kEnglish ? phrase.english : phrase.japanese);
}

// The arguments are UTF-8 on every platform; a narrow path would be the ANSI code page on
// Windows, which cannot hold every Japanese name.
std::filesystem::path PathOf(const std::string& utf8) {
  // The char8_t string makes the path constructor read the bytes as UTF-8, whatever the locale.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool IsFolder(const std::string& utf8) {
  std::error_code ec;
  return std::filesystem::is_directory(PathOf(utf8), ec);
}

std::string ExamplesOf(std::string_view name) {
  std::string lines;
  for (std::string_view example : HelpExamples()) {
    const std::string_view command = example.substr(0, example.find(' ', 8));
    if (name.empty() || command == "sorubex " + std::string(name)) {
      lines += "  " + std::string(example) + "\n";
    }
  }
  return lines;
}

std::string MainFooter(const HelpTexts& texts) {
  return std::string(texts.exit_status) + "\n\n" + std::string(texts.messages) + "\n\n" +
         std::string(texts.examples) + ":\n" + ExamplesOf("");
}

std::string CommandFooter(const HelpTexts& texts, std::string_view name) {
  return std::string(texts.exit_status) + "\n\n" + std::string(texts.examples) + ":\n" +
         ExamplesOf(name);
}

std::string InputHelp(const Command& row, Language language) {
  const HelpTexts& texts = HelpTextsIn(language);
  if (row.member.empty()) return Text(row.input, language) + std::string(texts.inputs_in_folder);
  return Text(row.input, language) + std::string(texts.input_in_folder) +
         std::string(texts.input_in_zip) + std::string(row.member) +
         std::string(texts.input_in_zip_end);
}

// INPUT is checked after the parse, so that an unknown option given instead is named as such.
// A second INPUT where one is taken is left over, and named as too many.
CLI::Option* AddInputs(CLI::App& command, Request& request, const Command& row, Language language) {
  const std::string help = InputHelp(row, language);
  if (row.several_inputs) return command.add_option("INPUT", request.inputs, help)->expected(1, -1);
  return command.add_option("INPUT", request.input, help);
}

void AddFlags(CLI::App& command, Request& request, unsigned flags, const HelpTexts& texts) {
  if (flags & kAllItemsFlag) {
    command.add_flag("--all-items", request.all_items, std::string(texts.all_items));
  }
  if (flags & kCountFlag) command.add_flag("--count", request.count, std::string(texts.count));
  if (flags & kSortAnswerFlags) {
    command.add_flag("--sort", request.sort, std::string(texts.sort));
    command.add_flag("--no-sort", request.no_sort, std::string(texts.no_sort));
  }
  if (flags & kBookFlags) {
    command.add_flag("--no-epwing", request.no_epwing, std::string(texts.no_epwing));
    command.add_flag("--no-stardict", request.no_stardict, std::string(texts.no_stardict));
  }
}

// The subcommand of a row of the table of modes, with what its row says it takes.
Subcommand AddCommand(CLI::App& app, const ModeRow& row, Request& request, Language language) {
  const HelpTexts& texts = HelpTextsIn(language);
  const Command& wanted = row.command;  // what the row says the subcommand is and takes
  CLI::App* command = app.add_subcommand(std::string(wanted.name), Text(wanted.summary, language));
  command->group(std::string(texts.subcommands));
  // The subcommand's help flag is made before it takes the group of its options.
  command->set_help_flag("-h,--help", std::string(texts.help));
  command->footer(CommandFooter(texts, wanted.name));
  CLI::Option* inputs =
      wanted.input.english.empty() ? nullptr : AddInputs(*command, request, wanted, language);
  AddFlags(*command, request, wanted.flags, texts);
  command->add_option("-C,--directory", request.folder, std::string(texts.directory))
      ->option_text("DIR");
  command->callback([&request, &row] { request.mode = &row; });
  return {&row, command, inputs};
}

std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

std::string Nearest(const std::string& typed, const std::vector<std::string_view>& known) {
  return std::string(NearestName(typed, known).value_or(""));
}

std::string Nearest(const std::string& typed, const std::vector<std::string>& names) {
  return Nearest(typed, std::vector<std::string_view>(names.begin(), names.end()));
}

const Subcommand* GivenSubcommand(const std::vector<Subcommand>& commands) {
  for (const Subcommand& command : commands) {
    if (command.app->parsed()) return &command;
  }
  return nullptr;
}

std::vector<std::string_view> Names(const std::vector<Subcommand>& commands) {
  std::vector<std::string_view> names;
  for (const Subcommand& command : commands) names.push_back(command.row->command.name);
  return names;
}

// What was wrong with the arguments when CLI11 stopped: the first argument nobody took, told
// apart by where it was left, or else the kind of the parser's error.
UsageError Diagnose(const CLI::App& app, const std::vector<Subcommand>& commands,
                    const CLI::ParseError& error, Language language) {
  UsageError usage;
  const std::vector<std::string_view> names = Names(commands);
  const Subcommand* given = GivenSubcommand(commands);
  const std::vector<std::string> extras = app.remaining();
  const std::vector<std::string> own_extras =
      given ? given->app->remaining() : std::vector<std::string>();
  if (!extras.empty() && extras.front().starts_with("-")) {
    usage = {.problem = UsageProblem::kUnknownOption,
             .argument = extras.front(),
             .suggestion = Nearest(extras.front(), OptionNames(app))};
  } else if (!extras.empty() && given == nullptr) {
    usage = {.problem = UsageProblem::kUnknownSubcommand,
             .argument = extras.front(),
             .suggestion = Nearest(extras.front(), names)};
  } else if (!own_extras.empty() && own_extras.front().starts_with("-")) {
    usage = {.problem = UsageProblem::kUnknownOption,
             .subcommand = given->app->get_name(),
             .argument = own_extras.front(),
             .suggestion = Nearest(own_extras.front(), OptionNames(*given->app))};
  } else if (given != nullptr && (!extras.empty() || !own_extras.empty())) {
    usage = {.problem = UsageProblem::kExtraArgument,
             .subcommand = given->app->get_name(),
             .argument = extras.empty() ? own_extras.front() : extras.front(),
             .input = Text(given->row->command.input, language)};
  } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    // -C is the one option that takes a value.
    usage = {.problem = UsageProblem::kMissingFolder};
  } else {
    usage = {.problem = UsageProblem::kOther, .argument = error.what()};
  }
  if (given != nullptr) usage.subcommand = given->app->get_name();
  usage.subcommands = names;
  return usage;
}

// What a parse that CLI11 accepted still lacks or holds wrong.
std::optional<UsageError> Check(const Request& request, const std::vector<Subcommand>& commands,
                                Language language) {
  const Subcommand* given = GivenSubcommand(commands);
  if (given == nullptr) {
    return UsageError{.problem = UsageProblem::kNoSubcommand, .subcommands = Names(commands)};
  }
  const Command& command = given->row->command;
  const std::string name(command.name);
  if (given->inputs != nullptr && given->inputs->count() == 0) {
    return UsageError{.problem = UsageProblem::kMissingInput,
                      .subcommand = name,
                      .input = Text(command.input, language)};
  }
  if (request.sort && request.no_sort) {
    return UsageError{.problem = UsageProblem::kSortAndNoSort, .subcommand = name};
  }
  if (!IsFolder(request.folder)) {
    return UsageError{
        .problem = UsageProblem::kNoSuchFolder, .subcommand = name, .argument = request.folder};
  }
  return std::nullopt;
}

// An outcome other than these two gives 1, so a newly added RunOutcome counts as not completed
// until it is listed here.
int ExitStatus(RunOutcome outcome) {
  // Declining the sort is the user's choice, not a failure: the first two files are complete.
  const bool done = outcome == RunOutcome::kCompleted || outcome == RunOutcome::kDeclined;
  return done ? kExitCompleted : kExitNotCompleted;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   Language language) {
  const HelpTexts& texts = HelpTextsIn(language);
  CLI::App app(std::string(texts.description), "sorubex");
  app.formatter(std::make_shared<HelpFormatter>(texts, kModes));
  app.option_defaults()->group(std::string(texts.options));
  app.set_help_flag("-h,--help", std::string(texts.help));
  app.set_version_flag("--version", std::string("sorubex ") + SORUBEX_VERSION,
                       std::string(texts.version));
  // At most one; none at all is told after the parse, with the names of those there are.
  app.require_subcommand(0, 1);
  // CLI11 reads "/x" as an option on Windows, which would swallow a path from a drive's root.
  app.allow_windows_style_options(false);
  app.footer(MainFooter(texts));

  Request request;
  std::vector<Subcommand> commands;
  for (const ModeRow& row : kModes) commands.push_back(AddCommand(app, row, request, language));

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
    err << UsageMessage(Diagnose(app, commands, e, language), language);
    return kExitUsage;
  }
  if (const std::optional<UsageError> error = Check(request, commands, language)) {
    err << UsageMessage(*error, language);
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
  state.input_file = FromUtf8(request.inputs.empty() ? request.input : request.inputs.front());
  state.input_box_text = state.input_file;
  state.all_items = request.all_items;
  state.count_records = request.count;
  frame.answers.push_back(!request.no_sort);
  for (const std::string& input : request.inputs) state.dictionaries.push_back(FromUtf8(input));
  state.write_epwing = !request.no_epwing;
  state.write_stardict = !request.no_stardict;

  RealFileSystem files;
  return RunModeForExitStatus(frame, files);
}

int RunModeForExitStatus(RunFrame& frame, FileSystem& files) {
  try {
    const std::optional<RunOutcome> outcome = RunSelectedMode(frame, files);
    return outcome ? ExitStatus(*outcome) : kExitUsage;
  } catch (const std::exception&) {
    frame.AbortRun();
    frame.LogStop(kLogFailedMessage);
    frame.ReportFailure(kRunBrokeMessage);
    frame.SetStatusText(kRestingStatus);
    return kExitNotCompleted;
  }
}

}  // namespace sorubex
