// Whether the platform's text services can work at all.
#pragma once

#include <optional>
#include <string>

namespace sorubex {

// Nothing when they can; otherwise a sentence naming what is missing (a broken installation),
// which a front end shows before it refuses to run.
std::optional<std::u16string> TextServicesError();

}  // namespace sorubex
