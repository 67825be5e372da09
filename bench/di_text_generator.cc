/*
 * Builds a synthetic DI text from fixed word tables and one seeded random generator. WriteDiText
 * writes a heading line, then asks Record for the lines of one record after another; Record draws
 * names and texts through Writer, whose Line puts code, tag and running number in front of each.
 * All draws come from the same generator in sequence, so adding, dropping or reordering one
 * changes everything generated after it.
 */
#include "di_text_generator.h"

#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/real_file_system.h"
#include "text/line_writer.h"
#include "text/utf.h"

namespace sorubex::bench {
namespace {

// Record picks indexes into this table, kNameEnds and kForms with the literal bounds 15, 8 and 7,
// so a change in a table's length needs the same change there.
const char* const kNameStems[] = {"アムロジ",     "ロキソプロ", "セファク",   "プレドニ",
                                  "メトホル",     "ファモチ",   "レバミピ",   "カルボシス",
                                  "アセトアミノ", "ランソプラ", "オルメサル", "ビソプロ",
                                  "エナラプ",     "ワルファ",   "クラリス"};
const char* const kNameEnds[] = {"ピン", "フェン", "ロル", "ゾロン",
                                 "ミン", "ジン",   "ド",   "テイン"};
const char* const kForms[] = {"錠", "カプセル", "細粒", "注射液", "ＯＤ錠", "シロップ", "軟膏"};
// Parallel to kNameStems, as kKanaEnds is to kNameEnds and kKanaForms to kForms: one index must
// mean the same name part in both, or a record's kana would belong to another name.
const char* const kKanaStems[] = {"ｱﾑﾛｼﾞ", "ﾛｷｿﾌﾟﾛ", "ｾﾌｧｸ",   "ﾌﾟﾚﾄﾞﾆ", "ﾒﾄﾎﾙ",
                                  "ﾌｧﾓﾁ",  "ﾚﾊﾞﾐﾋﾟ", "ｶﾙﾎﾞｼｽ", "ｱｾﾄｱﾐﾉ", "ﾗﾝｿﾌﾟﾗ",
                                  "ｵﾙﾒｻﾙ", "ﾋﾞｿﾌﾟﾛ", "ｴﾅﾗﾌﾟ",  "ﾜﾙﾌｧ",   "ｸﾗﾘｽ"};
const char* const kKanaEnds[] = {"ﾋﾟﾝ", "ﾌｪﾝ", "ﾛﾙ", "ｿﾞﾛﾝ", "ﾐﾝ", "ｼﾞﾝ", "ﾄﾞ", "ﾃｲﾝ"};
const char* const kKanaForms[] = {"ｼﾞｮｳ", "ｶﾌﾟｾﾙ", "ｻｲﾘｭｳ", "ﾁｭｳｼｬｴｷ", "ODｼﾞｮｳ", "ｼﾛｯﾌﾟ", "ﾅﾝｺｳ"};
const char* const kGeneralParts[] = {"塩化",     "酸化", "乳酸", "亜鉛",
                                     "炭酸水素", "葉酸", "鉄",   "糖"};
// The four empty entries out of eight leave about half of the kana names without a prefix.
const char* const kKanaPrefixes[] = {"", "", "", "", "ﾂﾑﾗ", "ｼｮｳﾆﾖｳ", "L-", "(ｾｲ)"};
const char* const kMakers[] = {"サンプル製薬株式会社", "日本ジェネリック薬品", "東和化学工業",
                               "沢井ファーマ", "第一医薬品販売"};
const char* const kWords[] = {"本剤",
                              "投与",
                              "患者",
                              "副作用",
                              "発疹",
                              "肝機能障害",
                              "めまい",
                              "頭痛",
                              "悪心",
                              "嘔吐",
                              "下痢",
                              "腹痛",
                              "過敏症",
                              "ショック",
                              "アナフィラキシー",
                              "血圧低下",
                              "呼吸困難",
                              "腎機能障害",
                              "高齢者",
                              "妊婦",
                              "授乳婦",
                              "小児",
                              "減量",
                              "休薬",
                              "観察",
                              "十分に",
                              "慎重に",
                              "異常が認められた場合には",
                              "中止し",
                              "適切な処置を行うこと",
                              "併用により",
                              "作用が増強",
                              "血中濃度",
                              "上昇",
                              "低下",
                              "ＡＳＴ",
                              "ＡＬＴ",
                              "γ－ＧＴＰ",
                              "ＣＹＰ３Ａ４",
                              "１日１回",
                              "１回２錠",
                              "食後",
                              "経口投与",
                              "症状に応じ",
                              "適宜増減する",
                              "臨床試験",
                              "承認時",
                              "使用成績調査",
                              "頻度不明",
                              "０．１％未満",
                              "５％以上",
                              "ラット",
                              "イヌ",
                              "半減期",
                              "最高血中濃度",
                              "ｔ１／２",
                              "ｍｇ",
                              "ｍＬ",
                              "μｇ",
                              "％"};
// The ideographic comma and full stop are listed twice, so each is drawn twice as often as any
// other mark. Text counts an entry as one character, so entries must stay that long.
const char* const kPunctuation[] = {"、", "、", "。", "。", "，", ",",
                                    "・", "（", "）", "「", "」"};

class Writer {
 public:
  explicit Writer(std::uint32_t seed) : rng_(seed) {}

  // Gives 0 to n - 1; n must be at least 1, since a remainder by 0 is undefined. The standard
  // fixes the sequence of mt19937 for a seed, which it doesn't do for the results of its
  // distributions.
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  template <std::size_t N>
  const char* Any(const char* const (&items)[N]) {
    // N is deduced from the array, so tables used through here can grow without another edit.
    return items[Pick(static_cast<int>(N))];
  }

  // Sentences of about `chars` characters, items separated by "!", with now and then a quoted
  // phrase or a '","' run as the data has them.
  std::string Text(int chars) {
    std::string out;
    int length = 0;
    while (length < chars) {
      const char* word = Any(kWords);
      out += word;
      // Counts UTF-16 units, not UTF-8 bytes: 投与 adds 2 rather than 6. The limit is tested only
      // before a word, so the text can run past `chars` by the last word and what follows it.
      length += static_cast<int>(FromUtf8(word).size());
      // One draw of 20 decides what follows the word: 0 to 5 a punctuation mark (30%), 6 an item
      // separator, 7 the quoted phrase, 8 perhaps the quote run, and 9 to 19 nothing.
      const int r = Pick(20);
      if (r < 6) {
        out += Any(kPunctuation);
        ++length;
      } else if (r == 6) {
        out += "!";
        ++length;
      } else if (r == 7) {
        out += "“注意”";
        length += 4;
      } else if (r == 8 && Pick(10) == 0) {
        out += "\",\"";
        length += 3;
      }
    }
    return out;
  }

  std::string Line(const std::string& code, const char* tag, int& seq, const std::string& data) {
    const std::string number = std::to_string(++seq);
    return code + tag + std::string(6 - number.size(), '0') + number + data + "!";
  }

 private:
  std::mt19937 rng_;
};

// One row stands for a run of lines in Record: {"113", 2, 40, "組成!"} gives two lines of tag 113
// with texts of about 20 to 60 characters, the first one opening with 組成!.
struct TagLines {
  const char* tag;
  int lines;         // how many lines of the tag a record has
  int chars;         // characters of text per line, about
  const char* head;  // what the first line of the tag begins with
};

// After the name lines: items in the order of the data, skipped tags among them.
constexpr TagLines kItems[] = {
    {"113", 2, 40, "組成!"},
    {"114", 1, 8, ""},
    {"115", 1, 8, ""},
    {"116", 1, 10, ""},
    {"117", 1, 12, ""},
    {"118", 1, 12, ""},
    {"120", 1, 6, ""},
    {"121", 1, 6, ""},
    {"201", 3, 60, "効能・効果!"},
    {"202", 2, 60, ""},
    {"203", 3, 80, "用法・用量!"},
    {"204", 1, 80, "警告!"},
    {"205", 2, 90, ""},
    {"206", 2, 60, "禁忌（次の患者には投与しないこと）!"},
    {"207", 3, 70, "慎重投与（次の患者には慎重に投与すること）!"},
    {"208", 2, 90, ""},
    {"209", 1, 80, ""},
    {"210", 1, 80, ""},
    {"211", 6, 130, ""},
    {"212", 2, 100, ""},
    {"213", 1, 60, "併用禁忌（併用しないこと）!"},
    {"214", 3, 110, ""},
    {"215", 1, 40, ""},
    {"216", 1, 60, ""},
    {"217", 2, 110, ""},
    {"218", 3, 110, ""},
};

// Returns 60 lines for each record, 12 written out here and 48 from kItems, numbered from 1 again
// in every record.
std::vector<std::string> Record(Writer& w, int index) {
  const std::string code = std::to_string(1000000 + index);  // seven digits
  int seq = 0;
  // Drawn once and reused below, so that the name, general name and kana lines describe one
  // product: 0 for all three gives アムロジピン錠 and ｱﾑﾛｼﾞﾋﾟﾝｼﾞｮｳ.
  const int stem = w.Pick(15);
  const int end = w.Pick(8);
  const int form = w.Pick(7);
  // Multiples of 5 from 5 to 200.
  const std::string strength = std::to_string(5 * (1 + w.Pick(40)));
  std::vector<std::string> lines;
  lines.push_back(w.Line(code, "100", seq,
                         std::string(kNameStems[stem]) + kNameEnds[end] + kForms[form] + strength +
                             "mg「" + w.Any(kMakers) + "」"));
  lines.push_back(w.Line(code, "101", seq, "2149" + code + "F1" + std::to_string(w.Pick(100))));
  lines.push_back(w.Line(code, "102", seq, "2024年" + std::to_string(1 + w.Pick(12)) + "月改訂"));
  lines.push_back(w.Line(code, "103", seq, "改訂!第" + std::to_string(1 + w.Pick(9)) + "版"));
  lines.push_back(w.Line(code, "104", seq, "持続性Ca拮抗剤"));
  lines.push_back(w.Line(code, "105", seq, w.Pick(3) == 0 ? "劇薬!処方箋医薬品" : "処方箋医薬品"));
  lines.push_back(w.Line(code, "106", seq, "ｼｮﾎｳｾﾝｲﾔｸﾋﾝ"));
  // About one record in four gets the extra item; its own closing "!" and the one from Line then
  // leave an empty item at the end.
  lines.push_back(w.Line(code, "108", seq,
                         std::string("【一般名】!") + w.Any(kGeneralParts) + kNameStems[stem] +
                             kNameEnds[end] + (w.Pick(4) == 0 ? "!【薬局方】!" : "")));
  lines.push_back(w.Line(code, "109", seq, kNameStems[stem]));
  lines.push_back(w.Line(code, "110", seq,
                         std::string(w.Any(kKanaPrefixes)) + kKanaStems[stem] + kKanaEnds[end] +
                             kKanaForms[form] + strength + "MG"));
  lines.push_back(w.Line(code, "111", seq, std::string(w.Any(kMakers)) + "!販売元"));
  lines.push_back(w.Line(code, "112", seq, "ｻﾝﾌﾟﾙｾｲﾔｸ"));
  for (const TagLines& item : kItems) {
    for (int i = 0; i < item.lines; ++i) {
      // Spreads the length evenly from half to one and a half times item.chars, both ends
      // included: 40 gives 20 + 0 to 40. Its own statement keeps this draw ahead of those in Text.
      const int chars = item.chars / 2 + w.Pick(item.chars + 1);
      lines.push_back(w.Line(code, item.tag, seq, (i == 0 ? item.head : "") + w.Text(chars)));
    }
  }
  return lines;
}

}  // namespace

void WriteDiText(const std::filesystem::path& file, int records, std::uint32_t seed) {
  RealFileSystem disk;
  IoError error{};
  std::unique_ptr<LineWriter> out = CreateLineWriter(disk, file, error);
  if (!out) throw std::runtime_error("cannot create " + file.string());
  // A single Writer serves all records, so with the same seed a file of 10 records is the
  // beginning of one of 20.
  Writer w(seed);
  // A few lines of the leading code first, as the files begin.
  int seq = 0;
  // Record codes start at 1000000, so none equals the zeros used here; with `records` at 0 this
  // line is the whole file.
  out->WriteLine(FromUtf8(w.Line("0000000", "100", seq, "ファイル見出し")));
  for (int r = 0; r < records; ++r) {
    for (const std::string& line : Record(w, r)) out->WriteLine(FromUtf8(line));
  }
  if (!out->Close()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace sorubex::bench
