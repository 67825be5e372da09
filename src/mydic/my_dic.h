// Mode 4: the user's own MY_DICs.csv becomes the dictionary MY_DICs.htm.
#pragma once

#include <string>
#include <vector>

#include "app/run_frame.h"

namespace sorubex {

inline constexpr char kMyDicInput[] = "MY_DICs.csv";
inline constexpr char kMyDicOutput[] = "MY_DICs.htm";

// The line as the mode cleans it: commas inside fields become "\", double quotes go, so the
// only commas left are those between fields.
std::u16string CleanMyDicLine(std::u16string_view line);

// The dictionary lines of one cleaned line split into fields (at least four).
void AppendMyDicEntry(const std::vector<std::u16string>& fields,
                      std::vector<std::u16string>& lines);

// Reads MY_DICs.csv and writes MY_DICs.htm, both in the program folder.
RunOutcome ConvertMyDic(RunFrame& frame);

}  // namespace sorubex
