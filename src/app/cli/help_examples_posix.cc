/*
 * Supplies the help's example commands for POSIX systems, with folders written under ~.
 */
#include "app/cli/cli_texts.h"

namespace sorubex {
namespace {

constexpr std::string_view kExamples[] = {
    "sorubex di DI2412.TXT --all-items -C ~/dic",
    "sorubex dicsv ~/dic/ZORVA_DICs.csv -C ~/dic",
    "sorubex price y.csv -C ~/dic",
    "sorubex price ~/Downloads/y_ALL20240521.zip -C ~/dic",
    "sorubex mydic -C ~/dic",
    "sorubex book ~/dic/YAKKAs.htm ~/dic/ZORVA_DICs.htm ~/dic/MY_DICs.htm -C ~/dic",
};

}  // namespace

// The span stays valid for the whole run because kExamples is static.
std::span<const std::string_view> HelpExamples() { return kExamples; }

}  // namespace sorubex
