// Whole runs over price master files as published: two revision files (40 and 42 columns, with
// deletion lines whose names are empty) and a full file, with rows checked by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "archive/zip_archive.h"
#include "large_run_frame.h"
#include "price/price_master.h"
#include "run/file_byte_source.h"
#include "test_support.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::filesystem::path RealData(const char* name) {
  return std::filesystem::path(SORUBEX_REAL_DATA) / name;
}

std::vector<std::string> SplitLines(const std::string& utf8) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = utf8.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(utf8.substr(start, end - start));
  }
  EXPECT_EQ(start, utf8.size()) << "the last line has no CR LF";
  return lines;
}

struct Converted {
  std::vector<std::string> rows;
  std::vector<std::string> sorted;
  std::vector<std::string> dictionary;
};

// Mode 3 over `input` into `folder`, on the disk.
void RunPriceMaster(const std::filesystem::path& input, const std::filesystem::path& folder) {
  testing::LargeRunFrame frame;
  frame.state.program_folder = folder;
  frame.state.input_file = FromUtf8(input.string());
  EXPECT_EQ(ConvertPriceMaster(frame, testing::Disk()), RunOutcome::kCompleted)
      << ::testing::PrintToString(frame.failures);
  EXPECT_EQ(frame.messages, std::vector<std::string>{"YAKKAs.htmを作成しました．"});
}

// The member of the archive, unpacked by the reader the runs read it through.
std::string UnpackedMember(const std::filesystem::path& archive) {
  IoError io{};
  std::unique_ptr<ByteSource> source = OpenFileByteSource(archive, io);
  if (!source) {
    ADD_FAILURE() << ToUtf8(IoErrorMessage(io));
    return {};
  }
  ZipError error{};
  std::unique_ptr<ZipMemberReader> member =
      OpenZipMember(std::move(source), archive, u".csv", error);
  if (!member) {
    ADD_FAILURE() << ToUtf8(ZipErrorMessage(error));
    return {};
  }
  std::string bytes;
  std::string buffer(1 << 16, '\0');
  while (std::optional<std::size_t> got = member->Read(buffer.data(), buffer.size())) {
    if (*got == 0) return bytes;
    bytes.append(buffer, 0, *got);
  }
  ADD_FAILURE() << ToUtf8(ZipErrorMessage(member->error()));
  return bytes;
}

constexpr const char* kPriceOutputs[] = {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"};

class RealPriceMaster : public ::testing::Test {
 protected:
  Converted Convert(const char* name) {
    const std::filesystem::path input = RealData(name);
    if (!std::filesystem::exists(input)) {
      ADD_FAILURE() << "missing " << input;
      return {};
    }
    RunPriceMaster(input, dir.path());
    return {SplitLines(testing::Utf8FromCp932(testing::ReadBytes(dir / "YAKKA.csv"))),
            SplitLines(testing::Utf8FromCp932(testing::ReadBytes(dir / "YAKKAs.csv"))),
            SplitLines(testing::Utf8FromCp932(testing::ReadBytes(dir / "YAKKAs.htm")))};
  }

  // What holds for every run: one row per input line, the sorted file the same rows in
  // ascending order, and thirteen dictionary lines per row in the sorted order.
  void CheckShape(const Converted& c, std::size_t lines, std::size_t empty_keys) {
    ASSERT_EQ(c.rows.size(), lines);
    ASSERT_EQ(c.sorted.size(), lines);
    std::vector<std::string> a = c.rows, b = c.sorted;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "the sorted file holds other rows";
    for (std::size_t i = 1; i < lines; ++i) {
      EXPECT_LE(TextCompare(FromUtf8(c.sorted[i - 1]), FromUtf8(c.sorted[i])), 0) << i;
    }
    // Deletion lines have empty names, so an empty key, as has a name that is all prefix: these
    // rows come first.
    const auto empty_key = [](const std::string& row) { return row.front() == ','; };
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(c.rows.begin(), c.rows.end(), empty_key)),
              empty_keys);
    EXPECT_TRUE(std::all_of(c.sorted.begin(), c.sorted.begin() + empty_keys, empty_key));
    ASSERT_EQ(c.dictionary.size(), 9 + 13 * lines);
    EXPECT_EQ(c.dictionary[2], "  <TITLE>YAKKA_DIC</TITLE>");
    for (std::size_t i = 0; i < lines; ++i) {
      const std::string& row = c.sorted[i];
      const std::string key = row.substr(0, row.find(','));
      EXPECT_EQ(c.dictionary[6 + 13 * i + 1], "<key type=\"かな\">" + key + "</key>") << i;
    }
    EXPECT_EQ(c.dictionary.back(), "</HTML>");
  }

  testing::ScratchFolder dir;
};

TEST_F(RealPriceMaster, RevisionFileOf40Columns) {
  const Converted c = Convert("y_20240613.csv");
  CheckShape(c, 80, 4);
  if (c.rows.size() < 80) return;
  // Line 1: L is read out, ｮ enlarged; class 0, generic 0 and transitional date 0.
  EXPECT_EQ(c.rows[0],
            R"(まどぱーはいごうじようえる１００,"ﾏﾄﾞﾊﾟｰﾊｲｺﾞｳｼﾞｮｳL100","マドパー配合錠Ｌ１００",)"
            R"("18.50","錠","","先発品","620123803","1169100F1087","20240614","")");
  // Deletion lines: empty names and codes; the price column may still hold a number.
  EXPECT_EQ(c.rows[16], R"(,"","","","","","先発品","622843301","","20240614","")");
  EXPECT_EQ(c.rows[17], R"(,"","","143.90","","","先発品","622911101","","20240701","")");
}

TEST_F(RealPriceMaster, RevisionFileOf42Columns) {
  const Converted c = Convert("y_20241205.csv");
  CheckShape(c, 92, 13);
  if (c.rows.size() < 92) return;
  // Letters read out one by one (N, A; G, C, H), small kana enlarged.
  EXPECT_EQ(c.rows[26],
            R"(せふあぞりんえぬえいちゆうしやよう１じーしーえいち,"ｾﾌｧｿﾞﾘﾝNAﾁｭｳｼｬﾖｳ1GCH",)"
            R"("セファゾリンＮａ注射用１ｇ「ＣＨＭ」","346.00","瓶","","先発品","622949901",)"
            R"("6132401D3226","20241206","")");
  // A full-width comma inside the name goes; the slash is widened in the key.
  EXPECT_EQ(c.rows[42],
            R"(へぱりんなとりうむちゆう５せんたんい／,"ﾍﾊﾟﾘﾝﾅﾄﾘｳﾑﾁｭｳ5ｾﾝﾀﾝｲ/",)"
            R"("ヘパリンナトリウム注５千単位／５ｍＬ「ＡＹ」　５０００単位","165.00","瓶","",)"
            R"("先発品","622973301","3334401A5011","20241206","")");
  // Class 2 and generic 1.
  EXPECT_EQ(c.rows[53],
            R"(ひどろきしくろろきんりゆうさんえんじ,"ﾋﾄﾞﾛｷｼｸﾛﾛｷﾝﾘｭｳｻﾝｴﾝｼﾞ",)"
            R"("ヒドロキシクロロキン硫酸塩錠２００ｍｇ「サワイ」","143.60","錠","毒薬","後発品",)"
            R"("622974401","3999038F1045","20241206","")");
  // The prefix ｹﾝｹﾂ goes.
  EXPECT_EQ(c.rows[86],
            R"(あるぶみん２５％じようちゆう,"ｹﾝｹﾂｱﾙﾌﾞﾐﾝ25%ｼﾞｮｳﾁｭｳ",)"
            R"("献血アルブミン２５％静注２５ｇ／１００ｍＬ「ＫＭＢ」","8872.00","瓶","","先発品",)"
            R"("622979201","6343410X7027","20241206","")");
  EXPECT_EQ(c.rows[0], R"(,"","","","","","先発品","620006801","","20241206","")");
}

TEST_F(RealPriceMaster, FullFile) {
  const Converted c = Convert("y_ALL20240531.csv");
  CheckShape(c, 19748, 1);
  if (c.rows.size() < 19748) return;
  const struct {
    std::size_t line;
    const char* row;
  } rows[] = {
      // The maker's name ﾂﾑﾗﾉ goes as a whole.
      {197, R"(しようやくういきよう,"ﾂﾑﾗﾉｼｮｳﾔｸｳｲｷｮｳ","ツムラの生薬ウイキョウ","1.83","ｇ","",)"
            R"("先発品","610408274","5100008X1018","20240401","")"},
      // Class 5 with a transitional date.
      {849, R"(ふえのばるびたーるさん１０％まるいし,"ﾌｪﾉﾊﾞﾙﾋﾞﾀｰﾙｻﾝ10%ﾏﾙｲｼ",)"
            R"("フェノバルビタール散１０％「マルイシ」","7.50","ｇ","向精神薬","先発品",)"
            R"("610421004","1125003B2139","20240401","20250331")"},
      // Class 1, generic 1, a transitional date.
      {1139, R"(もるぺすさいりゆう２％,"ﾓﾙﾍﾟｽｻｲﾘｭｳ2%","モルペス細粒２％","397.90","ｇ","麻薬",)"
             R"("後発品","610453130","8114004C1025","20240401","20250331")"},
      // A leading strength goes up to its G.
      {1358, R"(せるしんじよう,"10MGｾﾙｼﾝｼﾞｮｳ","１０ｍｇセルシン錠","12.10","錠","向精神薬",)"
             R"("先発品","611170003","1124017F5037","20240401","")"},
      // Class 3.
      {1683, R"(えふえどりんえんさんえん,"ｴﾌｪﾄﾞﾘﾝｴﾝｻﾝｴﾝ","エフェドリン塩酸塩","107.50","ｇ",)"
             R"("覚醒剤原料","先発品","612220350","2221002X1012","20240401","")"},
      // A leading 1% goes, then the prefix ｴﾝｻﾝ; P and B read out.
      {2957, R"(めぴばかいんちゆうぴーびー,"1%ｴﾝｻﾝﾒﾋﾟﾊﾞｶｲﾝﾁｭｳPB",)"
             R"("１％塩酸メピバカイン注ＰＢ　５ｍＬ","79.00","管","","先発品","620000197",)"
             R"("1214406A3022","20240401","20240930")"},
      // The whole name is the prefix ｴﾝｻﾝ: an empty key.
      {19727,
       R"(,"ｴﾝｻﾝ","塩酸","0.85","ｍＬ","","先発品","667190005","7190702X1014","20240401","")"},
  };
  for (const auto& r : rows) EXPECT_EQ(c.rows[r.line - 1], r.row) << "line " << r.line;
}

// The full file as downloaded, chosen as it is: every output is byte for byte that of the run
// over the CSV it holds, unpacked beside it.
TEST_F(RealPriceMaster, TheArchiveAsDownloadedConvertsAsTheCsvItHolds) {
  const std::filesystem::path archive = RealData("y_ALL20240521.zip");
  const Converted c = Convert("y_ALL20240521.zip");
  CheckShape(c, 19748, 1);

  testing::ScratchFolder unpacked;
  const std::string csv = UnpackedMember(archive);
  EXPECT_EQ(csv.size(), 6223626u);  // as unzip gives it
  testing::WriteBytes(unpacked / "y_ALL20240521.csv", csv);
  RunPriceMaster(unpacked / "y_ALL20240521.csv", unpacked.path());
  for (const char* output : kPriceOutputs) {
    EXPECT_TRUE(testing::ReadBytes(dir / output) == testing::ReadBytes(unpacked / output))
        << output << " differs from that of the unpacked file";
  }
}

}  // namespace
}  // namespace sorubex
