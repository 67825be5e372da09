// The help of the sorubex command and of each subcommand, in the user's language: CLI11's layout
// with our headings, the synopsis of each subcommand from the table of modes, and no type names.
#pragma once

#include <CLI/CLI.hpp>
#include <span>
#include <string>

#include "app/cli/cli_texts.h"
#include "app/modes.h"

namespace sorubex {

// "sorubex di INPUT [--all-items] [--count] [--sort | --no-sort] [-C DIR]"
std::string Synopsis(const Command& command);

class HelpFormatter final : public CLI::Formatter {
 public:
  HelpFormatter(const HelpTexts& texts, std::span<const ModeRow> modes);

  std::string make_description(const CLI::App* app) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_option_opts(const CLI::Option* option) const override;

 private:
  const HelpTexts& texts_;
  std::span<const ModeRow> modes_;
};

}  // namespace sorubex
