#include "reading/kana_key.h"

#include <algorithm>
#include <cstdint>

#include "text/character_folds.h"
#include "text/kana.h"
#include "text/text_compare.h"

namespace sorubex {

const std::array<Replacement, 26> LetterReadings = {{
    {u"A", u"ｴｲ"},   {u"B", u"ﾋﾞｰ"}, {u"C", u"ｼｰ"},     {u"D", u"ﾃﾞｨｰ"}, {u"E", u"ｲｰ"},
    {u"F", u"ｴﾌ"},   {u"G", u"ｼﾞｰ"}, {u"H", u"ｴｲﾁ"},    {u"I", u"ｱｲ"},   {u"J", u"ｼﾞｪｲ"},
    {u"K", u"ｹｲ"},   {u"L", u"ｴﾙ"},  {u"M", u"ｴﾑ"},     {u"N", u"ｴﾇ"},   {u"O", u"ｵｰ"},
    {u"P", u"ﾋﾟｰ"},  {u"Q", u"ｷｭｳ"}, {u"R", u"ｱｰﾙ"},    {u"S", u"ｴｽ"},   {u"T", u"ﾃｨｰ"},
    {u"U", u"ﾕｳ"},   {u"V", u"ﾌﾞｲ"}, {u"W", u"ﾀﾞﾌﾞﾘｭ"}, {u"X", u"ｴｯｸｽ"}, {u"Y", u"ﾜｲ"},
    {u"Z", u"ｾﾞｯﾄ"},
}};

const std::array<Replacement, 9> SmallKanaNarrow = {{
    {u"ｧ", u"ｱ"},
    {u"ｨ", u"ｲ"},
    {u"ｩ", u"ｳ"},
    {u"ｪ", u"ｴ"},
    {u"ｫ", u"ｵ"},
    {u"ｯ", u"ﾂ"},
    {u"ｬ", u"ﾔ"},
    {u"ｭ", u"ﾕ"},
    {u"ｮ", u"ﾖ"},
}};

namespace {

constexpr char16_t kHalfLongVowel = u'ｰ';
constexpr char16_t kHalfVoicedMark = u'ﾞ';
constexpr char16_t kHalfSemiVoicedMark = u'ﾟ';

bool IsHalfWidthKatakana(char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

// The data's numbers may be typed in either width.
bool IsDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９'); }

// The fold of a text of one character that folds to one character. Such a text, when it holds
// no kana and no sound mark, matches exactly the characters whose own fold is this one.
char16_t FoldOfCharacter(std::u16string_view text) { return FoldText(text).at(0); }

// Full-width forms of U+FF61..U+FF9F, looked up on every character of a key.
const std::array<char16_t, 0xFF9F - 0xFF61 + 1> kWideForms = [] {
  std::array<char16_t, 0xFF9F - 0xFF61 + 1> forms{};
  for (std::size_t i = 0; i < forms.size(); ++i) {
    forms[i] = WideKatakana(static_cast<char16_t>(0xFF61 + i));
  }
  return forms;
}();

// ToWide, one character at a time, into room the caller has made: a half-width sound mark merges
// into the half-width letter put just before it where that letter has the voiced or semi-voiced
// form.
class WideWriter {
 public:
  explicit WideWriter(char16_t* out) : out_(out) {}

  void Put(char16_t c) {
    const bool half_width = IsHalfWidthKatakana(c);
    if (half_width && after_half_width_ && (c == kHalfVoicedMark || c == kHalfSemiVoicedMark) &&
        MergeSoundMark(c)) {
      after_half_width_ = false;
      return;
    }
    after_half_width_ = half_width;
    if (c >= 0x21 && c <= 0x7E) {
      *out_++ = static_cast<char16_t>(c + 0xFEE0);
    } else if (c == u' ') {
      *out_++ = u'\u3000';
    } else if (half_width) {
      *out_++ = kWideForms[c - 0xFF61];
    } else {
      *out_++ = c;
    }
  }

  char16_t* end() const { return out_; }

 private:
  // False when the letter just written has no such form.
  bool MergeSoundMark(char16_t mark) {
    const char16_t merged =
        mark == kHalfVoicedMark ? VoicedKatakana(out_[-1]) : SemiVoicedKatakana(out_[-1]);
    if (merged == 0) return false;
    out_[-1] = merged;
    return true;
  }

  char16_t* out_;
  bool after_half_width_ = false;
};

void ToHiraganaInPlace(std::u16string& text) {
  for (char16_t& c : text) {
    if (c >= 0x30A1 && c <= 0x30F6) c = static_cast<char16_t>(c - 0x60);
  }
}

// LetterReadings, then SmallKanaNarrow, as one map of single characters. Every row searches for
// one character: a Latin letter, or a small kana, which neither takes a sound mark nor is one, so
// each character of the text is matched on its own fold and the rows of a table never see one
// another's matches. A letter's reading still goes through SmallKanaNarrow, so it is stored with
// its small kana enlarged; nothing either table puts in is a letter.
class CharacterReadings {
 public:
  CharacterReadings() : slot_(kFoldsCovered, -1) {
    for (const Replacement& row : SmallKanaNarrow) Add(row.from, row.to);
    for (const Replacement& row : LetterReadings) {
      std::u16string reading;
      for (char16_t c : row.to) {
        const std::u16string_view narrow = Of(CharacterFolds()[c]);
        reading += narrow.empty() ? std::u16string_view(&c, 1) : narrow;
      }
      Add(row.from, reading);
    }
  }

  // What the tables put in place of a character of this fold; empty when it stays.
  std::u16string_view Of(char16_t folded) const {
    if (folded >= kFoldsCovered || slot_[folded] < 0) return {};
    return replacements_[static_cast<std::size_t>(slot_[folded])];
  }

 private:
  // Letters and kana fold below U+3100.
  static constexpr char16_t kFoldsCovered = 0x3100;

  void Add(std::u16string_view from, std::u16string_view to) {
    slot_.at(FoldOfCharacter(from)) = static_cast<std::int8_t>(replacements_.size());
    replacements_.emplace_back(to);
  }

  std::vector<std::int8_t> slot_;
  std::vector<std::u16string> replacements_;
};

// Removes every match of `needle` (folded) from `text`, scanning its fold from the left as
// TextReplaceAllInPlace does, without making the fold of a text that may be megabytes long.
// `out` is a buffer to build in.
void RemoveEveryMatch(std::u16string& text, std::u16string_view needle, std::u16string& out) {
  const char16_t* folds = CharacterFolds();
  out.clear();
  std::size_t done = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t width = 0;
    if (FoldedCharacterAt(folds, text, i, width) == needle[0]) {
      std::size_t end = i + width;
      std::size_t k = 1;
      for (std::size_t w = 0; k < needle.size() && end < text.size(); ++k, end += w) {
        if (FoldedCharacterAt(folds, text, end, w) != needle[k]) break;
      }
      if (k == needle.size()) {
        out.append(text, done, i - done);
        done = end;
        i = end;
        continue;
      }
    }
    i += width;
  }
  out.append(text, done, std::u16string::npos);
  text.swap(out);
}

// The part of a kana name after its parenthesised head, or the whole name where it has none.
}  // namespace

std::u16string ToKatakana(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = KatakanaOf(c);
  return out;
}

std::u16string ToHiragana(std::u16string_view text) {
  std::u16string out(text);
  ToHiraganaInPlace(out);
  return out;
}

std::u16string ToWide(std::u16string_view text) {
  std::u16string out(text.size(), u'\0');  // never more characters than it was given
  WideWriter wide(out.data());
  for (char16_t c : text) wide.Put(c);
  out.resize(static_cast<std::size_t>(wide.end() - out.data()));
  return out;
}

bool IsKatakanaRange(char16_t c) { return c >= 0x30A1 && c <= 0x30FC; }

// "5-FU", "%" and "G" fold alone, so each character's own fold decides a match.
void RemoveLeadingNumber(std::u16string& text) {
  static const std::u16string five_fu = FoldText(u"5-FU");
  static const char16_t percent = LoneFold(u'%');
  static const char16_t gram = LoneFold(u'G');
  const char16_t* fold = CharacterFolds();
  if (text.empty() || !IsDigit(text[0])) return;
  if (text.size() >= five_fu.size() &&
      std::equal(five_fu.begin(), five_fu.end(), text.begin(),
                 [fold](char16_t f, char16_t c) { return fold[c] == f; })) {
    return;
  }
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char16_t f = fold[text[i]];
    if (f == percent || f == gram) {
      text.erase(0, i + 1);
      return;
    }
  }
  text.clear();
}

KanaKeyRules::KanaKeyRules(std::span<const std::u16string_view> prefixes, bool hyphen_as_long_vowel)
    : may_begin_(65536, false), hyphen_as_long_vowel_(hyphen_as_long_vowel) {
  std::size_t longest = 0;
  for (std::u16string_view prefix : prefixes) {
    const std::u16string folded = FoldText(prefix);
    if (folded.empty()) continue;  // matches nothing, so removes nothing
    const char16_t first = folded[0];
    may_begin_[first] = true;
    longest = std::max(longest, folded.size());
    auto group = std::find_if(groups_.begin(), groups_.end(),
                              [first](const Group& g) { return g.first == first; });
    if (group == groups_.end()) group = groups_.insert(groups_.end(), Group{first, {}});
    group->order.push_back(folded_prefixes_.size());
    folded_prefixes_.push_back(folded);
  }
  // A text's first folded character is its first character's fold, or that letter with the
  // sound mark after it merged in.
  const std::vector<bool> firsts = may_begin_;
  for (std::uint32_t c = 0; c < 65536; ++c) {
    const auto letter = static_cast<char16_t>(c);
    const char16_t voiced = VoicedKatakana(letter);
    const char16_t semi_voiced = SemiVoicedKatakana(letter);
    if ((voiced != 0 && firsts[voiced]) || (semi_voiced != 0 && firsts[semi_voiced])) {
      may_begin_[letter] = true;
    }
  }
  // A folded character comes from at most two characters; one more shows whether a sound mark
  // merges into the last of them.
  head_length_ = 2 * longest + 1;
}

const std::vector<std::size_t>* KanaKeyRules::BeginningWith(char16_t first) const {
  for (const Group& group : groups_) {
    if (group.first == first) return &group.order;
  }
  return nullptr;
}

// A text begins with a prefix exactly when its fold begins with the prefix's fold (as
// TextStartsWith tests), and the prefix's matches are its fold's matches in the text's fold.
// Only the head of the text can begin with a prefix, so only the head is folded to look for one.
// Only the prefixes that begin with
// the first folded character are tried. Most names begin with no prefix's first character and are
// not folded at all.
void KanaKeyRules::RemovePrefixes(std::u16string& text, KanaKeyScratch& scratch) const {
  if (text.empty() || !may_begin_[CharacterFolds()[text[0]]]) return;
  std::u16string& folded = scratch.folded;
  std::size_t next = 0;  // prefixes before this one have had their turn
  for (;;) {
    FoldTextWithStarts(std::u16string_view(text).substr(0, head_length_), folded, scratch.starts);
    if (folded.empty()) return;
    const std::vector<std::size_t>* candidates = BeginningWith(folded[0]);
    if (candidates == nullptr) return;
    auto found = std::find_if(candidates->begin(), candidates->end(), [&](std::size_t i) {
      return i >= next && folded.starts_with(folded_prefixes_[i]);
    });
    if (found == candidates->end()) return;
    RemoveEveryMatch(text, folded_prefixes_[*found], scratch.rest);
    next = *found + 1;
  }
}

// ー folds alone, so the first character alone decides.
void RemoveLeadingLongVowel(std::u16string& text) {
  static const char16_t long_vowel = LoneFold(u'ー');
  if (!text.empty() && CharacterFolds()[text[0]] == long_vowel) text.erase(0, 1);
}

// Steps 4 to 7 in one pass: each character's readings (or the character itself) go straight
// into ToWide, whose sound marks only ever join the character just put, so it can take them one
// at a time. The hyphen-minus is matched by its own fold too, and nothing put in is one.
void FinishKeyFromKana(std::u16string& text, const KanaKeyRules& rules, KanaKeyScratch& scratch,
                       std::u16string& key) {
  static const CharacterReadings readings;
  static const char16_t hyphen = LoneFold(u'-');
  RemoveLeadingNumber(text);
  rules.RemovePrefixes(text, scratch);
  const char16_t* fold = CharacterFolds();
  const bool hyphen_as_long_vowel = rules.hyphen_as_long_vowel();
  // Room for exactly what goes in (ToWide never lengthens): a long name must not pay for the
  // longest reading at every character.
  std::size_t room = 0;
  for (char16_t c : text) room += std::max<std::size_t>(readings.Of(fold[c]).size(), 1);
  key.resize(room);
  WideWriter wide(key.data());
  for (char16_t c : text) {
    const char16_t f = fold[c];
    if (const std::u16string_view reading = readings.Of(f); !reading.empty()) {
      for (char16_t r : reading) wide.Put(r);
    } else if (f == hyphen && hyphen_as_long_vowel) {
      wide.Put(kHalfLongVowel);
    } else {
      wide.Put(c);
    }
  }
  key.resize(static_cast<std::size_t>(wide.end() - key.data()));
  ToHiraganaInPlace(key);
  RemoveLeadingLongVowel(key);
}

}  // namespace sorubex
