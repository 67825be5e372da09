// Mode 4: the user's own MY_DICs.csv becomes the dictionary MY_DICs.htm.
#pragma once

#include <string>
#include <string_view>

#include "run/file_system.h"
#include "run/run_frame.h"

namespace sorubex {

inline constexpr char kMyDicInput[] = "MY_DICs.csv";
inline constexpr char kMyDicOutput[] = "MY_DICs.htm";

// The line as the mode cleans it, with every search compared as text:
//   1. each double quote, comma, double quote becomes double quote, "\", double quote;
//   2. every comma becomes "\";
//   3. each double quote, "\", double quote becomes double quote, ",", double quote;
//   4. every double quote is removed.
// So the only commas left are those between fields.
// `cleaned` is a buffer reused from line to line.
void CleanMyDicLine(std::u16string_view line, std::u16string& cleaned);

// A definition as written: "\" becomes "，", then "!" becomes "<BR>" (both widths each), into
// `out`, a buffer reused from field to field.
void CleanMyDicDefinition(std::u16string_view field, std::u16string& out);

// Reads MY_DICs.csv and writes MY_DICs.htm, both in the program folder.
RunOutcome ConvertMyDic(RunFrame& frame, FileSystem& files);

}  // namespace sorubex
