// Mode 4: the user's own MY_DICs.csv becomes the dictionary MY_DICs.htm.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/file_system.h"
#include "run/run_frame.h"
#include "text/line_writer.h"

namespace sorubex {

inline constexpr char kMyDicInput[] = "MY_DICs.csv";
inline constexpr char kMyDicOutput[] = "MY_DICs.htm";

// The line as the mode cleans it, with every search compared as text:
//   1. each double quote, comma, double quote becomes double quote, "\", double quote;
//   2. every comma becomes "\";
//   3. each double quote, "\", double quote becomes double quote, ",", double quote;
//   4. every double quote is removed.
// So the only commas left are those between fields, which `fields` gets as views into `cleaned`
// (one field more than commas). Both are buffers reused from line to line.
void CleanMyDicLine(std::u16string_view line, std::u16string& cleaned,
                    std::vector<std::u16string_view>& fields);

// A definition as written: "\" becomes "，", then "!" becomes "<BR>" (both widths each), into
// `out`, a buffer reused from field to field.
void CleanMyDicDefinition(std::u16string_view field, std::u16string& out);

// Buffers reused from entry to entry.
struct MyDicEntryScratch {
  std::string encoded;  // the four fields before the definitions, in CP932
  std::u16string definition;
};

// Writes the entry of a cleaned line split at its commas (four fields or more): the headword line,
// the four key lines and each definition between <dd> and </dd>.
void WriteMyDicEntry(LineWriter& out, std::span<const std::u16string_view> fields,
                     MyDicEntryScratch& scratch);

// Reads MY_DICs.csv and writes MY_DICs.htm, both in the program folder.
RunOutcome ConvertMyDic(RunFrame& frame, FileSystem& files);

}  // namespace sorubex
