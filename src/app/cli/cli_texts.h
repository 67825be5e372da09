// The command line's own texts, its help and its usage errors, in Japanese and in English.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/user_language.h"

namespace sorubex {

struct HelpTexts {
  std::string_view description;  // the main help's first paragraph
  std::string_view usage;        // "使い方"
  std::string_view arguments;    // the heading of INPUT
  std::string_view options;      // the heading of the options
  std::string_view subcommands;  // the heading of the subcommands
  std::string_view help;
  std::string_view version;
  std::string_view directory;
  std::string_view all_items;
  std::string_view count;
  std::string_view sort;
  std::string_view no_sort;
  std::string_view no_epwing;
  std::string_view no_stardict;
  std::string_view input_in_folder;   // after what INPUT is: where it is looked for
  std::string_view inputs_in_folder;  // the same for one or more INPUTs, where no .zip is read
  std::string_view input_in_zip;      // before the member's kind (".csv"): an archive holding it
  std::string_view input_in_zip_end;
  std::string_view exit_status;  // every help's footer
  std::string_view messages;     // how messages are written, in the main help
  std::string_view examples;     // the heading of the examples
};

const HelpTexts& HelpTextsIn(Language language);

// The examples of the help, one command a line, with paths of the platform the program runs on
// (help_examples_posix.cc, help_examples_win32.cc).
std::span<const std::string_view> HelpExamples();

// What went wrong with the arguments.
enum class UsageProblem {
  kNoSubcommand,
  kUnknownSubcommand,  // `argument` is what was typed, `suggestion` the nearest known name
  kUnknownOption,      // of `subcommand`, or of sorubex itself when that is empty
  kExtraArgument,      // more INPUTs than `subcommand` takes
  kMissingInput,       // `input` is what INPUT of `subcommand` is
  kMissingFolder,      // -C without a folder after it
  kNoSuchFolder,       // `argument` is the folder given to -C
  kSortAndNoSort,
  kOther,  // `argument` is the parser's own words
};

struct UsageError {
  UsageProblem problem = UsageProblem::kOther;
  std::string subcommand = {};
  std::string argument = {};
  std::string suggestion = {};
  std::string input = {};
  std::vector<std::string_view> subcommands = {};  // every subcommand's name, in order
};

// The message of a usage error with the line that points to the help, each line ended by "\n".
std::string UsageMessage(const UsageError& error, Language language);

}  // namespace sorubex
