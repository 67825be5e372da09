// One line of the DI text: its clean-up, its parts, and what its tag number means to the two DI
// conversions (the text of mode 1 and the CSV rebuild of mode 2).
//
// A cleaned line: record code in positions 1 to 7, tag number in 8 to 10, six characters not
// interpreted, then the data from position 17 up to the one before last.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/text_compare.h"

namespace sorubex {

// The record code both conversions assume before the first line: records at the start of the
// input with this code open no entry.
inline constexpr std::u16string_view kLeadingRecordCode = u"0000000";

// Every '","' becomes '"\"', then every comma of either width and every double quote of any
// kind goes; so a cleaned line can stand between double quotes in a CSV field as it is.
std::u16string CleanDiLine(std::u16string_view raw);
// The same into `line`, a buffer reused from line to line (not `raw`'s).
void CleanDiLine(std::u16string_view raw, std::u16string& line);

// Positions 17 up to the one before last; empty for a line of 17 characters or fewer.
std::u16string_view DiLineData(std::u16string_view line);

// The first seven characters, or the whole line when it is shorter.
std::u16string_view DiRecordCode(std::u16string_view line);

// Whether the line begins as every line of the layout does: the record code and the tag number,
// ten digits.
bool BeginsWithCodeAndTag(std::u16string_view line);

// Whether the line begins another record than the one whose code is `previous_code`: the code
// does not occur within the line's first seven characters.
bool StartsNewRecord(std::u16string_view line, std::u16string_view previous_code);

struct DiReplacement {
  std::u16string_view find;
  std::u16string_view replace_by;
};

// How one of the two conversions writes an item line.
struct DiItemForm {
  bool heading_breaks = false;  // "<BR>" follows the heading
  std::span<const DiReplacement> replacements = {};
};

// Which key of the CSV row a line of the tag gives (from its data after the replacements).
enum class DiKeySource { kNone, kGeneralName, kKanaName };

// A tag number that the conversions use. Lines of any other number are skipped.
struct DiTag {
  std::u16string_view number = {};
  bool is_name = false;         // 100: opens an entry with the product name as headword
  bool all_items_only = false;  // mode 1 uses it only while すべての項目にする is ticked
  std::u16string_view heading = {};
  bool heading_shows_line_head = false;  // the line's first 16 characters follow the heading
  DiItemForm text_form = {};             // mode 1, reading DI text
  DiItemForm csv_form = {};              // mode 2, reading the rows of a DI dictionary CSV
  bool row_holds_replaced = false;       // mode 1's row keeps the line after its replacements
  DiKeySource key = DiKeySource::kNone;
};

// The used tag of the line (positions 8 to 10 compared as text), or nullptr when it is skipped.
const DiTag* FindDiTag(std::u16string_view line);

// The lines below are made in buffers a pass reuses from item to item: with some thirty items a
// record, a fresh string for each was most of what Windows' heap did in modes 1 and 2.

// Applies the replacements to the whole line, in order.
void ApplyDiReplacements(std::u16string& line, std::span<const DiReplacement> replacements,
                         TextScratch& scratch);

// The bold heading line of an item line into `out`; `line_as_read` is the line before its
// replacements.
void DiHeadingLine(const DiTag& tag, const DiItemForm& form, std::u16string_view line_as_read,
                   std::u16string& out);

// The text line of an item line after the form's replacements, into `out`: the data and " <BR>",
// every "!" of the data turned into "<BR>".
void DiItemTextLine(std::u16string_view line, const DiItemForm& form, TextScratch& scratch,
                    std::u16string& out);

}  // namespace sorubex
