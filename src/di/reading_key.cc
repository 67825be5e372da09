/*
 * Turns names into hiragana search keys in three ways. Product names are filtered down to their
 * kana; general names first pass through two replacement tables, then through a filter that also
 * keeps hyphens; kana names lose a parenthesised head and go on to FinishKeyFromKana with the
 * prefix table. The replacement tables work in row order, so a row sees what the rows before it
 * made. Their prepared forms are built at first use and shared by later calls.
 */
#include "di/reading_key.h"

#include <algorithm>

#include "text/character_folds.h"
#include "text/text_compare.h"

namespace sorubex {

// Kanji that no row reads are dropped later by MakeKeyFromGeneralName, so the order decides the
// key: with 乳酸 ahead of 乳酸菌, the latter would become ニュウサン菌 and lose its ending. The count stands
// here and in the header; one larger than the number of rows would leave empty rows at the end.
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

// A head that begins with another one stands before it, as ｼﾞｮｳﾁｭｳﾖｳ before ｼﾞｮｳﾁｭｳ; a new row
// should keep to this order.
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

namespace {

constexpr char16_t kLongVowel = u'ー';

bool IsText(char16_t c, std::u16string_view text) {
  return TextEquals(std::u16string_view(&c, 1), text);
}

// A replacement table with its searched texts folded once. Texts match exactly when their folds
// do, so one fold of the text tells which rows occur; only those are searched and replaced, and
// the text is folded again after each.
class PreparedReplacements {
 public:
  explicit PreparedReplacements(std::span<const Replacement> rows) : rows_(rows) {
    for (const Replacement& row : rows) folded_from_.push_back(FoldText(row.from));
  }

  // Only the presence of a row is taken from the fold, not its position: the replacing searches
  // the text itself.
  void Apply(std::u16string& text) const {
    std::u16string folded = FoldText(text);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (folded.find(folded_from_[i]) == std::u16string::npos) continue;
      TextReplaceAllInPlace(text, rows_[i].from, rows_[i].to);
      // Later rows must be judged by the new text: once 乳酸菌 is ニュウサンキン, the old fold would still
      // show 乳酸.
      folded = FoldText(text);
    }
  }

 private:
  // A view, not a copy: the table must outlive this object, as the static tables above do.
  std::span<const Replacement> rows_;
  std::vector<std::u16string> folded_from_;
};

// The part of a kana name after its parenthesised head, or the whole name where it has none.
std::u16string_view AfterParenthesisedHead(std::u16string_view text, bool& has_head) {
  static const char16_t open = LoneFold(u'('), close = LoneFold(u')');
  const char16_t* fold = CharacterFolds();
  // Set by the opening parenthesis alone, even when no closing one follows;
  // RemoveParenthesisedHead then still converts the whole text.
  has_head = !text.empty() && fold[text[0]] == open;
  if (!has_head) return text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The first closing parenthesis ends the head, nested or not: (a(b)c)d leaves c)d.
    if (fold[text[i]] == close) return text.substr(i + 1);
  }
  return text;
}

}  // namespace

std::u16string MakeKeyFromName(std::u16string_view text) {
  // Hiragana has to become katakana before the filter, which would drop it. アスピリン錠 gives あすぴりん; a
  // name without kana gives an empty key.
  std::u16string katakana = ToKatakana(text);
  std::erase_if(katakana, [](char16_t c) { return !IsKatakanaRange(c); });
  return ToHiragana(katakana);
}

std::u16string MakeKeyFromGeneralName(std::u16string_view text) {
  static const PreparedReplacements general_name_readings(GeneralNameReadings);
  static const PreparedReplacements small_kana_wide(SmallKanaWide);
  std::u16string name(text);
  general_name_readings.Apply(name);
  // Runs second because the readings bring small kana with them: 乳酸 becomes ニュウサン, then ニユウサン, and
  // ends as にゆうさん.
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
  // A dropped isomer letter leaves its hyphen in front: L-カルボシステイン has become ーかるぼしすていん by here
  // and ends as かるぼしすていん.
  RemoveLeadingLongVowel(key);
  return key;
}

std::u16string RemoveParenthesisedHead(std::u16string_view text) {
  bool has_head = false;
  const std::u16string_view rest = AfterParenthesisedHead(text, has_head);
  return has_head ? ToKatakana(rest) : std::u16string(text);
}

// `text` must not view scratch.name, which is emptied before `text` is read.
void MakeKeyFromKana(std::u16string_view text, KanaKeyScratch& scratch, std::u16string& key) {
  static const KanaKeyRules rules(KanaPrefixes, true);
  bool has_head = false;
  std::u16string& name = scratch.name;
  name.clear();
  for (char16_t c : AfterParenthesisedHead(text, has_head)) name.push_back(KatakanaOf(c));
  FinishKeyFromKana(name, rules, scratch, key);
}

}  // namespace sorubex
