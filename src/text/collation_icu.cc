#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/built_once.h"
#include "text/collation.h"
#include "text/first_level_ranks.h"
#include "text/japanese_collator.h"
#include "text/kana.h"
#include "text/skipped_characters.h"
#include "text/utf.h"

namespace sorubex {
namespace {

struct Collator {
  UniqueCollator root;  // what the image is a tailoring of, kept for as long as the collator
  UniqueCollator collator;
  UErrorCode status = U_ZERO_ERROR;
};

// Opened on first use: ICU's ja collator with the symbols in Windows' order. Made at build time
// and opened from its image; built from the rules (a fifth of a second) only where the ICU of
// this machine cannot read the image. A missing collation is kept as its status, for
// CollationError to tell.
const Collator& Japanese() {
  static const Collator japanese = [] {
    Collator c;
    c.root.reset(ucol_open("", &c.status));
    if (U_SUCCESS(c.status)) {
      c.collator.reset(ucol_openBinary(kJapaneseCollationImage, kJapaneseCollationImageSize,
                                       c.root.get(), &c.status));
      if (U_SUCCESS(c.status)) return c;
    }
    c.status = U_ZERO_ERROR;
    c.collator = OpenJapaneseWithSymbols(c.status);
    if (U_FAILURE(c.status)) c.collator.reset();
    return c;
  }();
  return japanese;
}

const UCollator* JapaneseCollator() {
  const UCollator* c = Japanese().collator.get();
  if (c == nullptr) throw std::logic_error("text comparison used without its collation");
  return c;
}

const UChar* AsUChar(std::u16string_view s) { return reinterpret_cast<const UChar*>(s.data()); }
int32_t Length(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

int Collate(std::u16string_view a, std::u16string_view b) {
  return static_cast<int>(
      ucol_strcoll(JapaneseCollator(), AsUChar(a), Length(a), AsUChar(b), Length(b)));
}

// ICU weighs every character; Windows' order passes over the skipped ones (hyphens,
// apostrophes) until the rest is equal, and gives a long-vowel or iteration mark the weight of
// the character before it, where ICU does so only after most kana. So ICU weighs a text
// rewritten into that order: without its skipped characters, each mark that ICU would weigh
// otherwise written as what it weighs as. The skipped characters decide only between texts
// equal so.
struct SkippedAt {
  std::uint32_t place;  // how many characters with a weight of their own stand before it
  std::uint8_t rank;
};

struct Rewritten {
  std::u16string kept;
  std::vector<SkippedAt> skipped;
};

enum CharacterClass : std::uint8_t {
  kPlain,
  kSkippedCharacter,
  kMark,      // ー ― ヽ ヾ ゝ ゞ: weighs as the character before it
  kMarkKana,  // a katakana letter after which ICU weighs ー, ヽ and ヾ as Windows does
  kNonspace,  // the spacing sound marks the fold left alone: weigh on the letter before them
};

struct CharacterClasses {
  CharacterClass of[65536] = {};
  char16_t vowel[96] = {};  // of the katakana U+30A0 to U+30FF, the letter ー after it weighs as
};

CharacterClasses BuildCharacterClasses() {
  CharacterClasses classes;
  for (std::uint32_t c = 0x30A1; c <= 0x30FA; ++c) classes.of[c] = kMarkKana;
  classes.of[u'ン'] = kPlain;  // ー after ン weighs as ン on Windows, as itself in ICU
  for (char16_t c : std::u16string_view(u"ー―ヽヾゝゞ")) classes.of[c] = kMark;
  classes.of[u'\u309B'] = classes.of[u'\u309C'] = kNonspace;
  for (std::uint32_t c = 0; c < 65536; ++c) {
    if (IsSkipped(static_cast<char16_t>(c))) classes.of[c] = kSkippedCharacter;
  }
  const std::u16string_view vowels[] = {
      u"ァアカガサザタダナハバパマャヤラヮワヵヷ", u"ィイキギシジチヂニヒビピミリヰヸ",
      u"ゥウクグスズッツヅヌフブプムュユルヴ", u"ェエケゲセゼテデネヘベペメレヱヶヹ",
      u"ォオコゴソゾトドノホボポモョヨロヲヺ"};
  const char16_t letters[] = {u'ア', u'イ', u'ウ', u'エ', u'オ'};
  for (std::size_t v = 0; v < std::size(vowels); ++v) {
    for (char16_t c : vowels[v]) classes.vowel[c - 0x30A0] = letters[v];
  }
  classes.vowel[u'ン' - 0x30A0] = u'ン';
  return classes;
}

const CharacterClasses& Classes() {
  return BuiltOnce<CharacterClasses, BuildCharacterClasses>::Get();
}

// The marks ICU weighs as Windows does right after a katakana letter: ― is punctuation there,
// ゝ and ゞ follow hiragana.
bool IcuWeighsAfterKana(char16_t m) { return m == u'ー' || m == u'ヽ' || m == u'ヾ'; }

// What mark `m` weighs as after `last`, the character before it that is no mark (0 at the
// text's start), on Windows: the highest weight at the start, the lowest after a skipped
// character (whose weight it takes as a letter's), the vowel after a kana letter, the
// character itself after any other. `adjacent`: `last` stands right before it, where ICU
// weighs it so itself after a kana letter.
char16_t MarkWeighsAs(const CharacterClasses& classes, char16_t m, char16_t last, bool adjacent) {
  if (last == 0) return u'\uFFFF';
  const CharacterClass before = classes.of[last];
  if (before == kSkippedCharacter) return u'\uFFFE';
  if (before != kMarkKana && last != u'ン') return last;
  if (before == kMarkKana && adjacent && IcuWeighsAfterKana(m)) return m;
  if (m == u'ー' || m == u'―') return classes.vowel[last - 0x30A0];
  if (m == u'ヾ' || m == u'ゞ') {
    if (const char16_t voiced = VoicedKatakana(last)) return voiced;
  }
  return last;
}

// Whether ICU would weigh `text` from `from` on otherwise than Windows: a skipped character, or a
// mark not right after a kana letter whose marks ICU weighs as Windows does.
bool NeedsRewriting(const CharacterClasses& classes, std::u16string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const CharacterClass c = classes.of[text[i]];
    if (c == kPlain || c == kMarkKana) [[likely]]
      continue;
    if (c == kSkippedCharacter) return true;
    if (c == kMark &&
        (i == 0 || classes.of[text[i - 1]] != kMarkKana || !IcuWeighsAfterKana(text[i])))
      return true;
  }
  return false;
}

bool NeedsRewriting(std::u16string_view text) { return NeedsRewriting(Classes(), text, 0); }

// `folded` without its skipped characters, with its marks as what they weigh as, into `out`.
// The spacing sound marks weigh on the letter before them in Windows' order, and so take no
// place.
void Rewrite(std::u16string_view folded, Rewritten& out) {
  const CharacterClasses& classes = Classes();
  out.kept.clear();
  out.skipped.clear();
  std::uint32_t place = 0;
  char16_t last = 0;
  bool adjacent = false;
  for (char16_t c : folded) {
    switch (classes.of[c]) {
      case kSkippedCharacter:
        out.skipped.push_back({place, SkippedRank(c)});
        last = c;
        adjacent = true;
        continue;
      case kMark:
        out.kept.push_back(MarkWeighsAs(classes, c, last, adjacent));
        ++place;
        adjacent = false;
        continue;
      case kNonspace:
        out.kept.push_back(c);
        adjacent = false;
        continue;
      default:
        out.kept.push_back(c);
        ++place;
        last = c;
        adjacent = true;
    }
  }
}

// Between texts equal without their skipped characters: none first; then, one skipped character
// after another, the one that stands after more characters, then the lower rank; then fewer.
int CompareSkipped(const std::vector<SkippedAt>& a, const std::vector<SkippedAt>& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < common; ++k) {
    if (a[k].place != b[k].place) return a[k].place > b[k].place ? -1 : 1;
    if (a[k].rank != b[k].rank) return a[k].rank < b[k].rank ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Room for the rewritten texts, reused by every comparison of a thread.
Rewritten& RewriteRoom(int which) {
  thread_local Rewritten room[2];
  return room[which];
}

int CollateRewritten(std::u16string_view a, std::u16string_view b) {
  Rewritten& ra = RewriteRoom(0);
  Rewritten& rb = RewriteRoom(1);
  Rewrite(a, ra);
  Rewrite(b, rb);
  const int r = Collate(ra.kept, rb.kept);
  return r != 0 ? r : CompareSkipped(ra.skipped, rb.skipped);
}

// The bytes of the skipped characters in a key, after the key of the rest: each one's place
// (more characters before it first) and rank, in bytes from 2 up, so that the key's zero byte
// after them ends it before any more of them.
void AppendSkipped(const std::vector<SkippedAt>& skipped, std::string& key) {
  constexpr std::uint32_t kDigits = 254, kPlaces = kDigits * kDigits * kDigits;
  for (const SkippedAt& s : skipped) {
    std::uint32_t v = kPlaces - 1 - std::min(s.place, kPlaces - 1);
    key += static_cast<char>(2 + v / (kDigits * kDigits));
    v %= kDigits * kDigits;
    key += static_cast<char>(2 + v / kDigits);
    key += static_cast<char>(2 + v % kDigits);
    key += static_cast<char>(1 + s.rank);
  }
}

void AppendIcuKey(std::u16string_view text, std::string& key) {
  const std::size_t start = key.size();
  key.resize(start + text.size() * 4 + 16);
  auto room = [&] { return reinterpret_cast<uint8_t*>(key.data() + start); };
  int32_t n = ucol_getSortKey(JapaneseCollator(), AsUChar(text), Length(text), room(),
                              static_cast<int32_t>(key.size() - start));
  if (n > static_cast<int32_t>(key.size() - start)) {
    key.resize(start + static_cast<std::size_t>(n));
    n = ucol_getSortKey(JapaneseCollator(), AsUChar(text), Length(text), room(), n);
  }
  key.resize(start + static_cast<std::size_t>(n));  // n counts the final zero byte
}

// What the collator at its first level says of texts rewritten into Windows' order, for the
// ranks. A mark there always takes the weight of what stands before it.
std::unique_ptr<FirstLevelRanks> BuildRanks() {
  UErrorCode status = U_ZERO_ERROR;
  std::shared_ptr<UCollator> first_level(ucol_clone(JapaneseCollator(), &status), ucol_close);
  if (U_FAILURE(status)) return nullptr;
  ucol_setStrength(first_level.get(), UCOL_PRIMARY);
  auto rewritten = [](std::u16string text) {
    if (!NeedsRewriting(text)) return text;
    Rewritten r;
    Rewrite(text, r);
    return r.kept;
  };
  FirstLevelWeigher weigher;
  weigher.alone = [first_level, rewritten](char16_t c) {
    const std::u16string one = rewritten(std::u16string(1, c));
    std::string key(64, '\0');
    const int32_t n = ucol_getSortKey(first_level.get(), AsUChar(one), Length(one),
                                      reinterpret_cast<uint8_t*>(key.data()), 64);
    // Ignorable, or more than one character should weigh.
    if (n <= 1 || n > 64) return std::string();
    key.resize(static_cast<std::size_t>(n));
    return key;
  };
  weigher.compare_after = [first_level, rewritten](char16_t before, char16_t a, char16_t b) {
    const std::u16string with_a = rewritten({before, a}), with_b = rewritten({before, b});
    return static_cast<int>(ucol_strcoll(first_level.get(), AsUChar(with_a), Length(with_a),
                                         AsUChar(with_b), Length(with_b)));
  };
  weigher.keeps_own_weight = [](char16_t, char16_t) { return false; };
  return BuildFirstLevelRanks(weigher);
}

}  // namespace

int CollateFolded(std::u16string_view a, std::u16string_view b) {
  // The head two texts share weighs the same in both, rewritten or not, and so cannot decide:
  // ICU weighs the texts as they are, passing over that head, unless what follows it needs
  // rewriting. The last character of the head stays beside the first difference, where a
  // mark after it takes its weight.
  const std::size_t common = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  const CharacterClasses& classes = Classes();
  if ((common == 0 || classes.of[a[common - 1]] != kSkippedCharacter) &&
      !NeedsRewriting(classes, a, common) && !NeedsRewriting(classes, b, common)) [[likely]]
    return Collate(a, b);
  return CollateRewritten(a, b);
}

void AppendCollationKey(std::u16string_view folded, std::string& key) {
  if (!NeedsRewriting(folded)) {
    AppendIcuKey(folded, key);
    return;
  }
  Rewritten& rewritten = RewriteRoom(0);
  Rewrite(folded, rewritten);
  AppendIcuKey(rewritten.kept, key);
  // In place of the zero byte, a byte below any weight but above it: a text equal without
  // skipped characters but with some sorts after one with none.
  key.back() = '\x01';
  AppendSkipped(rewritten.skipped, key);
  key += '\0';
}

// ICU's comparison stops at the first difference, past what two texts share; its keys weigh
// every level of every character.
bool CollationSortsByKeys() { return false; }

std::size_t CollationKeyPrefix(std::u16string_view folded, char* out, std::size_t max_bytes,
                               std::string& /*scratch*/) {
  // A prefix of the key of the rewritten text, which the key begins with.
  Rewritten& rewritten = RewriteRoom(0);
  if (NeedsRewriting(folded)) {
    Rewrite(folded, rewritten);
    folded = rewritten.kept;
  }
  UCharIterator iter;
  uiter_setString(&iter, AsUChar(folded), Length(folded));
  uint32_t state[2] = {0, 0};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n =
      ucol_nextSortKeyPart(JapaneseCollator(), &iter, state, reinterpret_cast<uint8_t*>(out),
                           static_cast<int32_t>(max_bytes), &status);
  return U_SUCCESS(status) && n > 0 ? static_cast<std::size_t>(n) : 0;
}

const FirstLevelRanks* FirstLevelRankTable() {
  static const std::unique_ptr<FirstLevelRanks> ranks = BuildRanks();
  return ranks.get();
}

std::optional<std::u16string> CollationError() {
  const Collator& c = Japanese();
  if (c.collator) return std::nullopt;
  return u"日本語の並べ替え規則（ICU の照合 \"ja\"）を読み込めません（" +
         FromUtf8(u_errorName(c.status)) +
         u"）。ICU のデータ（libicu）が正しくインストールされているか確かめてください。";
}

}  // namespace sorubex
