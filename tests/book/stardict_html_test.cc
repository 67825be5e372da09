/*
 * Checks how an entry's headword and definition blocks turn into article HTML and into the plain
 * word it is listed under. Each case goes through both DefinitionHtml and an ArticleTexts object,
 * which must agree with the same expected string. The object is kept across cases, so text left
 * over from an earlier entry would show up as a mismatch.
 */
#include "book/stardict_html.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf.h"

namespace sorubex {
namespace {

DictionaryEntry Entry(const std::string& headword, const std::vector<std::string>& definitions) {
  DictionaryEntry entry;
  entry.headword = FromUtf8(headword);
  for (const std::string& block : definitions) entry.definitions.push_back(FromUtf8(block));
  return entry;
}

struct HtmlCase {
  std::string headword;
  std::vector<std::string> definitions;
  std::string html;
};

// Only the upper-case tags count as markup: "<b>x</b>" is escaped to "&lt;b&gt;x&lt;/b&gt;". One
// empty block still gives "<p></p>"; just a list with no blocks falls back to the headword.
TEST(StarDictHtml, MarkupBecomesHtmlAndEveryOtherSignShowsAsWritten) {
  const HtmlCase cases[] = {
      {"錠", {"<B>【効能】</B>頭痛<BR>発熱"}, "<p><b>【効能】</b>頭痛<br>発熱</p>"},
      {"錠", {"Ccr<30mL/min & >5"}, "<p>Ccr&lt;30mL/min &amp; &gt;5</p>"},
      {"錠", {"<b>x</b><br>&amp;"}, "<p>&lt;b&gt;x&lt;/b&gt;&lt;br&gt;&amp;amp;</p>"},
      {"錠", {"一", "二"}, "<p>一</p><p>二</p>"},
      {"錠", {""}, "<p></p>"},
      {"錠", {"<B>太字のまま"}, "<p><b>太字のまま</b></p>"},  // closed in its paragraph
      {"錠", {"</B>a<B><B>b</B></B>"}, "<p>a<b>b</b></p>"},   // stray tags left out
      {"錠", {"①Ⅰ㎎㈱髙～"}, "<p>①Ⅰ㎎㈱髙～</p>"},
      // No definition: the headword shows, its markup as HTML.
      {"<B>アスピリン</B>錠<100>", {}, "<p><b>アスピリン</b>錠&lt;100&gt;</p>"},
  };
  ArticleTexts texts;  // made for each case in turn, as a writer reuses it
  for (const HtmlCase& c : cases) {
    const DictionaryEntry entry = Entry(c.headword, c.definitions);
    EXPECT_EQ(DefinitionHtml(entry), c.html) << c.definitions.size();
    texts.Make(entry);
    EXPECT_EQ(texts.html(), c.html) << c.definitions.size();
    EXPECT_EQ(texts.headword(), HeadwordWord(entry.headword)) << c.headword;
  }
}

// The word is plain text, so '&' and '<' are not escaped, and <BR> leaves a space between its
// neighbours.
TEST(StarDictHtml, HeadwordWordIsItsTextWithoutMarkup) {
  EXPECT_EQ(ToUtf8(HeadwordWord(u"<B>サンプル錠60mg</B>")), "サンプル錠60mg");
  EXPECT_EQ(ToUtf8(HeadwordWord(u"上<BR>下")), "上 下");
  EXPECT_EQ(ToUtf8(HeadwordWord(u"a<b>&<30")), "a<b>&<30");
}

}  // namespace
}  // namespace sorubex
