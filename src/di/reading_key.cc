#include "di/reading_key.h"

#include <algorithm>
#include <optional>

#include "text/kana.h"
#include "text/text_compare.h"

namespace sorubex {

const std::array<Replacement, 38> GeneralNameReadings = {{
    {u"亜鉛華", u"アエンカ"},
    {u"亜鉛", u"アエン"},
    {u"亜酸化窒素", u"アサンカチッソ"},
    {u"亜硝酸", u"アショウサン"},
    {u"安息香酸", u"アンソクコウサン"},
    {u"維持液", u"イジエキ"},
    {u"一酸化窒素", u"イッサンカチッソ"},
    {u"液体酸素", u"エキタイサンソ"},
    {u"塩化", u"エンカ"},
    {u"開始液", u"カイシエキ"},
    {u"加工", u"カコウ"},
    {u"過酢酸製剤", u"カサクサン"},
    {u"下垂体性性腺刺激", u"カスイタイセイセイセンシゲキ"},
    {u"血漿たん白", u"ケッショウタンパク"},
    {u"血小板", u"ケッショウバン"},
    {u"血液凝固", u"ケツエキギョウコ"},
    {u"酸化", u"サンカ"},
    {u"次亜塩素酸", u"ジアエンソサン"},
    {u"笑気", u"ショウキ"},
    {u"赤血球", u"セッケッキュウ"},
    {u"沈降炭酸カルシウム", u"タンサンカルシウム"},
    {u"炭酸水素", u"タンサンスイソ"},
    {u"鉄", u"テツ"},
    {u"糖", u"トウ"},
    {u"乳酸菌", u"ニュウサンキン"},
    {u"乳酸", u"ニュウサン"},
    {u"尿素", u"ニョウソ"},
    {u"ＢＣＧ", u"ビーシージー"},
    {u"腹膜透析液", u"フクマクトウセキエキ"},
    {u"抱水", u"ホウスイ"},
    {u"葉酸", u"ヨウサン"},
    {u"酪酸菌", u"ラクサンキン"},
    {u"肝炎", u"カンエン"},
    {u"狂犬病", u"キョウケン"},
    {u"日本脳炎", u"ニホンノウエン"},
    {u"肺炎球菌", u"ハイエンキュウキン"},
    {u"風しん", u"フウシン"},
    {u"麻しん", u"マシン"},
}};

const std::array<Replacement, 10> SmallKanaWide = {{
    {u"ァ", u"ア"},
    {u"ィ", u"イ"},
    {u"ゥ", u"ウ"},
    {u"ェ", u"エ"},
    {u"ォ", u"オ"},
    {u"ッ", u"ツ"},
    {u"ャ", u"ヤ"},
    {u"ュ", u"ユ"},
    {u"ョ", u"ヨ"},
    {u"ヮ", u"ワ"},
}};

const std::array<std::u16string_view, 45> KanaPrefixes = {
    u"-",
    u"DL-",
    u"D-",
    u"L-",
    u"S-",
    u"JMS",
    u"JPS",
    u"KTS",
    u"ｲﾏｽﾞ",
    u"ｴﾝｻﾝ",
    u"ｶｲﾄｳ",
    u"ｶｹﾂｹﾝ",
    u"ｶﾝｿｳｼﾞｬｸﾄﾞｸﾅﾏ",
    u"ｶﾝｿｳ",
    u"ｶﾝﾄﾞｳﾁｭｳﾖｳ",
    u"ｶﾞﾝｿｳﾖｳ",
    u"ｶﾞﾝ.ｼﾞｶﾖｳ",
    u"ｶﾞﾝｶﾖｳ",
    u"ｷｮｸﾏﾖｳ",
    u"ｹｲｺｳﾖｳ",
    u"ｹﾝｹﾂ",
    u"ｻﾝﾌｼﾞﾝｶﾖｳ",
    u"ｼｶﾖｳ",
    u"ｼﾞｶﾖｳ",
    u"ｼｮｳﾆﾖｳ",
    u"ｼﾞｬｸ",
    u"ｼﾝﾀﾞﾝﾖｳ",
    u"ｼﾞｮｳﾁｭｳﾖｳ",
    u"ｼﾞｮｳﾁｭｳ",
    u"ｽｲｶﾞｲﾌﾞﾝﾋﾟｷｷﾉｳｹﾝｻﾖｳ",
    u"ｽｲｶﾞｲﾌﾞﾝﾋﾟｷﾉｳｹﾝｻﾖｳ",
    u"ｽｲﾖｳｾｲ",
    u"ﾀｲｺﾄﾞｳﾉ",
    u"ﾁﾘｮｳﾖｳ",
    u"ﾁｭｳｼｬﾖｳ",
    u"ﾁｭｳﾖｳ",
    u"ﾁｮｳｻﾞｲﾖｳ",
    u"ﾁﾝｺｳｾｲｾｲ",
    u"ﾁﾝｺｳ",
    u"ﾂﾑﾗ",
    u"ﾃﾝﾃｷｼﾞｮｳﾁｭｳﾖｳ",
    u"ﾄｳｾｷﾖｳ",
    u"ﾄﾞｳﾁｭｳﾖｳ",
    u"ﾎﾝｿｳ",
    u"ﾐﾔｻﾞﾜ",
};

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

constexpr char16_t kLongVowel = u'ー';
constexpr char16_t kHalfVoicedMark = u'ﾞ';
constexpr char16_t kHalfSemiVoicedMark = u'ﾟ';

bool IsHalfWidthKatakana(char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

// The data's numbers may be typed in either width.
bool IsDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９'); }

bool IsText(char16_t c, std::u16string_view text) {
  return TextEquals(std::u16string_view(&c, 1), text);
}

// Merges a half-width sound mark into the letter just written; false when that letter has no
// such form.
bool MergeSoundMark(std::u16string& out, char16_t mark) {
  const char16_t merged =
      mark == kHalfVoicedMark ? VoicedKatakana(out.back()) : SemiVoicedKatakana(out.back());
  if (merged == 0) return false;
  out.back() = merged;
  return true;
}

std::vector<std::u16string> FoldAll(std::span<const std::u16string_view> texts) {
  std::vector<std::u16string> folded;
  folded.reserve(texts.size());
  for (std::u16string_view text : texts) folded.push_back(FoldText(text));
  return folded;
}

// A replacement table with its searched texts folded once. Texts match exactly when their folds
// do, so one fold of the text tells which rows occur; only those are searched and replaced, and
// the text is folded again after each.
class PreparedReplacements {
 public:
  explicit PreparedReplacements(std::span<const Replacement> rows) : rows_(rows) {
    for (const Replacement& row : rows) folded_from_.push_back(FoldText(row.from));
  }

  void Apply(std::u16string& text) const {
    std::u16string folded = FoldText(text);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (folded.find(folded_from_[i]) == std::u16string::npos) continue;
      TextReplaceAllInPlace(text, rows_[i].from, rows_[i].to);
      folded = FoldText(text);
    }
  }

 private:
  std::span<const Replacement> rows_;
  std::vector<std::u16string> folded_from_;
};

}  // namespace

std::u16string ToKatakana(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= 0x3041 && c <= 0x3096) c = static_cast<char16_t>(c + 0x60);
  }
  return out;
}

std::u16string ToHiragana(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= 0x30A1 && c <= 0x30F6) c = static_cast<char16_t>(c - 0x60);
  }
  return out;
}

std::u16string ToWide(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  bool after_half_width = false;
  for (char16_t c : text) {
    const bool half_width = IsHalfWidthKatakana(c);
    if (half_width && after_half_width && (c == kHalfVoicedMark || c == kHalfSemiVoicedMark) &&
        MergeSoundMark(out, c)) {
      after_half_width = false;
      continue;
    }
    after_half_width = half_width;
    if (c >= 0x21 && c <= 0x7E) {
      out.push_back(static_cast<char16_t>(c + 0xFEE0));
    } else if (c == u' ') {
      out.push_back(u'\u3000');
    } else if (half_width) {
      out.push_back(WideKatakana(c));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool IsKatakanaRange(char16_t c) { return c >= 0x30A1 && c <= 0x30FC; }

std::u16string MakeKeyFromName(std::u16string_view text) {
  std::u16string katakana = ToKatakana(text);
  std::erase_if(katakana, [](char16_t c) { return !IsKatakanaRange(c); });
  return ToHiragana(katakana);
}

std::u16string MakeKeyFromGeneralName(std::u16string_view text) {
  static const PreparedReplacements general_name_readings(GeneralNameReadings);
  static const PreparedReplacements small_kana_wide(SmallKanaWide);
  std::u16string name(text);
  general_name_readings.Apply(name);
  small_kana_wide.Apply(name);
  std::u16string key;
  for (char16_t c : ToWide(name)) {
    if (IsText(c, u"-")) {
      key.push_back(kLongVowel);
    } else if (IsKatakanaRange(c)) {
      key.push_back(c);
    }
  }
  key = ToHiragana(key);
  RemoveLeadingLongVowel(key);
  return key;
}

std::u16string RemoveParenthesisedHead(std::u16string_view text) {
  if (!TextStartsWith(text, u"(")) return std::u16string(text);
  if (std::optional<TextMatch> close = TextFind(text, u")")) {
    return ToKatakana(text.substr(close->end));
  }
  return ToKatakana(text);
}

void RemoveLeadingNumber(std::u16string& text) {
  const std::u16string_view view(text);
  if (view.empty() || !IsDigit(view[0]) || TextEquals(view.substr(0, 4), u"5-FU")) return;
  std::size_t end = std::u16string::npos;
  for (std::u16string_view sign : {std::u16string_view(u"%"), std::u16string_view(u"G")}) {
    if (std::optional<TextMatch> found = TextFind(view, sign, 1)) end = std::min(end, found->end);
  }
  if (end == std::u16string::npos) {
    text.clear();
  } else {
    text.erase(0, end);
  }
}

KanaKeyRules::KanaKeyRules(std::span<const std::u16string_view> prefixes, bool hyphen_as_long_vowel)
    : prefixes_(prefixes),
      folded_prefixes_(FoldAll(prefixes)),
      hyphen_as_long_vowel_(hyphen_as_long_vowel) {}

// A text begins with a prefix exactly when its fold begins with the prefix's fold (as
// TextStartsWith tests), so the text is folded once, and again only after a removal.
void KanaKeyRules::RemovePrefixes(std::u16string& text) const {
  std::u16string folded = FoldText(text);
  for (std::size_t i = 0; i < prefixes_.size(); ++i) {
    if (!folded.starts_with(folded_prefixes_[i])) continue;
    TextReplaceAllInPlace(text, prefixes_[i], u"");
    folded = FoldText(text);
  }
}

void RemoveLeadingLongVowel(std::u16string& text) {
  if (std::optional<std::size_t> length = TextStartsWith(text, u"ー")) text.erase(0, *length);
}

std::u16string FinishKeyFromKana(std::u16string text, const KanaKeyRules& rules) {
  static const PreparedReplacements letter_readings(LetterReadings);
  static const PreparedReplacements small_kana_narrow(SmallKanaNarrow);
  RemoveLeadingNumber(text);
  rules.RemovePrefixes(text);
  letter_readings.Apply(text);
  small_kana_narrow.Apply(text);
  if (rules.hyphen_as_long_vowel()) TextReplaceAllInPlace(text, u"-", u"ｰ");
  std::u16string key = ToHiragana(ToWide(text));
  RemoveLeadingLongVowel(key);
  return key;
}

std::u16string MakeKeyFromKana(std::u16string_view text) {
  static const KanaKeyRules rules(KanaPrefixes, true);
  return FinishKeyFromKana(ToKatakana(RemoveParenthesisedHead(text)), rules);
}

}  // namespace sorubex
