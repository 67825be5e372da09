// The text comparison: fold, equality, find, starts-with, replace-all and the ordering, checked
// for the properties the conversions rely on.
//
// Input: the first byte chooses how the rest becomes text (bit 0: every byte one character of a
// table of the characters that fold, else two bytes a UTF-16 unit); the text is then cut into
// three strings a, b and c at the separator.

#include <algorithm>

#include "fuzz_support.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex::fuzz {
namespace {

// Characters whose folds meet: case, widths, kana of both kinds, sound marks of every form,
// the punctuation the conversions search for, and letters whose case folding is special.
constexpr char16_t kAlphabet[] =
    u"aAａＡzZｚＺ0０9９ kK\u212Aß\u1E9Eİıi\u0130Σσς"
    u"カガかがｶﾞﾟ゛゜\u3099\u309Aウヴうゔｳワヷわヰヸヱヹヲヺｦハバパはばぱﾊ"
    u"ヽヾゝゞツヅっッｯーｰ・･。｡「｢"
    u",，\"＂\\＼!！()（）　\u00A0-－\u2212'‐\x01~～〜"
    u"漢字錠薬\uFF9E\uFF9F\uFFFF";
// Units no literal can hold: lone surrogates and NUL.
constexpr char16_t kOddUnits[] = {0xD800, 0xDBFF, 0xDC00, 0x0000};
constexpr std::size_t kLetters = sizeof(kAlphabet) / sizeof(char16_t) - 1;
constexpr std::size_t kAlphabetSize = kLetters + sizeof(kOddUnits) / sizeof(char16_t);
constexpr char16_t kSeparator = 0xFFFE;  // never in the texts

std::u16string ToText(const std::uint8_t* data, std::size_t size, bool alphabet) {
  std::u16string text;
  if (alphabet) {
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t k = data[i] % kAlphabetSize;
      text += data[i] == 0xFF ? kSeparator : k < kLetters ? kAlphabet[k] : kOddUnits[k - kLetters];
    }
  } else {
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      text += static_cast<char16_t>(data[i] << 8 | data[i + 1]);
    }
  }
  return text;
}

std::string Show(std::u16string_view text) {
  std::string out;
  char hex[8];
  for (char16_t c : text) {
    std::snprintf(hex, sizeof hex, "%04X ", static_cast<unsigned>(c));
    out += hex;
  }
  return "[" + out + "]";
}

int Sign(int v) { return (v > 0) - (v < 0); }

void CheckFold(std::u16string_view a) {
  const std::u16string f = FoldText(a);
  CheckThat(f.size() <= a.size(), [&] { return "the fold grew " + Show(a); });
  CheckThat(FoldText(f) == f, [&] { return "folding twice changes " + Show(a); });
  CheckThat(TextEquals(a, f), [&] { return "a text differs from its fold " + Show(a); });
  CheckThat(TextCompare(a, a) == 0, [&] { return "a text differs from itself " + Show(a); });
}

void CheckPair(std::u16string_view a, std::u16string_view b) {
  const int ab = TextCompare(a, b);
  const bool folds_equal = FoldText(a) == FoldText(b);
  auto both = [&] { return Show(a) + " " + Show(b); };
  CheckThat(ab >= -1 && ab <= 1, [&] { return "compare gave " + std::to_string(ab); });
  CheckThat((ab == 0) == folds_equal,
            [&] { return "compare 0 but folds differ, or back " + both(); });
  CheckThat(TextEquals(a, b) == folds_equal,
            [&] { return "equals disagrees with the fold " + both(); });
  CheckThat(TextCompare(b, a) == -ab, [&] { return "not antisymmetric " + both(); });
  // Key prefixes that differ within their common length order the texts as the comparison.
  std::string pa(24, '\0'), pb(24, '\0');
  TextScratch scratch;
  pa.resize(TextSortKeyPrefix(a, pa.data(), pa.size(), scratch));
  pb.resize(TextSortKeyPrefix(b, pb.data(), pb.size(), scratch));
  const std::size_t common = std::min(pa.size(), pb.size());
  const int prefixes = Sign(pa.compare(0, common, pb, 0, common));
  CheckThat(prefixes == 0 || prefixes == ab, [&] {
    return "key prefixes order " + std::to_string(prefixes) + " compare " + std::to_string(ab) +
           " " + both();
  });
}

void CheckTriple(std::u16string_view a, std::u16string_view b, std::u16string_view c) {
  const int ab = TextCompare(a, b), bc = TextCompare(b, c), ac = TextCompare(a, c);
  auto all = [&] { return Show(a) + " " + Show(b) + " " + Show(c); };
  if (ab <= 0 && bc <= 0) CheckThat(ac <= 0, [&] { return "not transitive " + all(); });
  if (ab < 0 && bc <= 0) CheckThat(ac < 0, [&] { return "not strictly transitive " + all(); });
  if (ab <= 0 && bc < 0) CheckThat(ac < 0, [&] { return "not strictly transitive " + all(); });
  if (ab == 0 && bc == 0) CheckThat(ac == 0, [&] { return "equality not transitive " + all(); });
}

// Every match is text-equal to the needle, lies at or after `from`, and is found again from its
// own start; matches come in order.
std::vector<TextMatch> CheckFind(std::u16string_view text, std::u16string_view needle) {
  auto both = [&] { return Show(text) + " needle " + Show(needle); };
  std::vector<TextMatch> matches;
  std::size_t from = 0;
  while (std::optional<TextMatch> m = TextFind(text, needle, from)) {
    CheckThat(m->begin >= from && m->begin < m->end && m->end <= text.size(),
              [&] { return "a match out of place " + both(); });
    CheckThat(TextEquals(text.substr(m->begin, m->end - m->begin), needle),
              [&] { return "a match that is not equal to the needle " + both(); });
    std::optional<TextMatch> again = TextFind(text, needle, m->begin);
    CheckThat(again && again->begin == m->begin && again->end == m->end,
              [&] { return "a match not found again from its start " + both(); });
    matches.push_back(*m);
    from = m->end;
  }
  CheckThat(!TextFind(text, needle, text.size() + 1), [&] { return "found past the end"; });
  if (needle.empty()) CheckThat(matches.empty(), [&] { return "an empty needle matched"; });
  // Starts-with agrees with a match at index 0.
  std::optional<std::size_t> prefix = TextStartsWith(text, needle);
  if (needle.empty()) {
    CheckThat(prefix == 0u, [&] { return "an empty prefix does not match at 0"; });
  } else {
    std::optional<TextMatch> first = TextFind(text, needle);
    const bool at_start = first && first->begin == 0;
    CheckThat(prefix.has_value() == at_start,
              [&] { return "starts-with disagrees with find " + both(); });
    if (prefix) {
      CheckThat(*prefix == first->end, [&] { return "starts-with length differs " + both(); });
    }
  }
  return matches;
}

// Replacing joins the text between the matches of the original with the replacement; what was
// put in is never searched.
void CheckReplace(std::u16string_view text, std::u16string_view needle,
                  std::u16string_view replacement, const std::vector<TextMatch>& matches) {
  std::u16string expected;
  std::size_t done = 0;
  for (const TextMatch& m : matches) {
    expected.append(text.substr(done, m.begin - done));
    expected.append(replacement);
    done = m.end;
  }
  expected.append(text.substr(done));
  CheckThat(TextReplaceAll(text, needle, replacement) == expected, [&] {
    return "replace-all differs from the matches " + Show(text) + " " + Show(needle) + " " +
           Show(replacement);
  });
  std::u16string in_place(text);
  CheckThat(TextReplaceAllInPlace(in_place, needle, replacement) == !matches.empty(),
            [&] { return "replace-all reports wrongly whether it replaced"; });
  CheckThat(in_place == expected, [&] { return "in place and copy differ"; });
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex::fuzz;
  if (size == 0 || size > 400) return 0;  // the checks are quadratic in places
  const std::u16string text = ToText(data + 1, size - 1, (data[0] & 1) != 0);
  std::u16string parts[3];
  std::size_t part = 0;
  for (char16_t c : text) {
    if (c == kSeparator && part < 2) {
      ++part;
    } else {
      parts[part] += c;
    }
  }
  const std::u16string &a = parts[0], &b = parts[1], &c = parts[2];
  for (const std::u16string* s : {&a, &b, &c}) CheckFold(*s);
  CheckPair(a, b);
  CheckPair(b, c);
  CheckPair(a, c);
  CheckTriple(a, b, c);
  CheckTriple(b, c, a);
  CheckTriple(c, a, b);
  CheckTriple(a, c, b);
  CheckReplace(a, b, c, CheckFind(a, b));
  CheckReplace(b, c, a, CheckFind(b, c));
  return 0;
}
