/*
 * Builds the whole text in memory, line by line: one draw decides whether a line is a deletion or
 * a drug, and a drug line is put together from table entries and joined into quoted columns. A
 * single random engine, seeded once, is passed by reference through the drawing functions, so an
 * added, dropped or moved draw changes what later lines contain. Name and kana reading are built
 * side by side from the same entries, which keeps them matched until the kana is cut.
 */
#include "price_master_generator.h"

#include <random>
#include <vector>

#include "text/utf.h"

namespace sorubex::bench {
namespace {

struct Named {
  const char* name;  // as the drug name column writes it
  const char* kana;  // half-width katakana
};

constexpr Named kStems[] = {
    {"ロキソプロフェンナトリウム", "ﾛｷｿﾌﾟﾛﾌｪﾝNA"},
    {"アムロジピン", "ｱﾑﾛｼﾞﾋﾟﾝ"},
    {"ツムラ葛根湯", "ﾂﾑﾗﾉｶｯｺﾝﾄｳ"},
    {"セファゾリンＮａ", "ｾﾌｧｿﾞﾘﾝNA"},
    {"ヘパリンナトリウム", "ﾍﾊﾟﾘﾝﾅﾄﾘｳﾑ"},
    {"献血アルブミン", "ｹﾝｹﾂｱﾙﾌﾞﾐﾝ"},
    {"ゾニサミド", "ｿﾞﾆｻﾐﾄﾞ"},
    {"リバーロキサバン", "ﾘﾊﾞｰﾛｷｻﾊﾞﾝ"},
    {"エピナスチン塩酸塩", "ｴﾋﾟﾅｽﾁﾝｴﾝｻﾝｴﾝ"},
    {"ビルダグリプチン", "ﾋﾞﾙﾀﾞｸﾞﾘﾌﾟﾁﾝ"},
    {"ジアゼパム", "ｼﾞｱｾﾞﾊﾟﾑ"},
    {"モルヒネ塩酸塩", "ﾓﾙﾋﾈｴﾝｻﾝｴﾝ"},
    {"メトトレキサート", "ﾒﾄﾄﾚｷｻｰﾄ"},
    {"塩酸メピバカイン", "ｴﾝｻﾝﾒﾋﾟﾊﾞｶｲﾝ"},
    {"乾燥弱毒生麻しんワクチン", "ｶﾝｿｳｼﾞｬｸﾄﾞｸﾅﾏﾏｼﾝ"},
    {"ＤＬ－メチオニン", "DL-ﾒﾁｵﾆﾝ"},
};

// Syllables for made-up stems: a full master names some 15,000 different drugs in 20,000 lines,
// so most generated lines get a stem of their own rather than one of the few above.
constexpr Named kSyllables[] = {
    {"ア", "ｱ"},  {"カ", "ｶ"},  {"サ", "ｻ"}, {"タ", "ﾀ"}, {"ナ", "ﾅ"},  {"ハ", "ﾊ"},  {"マ", "ﾏ"},
    {"ラ", "ﾗ"},  {"キ", "ｷ"},  {"シ", "ｼ"}, {"チ", "ﾁ"}, {"ニ", "ﾆ"},  {"ミ", "ﾐ"},  {"リ", "ﾘ"},
    {"ク", "ｸ"},  {"ス", "ｽ"},  {"ヌ", "ﾇ"}, {"フ", "ﾌ"}, {"ム", "ﾑ"},  {"ル", "ﾙ"},  {"ケ", "ｹ"},
    {"セ", "ｾ"},  {"テ", "ﾃ"},  {"ネ", "ﾈ"}, {"メ", "ﾒ"}, {"レ", "ﾚ"},  {"コ", "ｺ"},  {"ソ", "ｿ"},
    {"ト", "ﾄ"},  {"ノ", "ﾉ"},  {"モ", "ﾓ"}, {"ロ", "ﾛ"}, {"ガ", "ｶﾞ"}, {"ジ", "ｼﾞ"}, {"ド", "ﾄﾞ"},
    {"バ", "ﾊﾞ"}, {"ピ", "ﾋﾟ"}, {"ン", "ﾝ"}, {"ー", "ｰ"}, {"ゾ", "ｿﾞ"},
};

// Joins three to six syllables, adding both spellings of each so that name and reading agree. The
// result points into `name` and `kana`, so the caller must keep both alive and unchanged while it
// uses it.
Named MadeUpStem(std::mt19937& rng, std::string& name, std::string& kana) {
  name.clear();
  kana.clear();
  for (int k = 3 + static_cast<int>(rng() % 4); k > 0; --k) {
    const Named& syllable = kSyllables[rng() % std::size(kSyllables)];
    name += syllable.name;
    kana += syllable.kana;
  }
  return Named{name.c_str(), kana.c_str()};
}

struct Form {
  const char* name;
  const char* kana;
  const char* unit;
};

constexpr Form kForms[] = {
    {"錠", "ｼﾞｮｳ", "錠"},        {"ＯＤ錠", "ODｼﾞｮｳ", "錠"},    {"カプセル", "ｶﾌﾟｾﾙ", "カプセル"},
    {"散", "ｻﾝ", "ｇ"},          {"細粒", "ｻｲﾘｭｳ", "ｇ"},       {"注射液", "ﾁｭｳｼｬｴｷ", "管"},
    {"静注", "ｼﾞｮｳﾁｭｳ", "瓶"},   {"点眼液", "ﾃﾝｶﾞﾝｴｷ", "ｍＬ"}, {"テープ", "ﾃｰﾌﾟ", "枚"},
    {"シリンジ", "ｼﾘﾝｼﾞ", "筒"},
};

constexpr Named kStrengths[] = {
    {"５ｍｇ", "5MG"},       {"１０ｍｇ", "10MG"}, {"２５ｍｇ", "25MG"}, {"５０ｍｇ", "50MG"},
    {"２００ｍｇ", "200MG"}, {"１％", "1%"},       {"０．１％", "0.1%"}, {"１ｇ", "1G"},
};

constexpr Named kMakers[] = {
    {"「サワイ」", "ｻﾜｲ"},
    {"「トーワ」", "ﾄｰﾜ"},
    {"「日医工」", "ﾆﾁｲｺｳ"},
    {"「ＴＣＫ」", "TCK"},
    {"「ダイト」", "ﾀﾞｲﾄ"},
    {"「ＫＭＰ」", "KMP"},
    {"", ""},
};

// Class codes in the proportions of a full master: 0 mostly, then 5, 1, 2, 3.
constexpr const char* kClassCodes[] = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                       "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                       "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                       "0", "0", "0", "0", "0", "0", "5", "1", "2", "3"};

// Taking the table by reference keeps its length N, so the index stays in range. Repeating an
// entry raises its odds: "0" fills 36 of the 40 places in kClassCodes, so about 90% of drug lines
// get it.
template <typename T, std::size_t N>
const T& Pick(std::mt19937& rng, const T (&table)[N]) {
  return table[rng() % N];
}

// The master cuts the kana name to 20 characters.
std::string CutTo20(const std::string& kana) {
  // Counted in UTF-16, where a half-width kana is one unit; in UTF-8 it takes three bytes and a
  // cut could split it. Sound marks count too: ﾛｷｿﾌﾟﾛﾌｪﾝNA (11), ｼﾞｮｳ (4) and 200MG (5) fill all
  // 20, so a maker's ﾄｰﾜ after them is lost.
  std::u16string wide = FromUtf8(kana);
  if (wide.size() > 20) wide.resize(20);
  return ToUtf8(wide);
}

std::string Quoted(const std::vector<std::string>& columns) {
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line += ',';
    // Nothing is escaped, so a column must not hold a double quote; commas may stand inside one.
    line += '"' + columns[i] + '"';
  }
  return line;
}

std::string DrugLine(std::mt19937& rng, int n) {
  // These must outlive `stem`, which may point into them; they stay empty when a table stem is
  // drawn.
  std::string made_up_name, made_up_kana;
  const Named stem =
      rng() % 4 == 0 ? Pick(rng, kStems) : MadeUpStem(rng, made_up_name, made_up_kana);
  const Form& form = Pick(rng, kForms);
  const Named& strength = Pick(rng, kStrengths);
  const Named& maker = Pick(rng, kMakers);
  std::string name = std::string(stem.name) + form.name + strength.name + maker.name;
  if (rng() % 50 == 0) name += "　５，０００単位";  // a full-width comma inside the name
  const std::string kana = CutTo20(std::string(stem.kana) + form.kana + strength.kana + maker.kana);
  const std::string code = std::to_string(620000000 + n);
  // Starting the decimals at 10 gives two digits without padding, so prices run from 1.10 to
  // 90000.99.
  const std::string price =
      std::to_string(1 + rng() % 90000) + "." + std::to_string(10 + rng() % 90);
  const bool transitional = rng() % 40 == 0;
  // Columns are found by position, so the order matters: the kana is column 6, counted from 0, and
  // the name comes again in column 34. Column 3 counts the name with any suffix added above.
  return Quoted({"3",
                 "Y",
                 code,
                 std::to_string(FromUtf8(name).size()),
                 name,
                 "20",
                 kana,
                 "16",
                 "1",
                 form.unit,
                 "1",
                 price,
                 "0",
                 Pick(rng, kClassCodes),
                 "0",
                 "0",
                 rng() % 2 ? "1" : "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0.00",
                 "0",
                 "0",
                 "1",
                 "",
                 "20240614",
                 "99999999",
                 "1149019F1" + std::to_string(100 + n % 900),
                 "0",
                 transitional ? "20250331" : "0",
                 name,
                 "20240614",
                 "",
                 "",
                 "0",
                 "0"});
}

std::string DeletionLine(int n) {
  // Filled by move rather than by assigning literals, which sets off a false -Wrestrict in
  // GCC 12 at -O3.
  std::vector<std::string> columns(40);
  // Columns left alone come out as empty quotes, so the line still has 40. The date sits in column
  // 29, as in a drug line.
  columns[0] = std::string("5");
  columns[1] = std::string("Y");
  columns[2] = std::to_string(620000000 + n);
  columns[29] = std::string("20240614");
  columns[36] = std::string("2");
  return Quoted(columns);
}

}  // namespace

std::string GeneratePriceMaster(int lines, unsigned seed) {
  std::mt19937 rng(seed);
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 360);
  for (int n = 0; n < lines; ++n) {
    text += rng() % 100 == 0 ? DeletionLine(n) : DrugLine(rng, n);
    text += "\r\n";
  }
  return text;
}

}  // namespace sorubex::bench
