// A small dictionary with what the StarDict writer must get right: markup and '<' in the text,
// keys in hiragana, half-width kana and full-width Latin, a key two entries share, an entry
// without definition, an entry with nothing to be found by.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "text/utf.h"

namespace sorubex::testing {

inline DictionaryEntry Utf8Entry(const std::string& headword, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& definitions) {
  DictionaryEntry entry;
  entry.headword = FromUtf8(headword);
  for (const std::string& key : keys) entry.keys.push_back(FromUtf8(key));
  for (const std::string& block : definitions) entry.definitions.push_back(FromUtf8(block));
  return entry;
}

inline std::vector<DictionaryEntry> FixtureEntries() {
  return {
      Utf8Entry("<B>アスピリン錠100mg</B>", {"あすぴりん", "あすぴりん"},
                {"<B>【効能】</B>頭痛<BR>Ccr<30mL/min", "①1日3回"}),
      Utf8Entry("ロキソニン錠", {"ろきそにん"}, {"鎮痛"}),
      Utf8Entry("ＡＢＣ散", {"ＡＢＣさん"}, {"散剤"}),
      Utf8Entry("ガスター錠", {"ｶﾞｽﾀｰ"}, {"胃"}),
      Utf8Entry("カロナール錠200", {"かろなーる"}, {"200mg"}),
      Utf8Entry("カロナール錠300", {"かろなーる"}, {"300mg"}),
      Utf8Entry("ビタミンＣ", {"びたみんＣ", ""}, {}),
      Utf8Entry("zeta", {"ZETA"}, {"latin"}),
      Utf8Entry("", {}, {"見出しも読みもない"}),
  };
}

inline const char* const kAspirinHtml =
    "<p><b>【効能】</b>頭痛<br>Ccr&lt;30mL/min</p><p>①1日3回</p>";

}  // namespace sorubex::testing
