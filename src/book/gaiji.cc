/*
 * Gives codes to the characters a subbook needs as gaiji, finds plain text to stand in for them,
 * and draws their font. A character's code follows from its position in the order of first use,
 * and the font file places its bitmap by that same position. The list must therefore reach
 * FontFile in the order the table built it, or the codes in the text would show other characters'
 * glyphs.
 */
#include "book/gaiji.h"

#include <algorithm>
#include <array>

#include "book/book_bytes.h"
#include "book/unifont_glyph.h"

namespace sorubex {
namespace {

constexpr std::size_t kPage = 2048;
constexpr std::size_t kBlock = 1024;

struct StandIn {
  char16_t character;
  std::u16string_view text;
};

// The NEC row 13 symbols, the IBM extension's non-kanji and the kanji with
// a plain variant in JIS X 0208.
constexpr StandIn kStandIns[] = {
    {u'№', u"No."},         {u'℡', u"TEL"},         {u'Ⅰ', u"I"},         {u'Ⅱ', u"II"},
    {u'Ⅲ', u"III"},         {u'Ⅳ', u"IV"},          {u'Ⅴ', u"V"},         {u'Ⅵ', u"VI"},
    {u'Ⅶ', u"VII"},         {u'Ⅷ', u"VIII"},        {u'Ⅸ', u"IX"},        {u'Ⅹ', u"X"},
    {u'ⅰ', u"i"},           {u'ⅱ', u"ii"},          {u'ⅲ', u"iii"},       {u'ⅳ', u"iv"},
    {u'ⅴ', u"v"},           {u'ⅵ', u"vi"},          {u'ⅶ', u"vii"},       {u'ⅷ', u"viii"},
    {u'ⅸ', u"ix"},          {u'ⅹ', u"x"},           {u'∑', u"Σ"},         {u'∟', u"∠"},
    {u'∮', u"∫"},           {u'⊿', u"△"},           {u'①', u"1"},         {u'②', u"2"},
    {u'③', u"3"},           {u'④', u"4"},           {u'⑤', u"5"},         {u'⑥', u"6"},
    {u'⑦', u"7"},           {u'⑧', u"8"},           {u'⑨', u"9"},         {u'⑩', u"10"},
    {u'⑪', u"11"},          {u'⑫', u"12"},          {u'⑬', u"13"},        {u'⑭', u"14"},
    {u'⑮', u"15"},          {u'⑯', u"16"},          {u'⑰', u"17"},        {u'⑱', u"18"},
    {u'⑲', u"19"},          {u'⑳', u"20"},          {u'〝', u"“"},        {u'〟', u"”"},
    {u'㈱', u"(株)"},       {u'㈲', u"(有)"},       {u'㈹', u"(代)"},     {u'㊤', u"上"},
    {u'㊥', u"中"},         {u'㊦', u"下"},         {u'㊧', u"左"},       {u'㊨', u"右"},
    {u'㌃', u"アール"},     {u'㌍', u"カロリー"},   {u'㌔', u"キロ"},     {u'㌘', u"グラム"},
    {u'㌢', u"センチ"},     {u'㌣', u"セント"},     {u'㌦', u"ドル"},     {u'㌧', u"トン"},
    {u'㌫', u"パーセント"}, {u'㌶', u"ヘクタール"}, {u'㌻', u"ページ"},   {u'㍉', u"ミリ"},
    {u'㍊', u"ミリバール"}, {u'㍍', u"メートル"},   {u'㍑', u"リットル"}, {u'㍗', u"ワット"},
    {u'㍻', u"平成"},       {u'㍼', u"昭和"},       {u'㍽', u"大正"},     {u'㍾', u"明治"},
    {u'㎎', u"mg"},         {u'㎏', u"kg"},         {u'㎜', u"mm"},       {u'㎝', u"cm"},
    {u'㎞', u"km"},         {u'㎡', u"m2"},         {u'㏄', u"cc"},       {u'㏍', u"K.K."},
    {u'德', u"徳"},         {u'栁', u"柳"},         {u'淸', u"清"},       {u'濵', u"濱"},
    {u'瀨', u"瀬"},         {u'髙', u"高"},         {u'黑', u"黒"},       {u'朗', u"朗"},
    {u'隆', u"隆"},         {u'塚', u"塚"},         {u'﨑', u"崎"},       {u'晴', u"晴"},
    {u'凞', u"熙"},         {u'猪', u"猪"},         {u'益', u"益"},       {u'礼', u"礼"},
    {u'神', u"神"},         {u'祥', u"祥"},         {u'福', u"福"},       {u'靖', u"靖"},
    {u'精', u"精"},         {u'羽', u"羽"},         {u'諸', u"諸"},       {u'逸', u"逸"},
    {u'都', u"都"},         {u'飯', u"飯"},         {u'飼', u"飼"},       {u'館', u"館"},
    {u'鶴', u"鶴"},         {u'＂', u"\""},         {u'＇', u"'"},        {u'￤', u"｜"},
};

constexpr std::u16string_view kUnknown = u"〓";

}  // namespace

// A character seen before keeps its first code. A new one takes its index from the size of `used_`
// before it is added, so the first gets index 0. The reference returned is to the copy in
// `table_`, not to the one in `used_`, whose elements can move when the vector grows.
const Gaiji& GaijiTable::Use(char16_t c) {
  if (auto found = table_.find(c); found != table_.end()) return found->second;
  used_.push_back({c, GaijiCode(used_.size())});
  return table_.emplace(c, used_.back()).first->second;
}

// Each high byte covers 94 codes, with low bytes 0x21 to 0x7e: index 0 gives 0xa121, 93 gives
// 0xa17e and 94 gives 0xa221. The index must stay below 8930 for the high byte to fit.
std::uint16_t GaijiCode(std::size_t index) {
  return static_cast<std::uint16_t>(((0xa1 + index / 94) << 8) | (0x21 + index % 94));
}

std::u16string_view GaijiStandIn(char16_t c) {
  for (const StandIn& s : kStandIns) {
    if (s.character == c) return s.text;
  }
  return kUnknown;
}

const UnifontGlyph* FindUnifontGlyph(char16_t c) {
  const UnifontGlyph* end = kUnifontGlyphs + kUnifontGlyphCount;
  // The binary search needs the glyph table in ascending order of character. It stops at the first
  // glyph not below `c`, which may be a later character or the end, hence both checks before the
  // result is used.
  const UnifontGlyph* found = std::lower_bound(
      kUnifontGlyphs, end, c, [](const UnifontGlyph& g, char16_t x) { return g.character < x; });
  return found != end && found->character == c ? found : nullptr;
}

// One header page, then the bitmaps, 32 to a block, with the whole rounded up to full pages. For
// 65 gaiji that is 3 blocks, or 3072 bytes, which take 2 pages after the header: 6144 bytes in
// all. An empty list gives the header page alone.
std::string FontFile(const std::vector<Gaiji>& gaiji) {
  // Sixteen rows of two bytes each.
  constexpr std::size_t size = 32;
  const std::size_t per_block = kBlock / size;
  const std::size_t blocks = (gaiji.size() + per_block - 1) / per_block;
  const std::size_t pages = 1 + (blocks * kBlock + kPage - 1) / kPage;
  std::string bytes(pages * kPage, '\0');
  // The header names the first code and the count; the bitmaps carry no codes of their own, so
  // their order alone says which is which.
  PutBigEndian(GaijiCode(0), 2, bytes, 10);
  PutBigEndian(static_cast<std::uint32_t>(gaiji.size()), 2, bytes, 12);
  for (std::size_t i = 0; i < gaiji.size(); ++i) {
    // Gaiji 40 is slot 8 of block 1: 2048 + 1024 + 256 = 3328.
    const std::size_t at = kPage + (i / per_block) * kBlock + (i % per_block) * size;
    const UnifontGlyph* glyph = FindUnifontGlyph(gaiji[i].character);
    if (glyph == nullptr) {
      // An empty box where Unifont has no glyph.
      for (std::size_t row = 0; row < 16; ++row) {
        // 0x7ffe sets dots 1 to 14 of the row, 0x4002 just dots 1 and 14.
        const std::uint16_t bits = row == 1 || row == 14 ? 0x7ffe : 0x4002;
        bytes[at + row * 2] = static_cast<char>(bits >> 8);
        bytes[at + row * 2 + 1] = static_cast<char>(bits & 0xff);
      }
      continue;
    }
    // A wide glyph holds two bytes for each row, a narrow one a single byte: 0xff becomes 0x0ff0,
    // with four blank dots on either side.
    for (std::size_t row = 0; row < 16; ++row) {
      // An 8-dot row moved 4 dots in: the two bytes of the 16-dot row.
      const std::uint16_t bits =
          glyph->wide
              ? static_cast<std::uint16_t>(glyph->rows[row * 2] << 8 | glyph->rows[row * 2 + 1])
              : static_cast<std::uint16_t>(glyph->rows[row] << 4);
      bytes[at + row * 2] = static_cast<char>(bits >> 8);
      bytes[at + row * 2 + 1] = static_cast<char>(bits & 0xff);
    }
  }
  return bytes;
}

}  // namespace sorubex
