#include "di/reading_key.h"

#include <gtest/gtest.h>

#include "reading/stepwise_kana_key.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string U(std::string_view utf8) { return FromUtf8(utf8); }

using Builder = std::u16string (*)(std::u16string_view);

std::u16string KanaKey(std::u16string_view text) {
  KanaKeyScratch scratch;
  std::u16string key;
  MakeKeyFromKana(text, scratch, key);
  return key;
}

struct Case {
  Builder builder;
  const char* name;  // of the builder, for the failure message
  const char* text;
  const char* key;
};

void ExpectKeys(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(c.builder(U(c.text))), c.key) << c.name << "(" << c.text << ")";
  }
}

constexpr Builder kName = MakeKeyFromName;
constexpr Builder kGeneral = MakeKeyFromGeneralName;
constexpr Builder kKana = KanaKey;

TEST(ReadingKey, DocumentedExamples) {
  ExpectKeys({
      {kName, "Name", "サンプル錠60mg", "さんぷる"},
      {kName, "Name", "キャンディ錠50mg", "きゃんでぃ"},
      {kName, "Name", "錠剤60mg（ＡＢＣ）", ""},
      {kGeneral, "GeneralName", "ブドウ糖", "ぶどうとう"},
      {kGeneral, "GeneralName", "亜鉛華", "あえんか"},
      {kGeneral, "GeneralName", "乾燥弱毒生風しんワクチン", "ふうしんわくちん"},
      {kGeneral, "GeneralName", "ヒトインスリン（遺伝子組換え）", "ひといんすりん"},
      {kGeneral, "GeneralName", "L-アスパラギン酸カリウム", "あすぱらぎんかりうむ"},
      {kGeneral, "GeneralName", "ｱﾐﾉ酸", "あみの"},
      {kGeneral, "GeneralName", "血漿たん白", "けつしようたんぱく"},
      {kKana, "Kana", "ｻﾝﾌﾟﾙｼﾞｮｳ60MG", "さんぷるじよう６０えむじー"},
      {kKana, "Kana", "5%ﾌﾞﾄﾞｳﾄｳ", "ぶどうとう"},
      {kKana, "Kana", "10%ﾌﾞﾄﾞｳﾄｳ", "ぶどうとう"},
      {kKana, "Kana", "5-FUﾁｭｳ", "５ーえふゆうちゆう"},
      {kKana, "Kana", "1ﾊﾞｲ", ""},
      {kKana, "Kana", "(ｾｲ)ｻﾝﾌﾟﾙ", "さんぷる"},
      {kKana, "Kana", "KTSｾｲｼｮｸ", "せいしよく"},
      {kKana, "Kana", "ﾂﾑﾗｻﾝﾌﾟﾙ", "さんぷる"},
      {kKana, "Kana", "-ｱﾐﾉ-ｻﾝ", "あみのさん"},
      {kKana, "Kana", "ABC", "えいびーしー"},
      // A prefix that is not at the start stays.
      {kKana, "Kana", "ｻﾝﾌﾟﾙﾂﾑﾗ", "さんぷるつむら"},
      {kKana, "Kana", "ｻﾝﾌﾟﾙ-ｱﾐﾉ", "さんぷるーあみの"},
  });
}

TEST(ReadingKey, NameKeepsOnlyTheKatakanaRange) {
  ExpectKeys({
      {kName, "Name", "ゔぁいおりん", "ゔぁいおりん"},  // hiragana count as katakana
      {kName, "Name", "ｻﾝﾌﾟﾙ錠", ""},                   // half-width katakana dropped
      {kName, "Name", "ーサン・プル", "ーさん・ぷる"},  // leading ー and ・ stay
      {kName, "Name", "ヷヺ", "ヷヺ"},                  // letters beyond ヶ have no hiragana
      {kName, "Name", "゠サヽン", "さん"},              // U+30A0 and U+30FD are outside
      {kName, "Name", "", ""},
  });
}

TEST(ReadingKey, GeneralNameReadsPartsAndHyphens) {
  ExpectKeys({
      {kGeneral, "GeneralName", "乳酸菌製剤", "にゆうさんきん"},  // longer part first
      {kGeneral, "GeneralName", "乳酸カルシウム", "にゆうさんかるしうむ"},
      {kGeneral, "GeneralName", "乾燥BCGワクチン", "びーしーじーわくちん"},  // any width
      {kGeneral, "GeneralName", "風シンワクチン", "ふうしんわくちん"},       // any kana
      {kGeneral, "GeneralName", "ヵヶォ", "ゕゖお"},  // ヵ and ヶ are not enlarged
      {kGeneral, "GeneralName", "ｼｬﾌﾟｰ", "しやぷー"},
      {kGeneral, "GeneralName", "ア－イ-ウ", "あーいーう"},
      {kGeneral, "GeneralName", "--アミノ", "ーあみの"},  // only one leading ー goes
      {kGeneral, "GeneralName", "ーアミノ", "あみの"},
      {kGeneral, "GeneralName", "あいうエ", "え"},  // hiragana dropped
      {kGeneral, "GeneralName", "", ""},
  });
}

TEST(ReadingKey, KanaKeySteps) {
  ExpectKeys({
      // Step 1: the head goes in either width; without ")" nothing goes.
      {kKana, "Kana", "（ｾｲ）ｻﾝﾌﾟﾙ", "さんぷる"},
      {kKana, "Kana", "(ｾｲ)ｻﾝ(ﾌﾟﾙ)", "さん（ぷる）"},
      {kKana, "Kana", "(ｾｲｻﾝ", "（せいさん"},
      {kKana, "Kana", "ｻﾝ(ｾｲ)", "さん（せい）"},
      // Step 2: the number goes through the first "%" or "G" of any width and case.
      {kKana, "Kana", "5％ﾌﾞﾄﾞｳﾄｳ", "ぶどうとう"},
      {kKana, "Kana", "500mgｻﾝ", "さん"},
      {kKana, "Kana", "1Gｻﾝ%ﾌﾟﾙ", "さん％ぷる"},
      {kKana, "Kana", "5%Gｻﾝ", "じーさん"},
      {kKana, "Kana", "５%ｻﾝ", "さん"},
      {kKana, "Kana", "1", ""},
      {kKana, "Kana", "5-F", ""},
      {kKana, "Kana", "5-fuｻﾝ", "５ーえふゆうさん"},
      {kKana, "Kana", "５－ＦＵｻﾝ", "５ーえふゆうさん"},
      {kKana, "Kana", "ｻﾝ5%", "さん５％"},
      // Step 3: entries in order, each removed everywhere once the text begins with it.
      {kKana, "Kana", "ｼｮｳﾆﾖｳﾁｭｳｼｬﾖｳｻﾝﾌﾟﾙ", "さんぷる"},
      {kKana, "Kana", "ﾁｭｳｼｬﾖｳｼｮｳﾆﾖｳｻﾝﾌﾟﾙ", "しようにようさんぷる"},
      {kKana, "Kana", "ﾂﾑﾗｻﾝﾌﾟﾙﾂﾑﾗ", "さんぷる"},
      {kKana, "Kana", "ツムラサンプル", "さんぷる"},
      {kKana, "Kana", "つむらさんぷる", "さんぷる"},
      {kKana, "Kana", "ｶﾞﾝ．ｼﾞｶﾖｳｻﾝ", "さん"},
      {kKana, "Kana", "ｶﾝｿｳｼﾞｬｸﾄﾞｸﾅﾏﾜｸﾁﾝ", "わくちん"},
      {kKana, "Kana", "DL-ｻﾝ", "さん"},
      {kKana, "Kana", "dl-ｻﾝ", "さん"},
      {kKana, "Kana", "10%ﾂﾑﾗｻﾝ", "さん"},  // after the number goes
      // Steps 4 to 8.
      {kKana, "Kana", "abc", "えいびーしー"},
      {kKana, "Kana", "ＡＢＣ", "えいびーしー"},
      {kKana, "Kana", "ﾌｧﾝ", "ふあん"},
      {kKana, "Kana", "ファン", "ふあん"},
      {kKana, "Kana", "ふぁん", "ふあん"},
      {kKana, "Kana", "ｱ-ｲ", "あーい"},
      {kKana, "Kana", "ｰｱ", "あ"},
      {kKana, "Kana", "ｰｰｱ", "ーあ"},
      {kKana, "Kana", "ｻﾝ ﾌﾟﾙ", "さん　ぷる"},
      {kKana, "Kana", "ｳﾞｧｲ", "ゔあい"},
      {kKana, "Kana", "", ""},
  });
}

// Each letter in any case and width ends as its reading's last form.
TEST(ReadingKey, LetterReadingsEndAsHiragana) {
  const char* const ends[26] = {
      "えい",   "びー",   "しー", "でいー", "いー",     "えふ",     "じー", "えいち", "あい",
      "じえい", "けい",   "える", "えむ",   "えぬ",     "おー",     "ぴー", "きゆう", "あーる",
      "えす",   "ていー", "ゆう", "ぶい",   "だぶりゆ", "えつくす", "わい", "ぜつと",
  };
  for (int i = 0; i < 26; ++i) {
    const char16_t upper = static_cast<char16_t>(u'A' + i);
    const char16_t lower = static_cast<char16_t>(u'a' + i);
    const char16_t wide = static_cast<char16_t>(u'Ａ' + i);
    for (char16_t letter : {upper, lower, wide}) {
      EXPECT_EQ(ToUtf8(KanaKey(std::u16string(1, letter))), ends[i])
          << ToUtf8(std::u16string(1, letter));
    }
  }
}

TEST(ReadingKey, RemoveParenthesisedHead) {
  struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"(1)かな", "カナ"},
      {"（1）かな", "カナ"},
      {"(かな", "(カナ"},
      {"かな", "かな"},
      {"か(な)", "か(な)"},
      {"(ｾｲ)ｻﾝﾌﾟﾙ", "ｻﾝﾌﾟﾙ"},
      {"(a)b(c)d", "b(c)d"},
      {"()", ""},
      {"", ""},
      {"(せい）ぱ", "パ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(RemoveParenthesisedHead(U(c.text))), c.result) << c.text;
  }
}

// The kana key and the head step, fused and skipping what cannot match, give what their steps
// give one replacement after another, whatever the reused buffers held before.
TEST(ReadingKey, KanaKeySameAsItsStepsInTurn) {
  testing::RandomKanaNames names(KanaPrefixes, 11);
  KanaKeyScratch scratch;
  std::u16string key = u"left over";
  for (int round = 0; round < 30000; ++round) {
    const std::u16string name = names.Next();
    const std::u16string head = testing::StepwiseKanaHead(name);
    MakeKeyFromKana(name, scratch, key);
    ASSERT_EQ(ToUtf8(key), ToUtf8(testing::StepwiseFinishKanaKey(head, KanaPrefixes, true)))
        << ToUtf8(name);
    if (TextStartsWith(name, u"(")) {
      ASSERT_EQ(ToUtf8(RemoveParenthesisedHead(name)), ToUtf8(head)) << ToUtf8(name);
    }
  }
}

}  // namespace
}  // namespace sorubex
