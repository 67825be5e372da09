#include "app/cli/help_formatter.h"

namespace sorubex {

std::string Synopsis(const Command& command) {
  std::string line = "sorubex " + std::string(command.name);
  if (!command.input.english.empty()) line += command.several_inputs ? " INPUT..." : " INPUT";
  if (command.flags & kAllItemsFlag) line += " [--all-items]";
  if (command.flags & kCountFlag) line += " [--count]";
  if (command.flags & kSortAnswerFlags) line += " [--sort | --no-sort]";
  return line + " [-C DIR]";
}

HelpFormatter::HelpFormatter(const HelpTexts& texts, std::span<const ModeRow> modes)
    : texts_(texts), modes_(modes) {
  label("Positionals", std::string(texts.arguments));
  column_width(24);
}

// The description, then a blank line; no subcommand is required of CLI11, so it adds no note.
std::string HelpFormatter::make_description(const CLI::App* app) const {
  return app->get_description() + "\n\n";
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string) const {
  const std::string heading = std::string(texts_.usage) + ":";
  for (const ModeRow& row : modes_) {
    if (app->get_parent() != nullptr && app->get_name() == row.command.name) {
      return heading + " " + Synopsis(row.command) + "\n";
    }
  }
  std::string usage = heading + "\n";
  for (const ModeRow& row : modes_) usage += "  " + Synopsis(row.command) + "\n";
  return usage + "  sorubex --help | --version\n";
}

// The name of what an option takes ("DIR"), without CLI11's type names and notes.
std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  const std::string& text = option->get_option_text();
  return text.empty() ? std::string() : " " + text;
}

}  // namespace sorubex
