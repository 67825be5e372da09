#include "di/di_line.h"

#include <algorithm>

#include "text/character_folds.h"
#include "text/text_compare.h"

namespace sorubex {
namespace {

constexpr std::size_t kDataStart = 16;  // position 17
constexpr std::size_t kCodeLength = 7;
constexpr std::size_t kTagStart = 7;  // positions 8 to 10
constexpr std::size_t kTagLength = 3;
constexpr std::size_t kLineHeadLength = 16;

constexpr std::u16string_view kIdeographicSpace = u"\u3000";

// The data separates its items with "!": most one-line items turn it into a space, the long
// texts into line breaks.
constexpr DiReplacement kBangToSpace[] = {{u"!", kIdeographicSpace}};

constexpr DiReplacement kGeneralNameText[] = {{u"【一般名】!", u""},
                                              {u"【生物製剤】!", u""},
                                              {u"【薬局方】!", u""},
                                              {u"!", kIdeographicSpace}};
// The rows of the CSV hold the general-name line as mode 1 left it; only the label goes.
constexpr DiReplacement kGeneralNameCsv[] = {{u"【一般名】!", u""}, {u"!", kIdeographicSpace}};

constexpr DiReplacement kComposition[] = {{u"組成!", u""}};
constexpr DiReplacement kIndications[] = {{u"効能・効果!", u""}};
constexpr DiReplacement kDosage[] = {{u"用法・用量!", u""}};
constexpr DiReplacement kWarning[] = {{u"警告!", u""}};
constexpr DiReplacement kContraindications[] = {{u"禁忌（次の患者には投与しないこと）!", u""}};
constexpr DiReplacement kCarefulAdministration[] = {
    {u"慎重投与（次の患者には慎重に投与すること）!", u""}};
constexpr DiReplacement kContraindicatedCombinations[] = {{u"併用禁忌（併用しないこと）!", u""}};
constexpr std::span<const DiReplacement> kNone;

constexpr DiItemForm Plain(std::span<const DiReplacement> r) { return {false, r}; }
constexpr DiItemForm Broken(std::span<const DiReplacement> r) { return {true, r}; }
constexpr DiItemForm kBangSpaced = Plain(kBangToSpace);

// Used tags; every other number (102, 103, 104, 106, 109, 112, 114, 115, 118, 120, 121, 202,
// 212, 215, ...) is skipped.
constexpr DiTag kTags[] = {
    {.number = u"100", .is_name = true},
    {.number = u"101",
     .heading = u"【YJコード】",
     .text_form = kBangSpaced,
     .csv_form = kBangSpaced,
     .row_holds_replaced = true},
    {.number = u"105",
     .heading = u"【規制区分】",
     .text_form = kBangSpaced,
     .csv_form = kBangSpaced},
    {.number = u"108",
     .heading = u"【一般名】",
     .text_form = Plain(kGeneralNameText),
     .csv_form = Plain(kGeneralNameCsv),
     .row_holds_replaced = true,
     .key = DiKeySource::kGeneralName},
    {.number = u"110",
     .heading = u"【ヨミ】",
     .text_form = kBangSpaced,
     .csv_form = kBangSpaced,
     .key = DiKeySource::kKanaName},
    {.number = u"111", .heading = u"【会社名】", .text_form = kBangSpaced, .csv_form = kBangSpaced},
    // The composition heading breaks the line in the dictionary of the DI text only.
    {.number = u"113",
     .all_items_only = true,
     .heading = u"【組成】",
     .text_form = Broken(kComposition),
     .csv_form = Plain(kComposition)},
    {.number = u"116", .heading = u"【識別】", .text_form = kBangSpaced, .csv_form = kBangSpaced},
    {.number = u"117", .heading = u"【貯法】", .text_form = kBangSpaced, .csv_form = kBangSpaced},
    {.number = u"201",
     .heading = u"【効能効果】",
     .heading_shows_line_head = true,
     .text_form = Broken(kIndications),
     .csv_form = Broken(kIndications)},
    {.number = u"203",
     .heading = u"【用法用量】",
     .heading_shows_line_head = true,
     .text_form = Broken(kDosage),
     .csv_form = Broken(kDosage)},
    {.number = u"204",
     .heading = u"【警告】",
     .text_form = Broken(kWarning),
     .csv_form = Broken(kWarning)},
    {.number = u"205",
     .all_items_only = true,
     .heading = u"【一般的注意】",
     .text_form = Broken(kNone),
     .csv_form = Broken(kNone)},
    {.number = u"206",
     .heading = u"【禁忌】(次の患者には投与しないこと)",
     .text_form = Broken(kContraindications),
     .csv_form = Broken(kContraindications)},
    {.number = u"207",
     .all_items_only = true,
     .heading = u"【慎重投与】（次の患者には慎重に投与すること）",
     .text_form = Broken(kCarefulAdministration),
     .csv_form = Broken(kCarefulAdministration)},
    {.number = u"208",
     .all_items_only = true,
     .heading = u"【注意－妊産婦等】",
     .text_form = Broken(kNone),
     .csv_form = Broken(kNone)},
    {.number = u"209",
     .all_items_only = true,
     .heading = u"【注意－高齢乳小児等】",
     .text_form = Broken(kNone),
     .csv_form = Broken(kNone)},
    {.number = u"210",
     .all_items_only = true,
     .heading = u"【注意－その他】",
     .text_form = Broken(kNone),
     .csv_form = Broken(kNone)},
    {.number = u"211",
     .all_items_only = true,
     .heading = u"【副作用】",
     .text_form = Broken(kNone),
     .csv_form = Broken(kNone)},
    {.number = u"213",
     .heading = u"【併用禁忌】(併用しないこと)",
     .text_form = Broken(kContraindicatedCombinations),
     .csv_form = Broken(kContraindicatedCombinations)},
    {.number = u"214",
     .all_items_only = true,
     .heading = u"【併用注意】",
     .text_form = Broken(kNone),
     .csv_form = Broken(kNone)},
    {.number = u"216",
     .all_items_only = true,
     .heading = u"【臨床検査値への影響】",
     .text_form = Broken(kNone),
     .csv_form = Broken(kNone)},
    {.number = u"217",
     .all_items_only = true,
     .heading = u"【薬効薬理】",
     .text_form = Broken(kNone),
     .csv_form = Broken(kNone)},
    {.number = u"218",
     .all_items_only = true,
     .heading = u"【体内薬物動態】",
     .text_form = Broken(kNone),
     .csv_form = Broken(kNone)},
};

// After a "!" to space replacement no "!" is left for the text line to break at.
bool LeavesNoBang(std::span<const DiReplacement> replacements) {
  return !replacements.empty() && replacements.back().find == u"!" &&
         replacements.back().replace_by == kIdeographicSpace;
}

}  // namespace

std::u16string CleanDiLine(std::u16string_view raw) {
  std::u16string line;
  CleanDiLine(raw, line);
  return line;
}

void CleanDiLine(std::u16string_view raw, std::u16string& line) {
  // The five replacements of the clean-up in one scan: '","' to '"\"', then every comma, left
  // and right double quotation mark and double quote removed, so that the first step's '"\"'
  // ends as a lone backslash. They search for punctuation only, which folds alone, so one
  // character's fold at a time decides.
  static const char16_t quote = LoneFold(u'"'), comma = LoneFold(u','),
                        left_quote = LoneFold(u'\u201C'), right_quote = LoneFold(u'\u201D');
  const char16_t* folds = CharacterFolds();
  const std::size_t n = raw.size();
  line.resize(n);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t f = folds[raw[i]];
    if (f == quote && i + 2 < n && folds[raw[i + 1]] == comma && folds[raw[i + 2]] == quote) {
      line[kept++] = u'\\';
      i += 2;
    } else if (f != comma && f != quote && f != left_quote && f != right_quote) {
      line[kept++] = raw[i];
    }
  }
  line.resize(kept);
}

std::u16string_view DiLineData(std::u16string_view line) {
  if (line.size() <= kDataStart + 1) return {};
  return line.substr(kDataStart, line.size() - kDataStart - 1);
}

std::u16string_view DiRecordCode(std::u16string_view line) { return line.substr(0, kCodeLength); }

bool BeginsWithCodeAndTag(std::u16string_view line) {
  // Full-width digits too: the tag number and the record code are compared as text.
  const auto digit = [](char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
  };
  const std::u16string_view head = line.substr(0, kTagStart + kTagLength);
  return head.size() == kTagStart + kTagLength && std::all_of(head.begin(), head.end(), digit);
}

bool StartsNewRecord(std::u16string_view line, std::u16string_view previous_code) {
  // An empty code occurs everywhere, as an empty search text is found at the start.
  if (previous_code.empty()) return false;
  return !TextFind(DiRecordCode(line), previous_code).has_value();
}

const DiTag* FindDiTag(std::u16string_view line) {
  if (line.size() < kTagStart + kTagLength) return nullptr;
  // Tag numbers are ASCII digits, which fold alone (FoldsAlone) to themselves: the three
  // characters compare as text one at a time.
  const char16_t* folds = CharacterFolds();
  char16_t tag[kTagLength];
  for (std::size_t k = 0; k < kTagLength; ++k) tag[k] = folds[line[kTagStart + k]];
  const std::u16string_view number(tag, kTagLength);
  for (const DiTag& t : kTags) {
    if (number == t.number) return &t;
  }
  return nullptr;
}

void ApplyDiReplacements(std::u16string& line, std::span<const DiReplacement> replacements,
                         TextScratch& scratch) {
  for (const DiReplacement& r : replacements) {
    TextReplaceAllInPlace(line, r.find, r.replace_by, scratch);
  }
}

void DiHeadingLine(const DiTag& tag, const DiItemForm& form, std::u16string_view line_as_read,
                   std::u16string& out) {
  out = u"<B>";
  out += tag.heading;
  if (tag.heading_shows_line_head) out += line_as_read.substr(0, kLineHeadLength);
  if (form.heading_breaks) out += u"<BR>";
  out += u"</B>";
}

void DiItemTextLine(std::u16string_view line, const DiItemForm& form, TextScratch& scratch,
                    std::u16string& out) {
  out = DiLineData(line);
  if (!LeavesNoBang(form.replacements)) TextReplaceAllInPlace(out, u"!", u"<BR>", scratch);
  out += u" <BR>";
}

}  // namespace sorubex
