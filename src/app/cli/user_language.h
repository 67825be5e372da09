// The language the command line speaks: Japanese, or English where the user's environment asks
// for it. Which environment that is differs by platform (user_language_posix.cc,
// user_language_win32.cc); the rules are plain functions, the same everywhere.
#pragma once

#include <string_view>

namespace sorubex {

enum class Language { kJapanese, kEnglish };

// The language of the user running the program.
Language UserLanguage();

// POSIX: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides; a locale
// named ja… is Japanese, any other (C, POSIX, en_US.UTF-8, …) English, none at all Japanese.
Language LanguageOfLocaleVariables(std::string_view lc_all, std::string_view lc_messages,
                                   std::string_view lang);

// Windows: a user interface language (a LANGID) whose primary language is Japanese is Japanese,
// any other English.
Language LanguageOfUiLanguage(unsigned short language_id);

}  // namespace sorubex
