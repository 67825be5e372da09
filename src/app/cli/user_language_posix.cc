/*
 * Applies the locale rule to the process's environment.
 */
#include <cstdlib>

#include "app/cli/user_language.h"

namespace sorubex {
namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  // A string_view must not be built from null; unset becomes empty, which the rule skips.
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

Language UserLanguage() {
  return LanguageOfLocaleVariables(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
}

}  // namespace sorubex
