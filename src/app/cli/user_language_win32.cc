#include <windows.h>

#include "app/cli/user_language.h"

namespace sorubex {

// The language of the user's Windows display, not the code page of non-Unicode programs: a
// Japanese system set to English menus gets English messages.
Language UserLanguage() { return LanguageOfUiLanguage(GetUserDefaultUILanguage()); }

}  // namespace sorubex
