/*
 * Picks Japanese or English from values the caller passes in, reading no environment itself.
 */
#include "app/cli/user_language.h"

namespace sorubex {

Language LanguageOfLocaleVariables(std::string_view lc_all, std::string_view lc_messages,
                                   std::string_view lang) {
  for (std::string_view name : {lc_all, lc_messages, lang}) {
    if (name.empty()) continue;
    // The first non-empty name settles it: LC_ALL=C with LANG=ja_JP.UTF-8 gives English.
    return name.starts_with("ja") ? Language::kJapanese : Language::kEnglish;
  }
  return Language::kJapanese;
}

Language LanguageOfUiLanguage(unsigned short language_id) {
  constexpr unsigned short kPrimaryMask = 0x3FF;  // PRIMARYLANGID
  constexpr unsigned short kJapanese = 0x11;      // LANG_JAPANESE
  // Masking drops the sublanguage bits: 0x0411 becomes 0x11, Japanese.
  return (language_id & kPrimaryMask) == kJapanese ? Language::kJapanese : Language::kEnglish;
}

}  // namespace sorubex
