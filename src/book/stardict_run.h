// The StarDict dictionaries of the program's HTML dictionaries, one for each, as a run: the bar
// over the bytes of all of them, 中断 seen at every entry, each dictionary put in place whole.
#pragma once

#include <filesystem>
#include <vector>

#include "book/calendar_date.h"
#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

// Writes `folder`/StarDict/NAME/ for each of `dictionaries` (NAME its base name, the bookname
// its <TITLE>), dated `date`.
RunOutcome WriteStarDictionaries(RunFrame& frame, FileSystem& files,
                                 const std::vector<std::filesystem::path>& dictionaries,
                                 const std::filesystem::path& folder, const CalendarDate& date);

}  // namespace sorubex
