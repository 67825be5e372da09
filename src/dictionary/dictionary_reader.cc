#include "dictionary/dictionary_reader.h"

#include <cstdint>
#include <cstring>

#include "dictionary/dictionary_file.h"
#include "text/zero_bytes.h"

namespace sorubex {
namespace {

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

// Whether `text` begins with `prefix`, ASCII letters in either case (hand-written files use <DT>
// as well as <dt>).
bool StartsWithTag(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

bool EndsWithTag(std::u16string_view text, std::u16string_view suffix) {
  return text.size() >= suffix.size() &&
         StartsWithTag(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t FindTag(std::u16string_view text, std::u16string_view tag) {
  for (std::size_t i = 0; i + tag.size() <= text.size(); ++i) {
    if (StartsWithTag(text.substr(i), tag)) return i;
  }
  return std::u16string_view::npos;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The line without the spaces and tabs around it: element lines written by hand are indented.
std::u16string_view Trimmed(std::u16string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

// `text` after `start`, without `end` where it ends with it.
std::u16string_view Inner(std::u16string_view text, std::size_t start, std::u16string_view end) {
  text.remove_prefix(start);
  if (EndsWithTag(text, end)) text.remove_suffix(end.size());
  return text;
}

// A key's opening tag, whatever attributes a hand-written file gives it.
constexpr std::u16string_view kKeyOpen = u"<key";

class Reader {
 public:
  Reader(LineReader& file, std::u16string& title, const EntrySink& sink, IoError& error)
      : file_(file), title_(title), sink_(sink), error_(error) {}

  bool Read() { return ReadHead() && ReadList(); }

 private:
  // One line into line_; false at the end of the file (at_end_) or on a read error.
  bool Next() {
    if (file_.AtEnd()) {
      at_end_ = true;
      return false;
    }
    if (!file_.ReadLine(line_)) {
      error_ = file_.error();
      return false;
    }
    return true;
  }

  // Adds the line (as it is: its spaces are text) to the entry's last block; false when it
  // closes the block.
  bool AddBlockLine(DictionaryEntry& entry, std::u16string_view trimmed) {
    const std::u16string_view raw(line_);
    if (!EndsWithTag(trimmed, kDefinitionEnd)) {
      entry.definitions.back() += raw;
      return true;
    }
    entry.definitions.back() += raw.substr(0, raw.rfind(u'<'));
    return false;
  }

  bool Fail(std::u16string what, std::int64_t line) {
    error_ = IoError{IoError::Kind::kFormat, file_.file(), line};
    error_.message = std::move(what);
    return false;
  }

  // Up to and including <dl>: the first line is <HTML>, the title is the <TITLE> text.
  bool ReadHead() {
    bool first = true;
    while (Next()) {
      const std::u16string_view line = Trimmed(line_);
      if (line.empty()) continue;
      if (first && !StartsWithTag(line, u"<HTML")) {
        return Fail(u"先頭が <HTML> ではありません", file_.line_number());
      }
      first = false;
      if (const std::size_t at = FindTag(line, kTitleStart); at != std::u16string_view::npos) {
        std::u16string_view rest = line.substr(at + kTitleStart.size());
        title_ = rest.substr(0, FindTag(rest, kTitleEnd));
      }
      if (StartsWithTag(line, kListStart)) return true;
    }
    if (!at_end_) return false;
    return Fail(first ? u"中身がありません" : u"<dl> がないまま終わっています",
                file_.line_number());
  }

  // A new string at the end of `list`, taking the storage of one the last entry had: a
  // dictionary's entries are read by the ten thousand, most of them alike in size.
  std::u16string& NewString(std::vector<std::u16string>& list) {
    if (spare_.empty()) return list.emplace_back();
    list.push_back(std::move(spare_.back()));
    spare_.pop_back();
    list.back().clear();
    return list.back();
  }

  // Hands the entry to the sink, then keeps its strings' storage for the next one.
  bool Deliver() {
    if (!open_) return true;
    open_ = false;
    const bool go_on = sink_(std::move(entry_));
    for (std::vector<std::u16string>* list : {&entry_.keys, &entry_.definitions}) {
      for (std::u16string& text : *list) spare_.push_back(std::move(text));
      list->clear();
    }
    if (!go_on) cancelled_ = true;
    return go_on;
  }

  bool ReadList() {
    bool in_block = false;
    auto deliver = [&] {
      in_block = false;
      return Deliver();
    };
    while (Next()) {
      const std::u16string_view line = Trimmed(line_);
      // A block ends at </dd>, and in the DI dictionaries also at the next <dt> or at </dl>.
      if (in_block && !StartsWithTag(line, kHeadwordStart) && !StartsWithTag(line, kListEnd)) {
        in_block = AddBlockLine(entry_, line);
        continue;
      }
      if (line.empty()) continue;
      if (StartsWithTag(line, kHeadwordStart)) {
        if (!deliver()) return false;
        open_ = true;
        entry_.headword = Inner(line, kHeadwordStart.size(), kHeadwordEnd);
        entry_.line_number = file_.line_number();
      } else if (StartsWithTag(line, kListEnd)) {
        return deliver();
      } else if (!open_) {
        return Fail(StartsWithTag(line, kKeyOpen) ? u"<dt> の前に <key> があります"
                    : StartsWithTag(line, kDefinitionStart) ? u"<dt> の前に <dd> があります"
                                                            : u"<dt> の前に文字の行があります",
                    file_.line_number());
      } else if (StartsWithTag(line, kKeyOpen)) {
        const std::size_t close = line.find(u'>');
        if (close == std::u16string_view::npos) {
          return Fail(u"<key の > がありません", file_.line_number());
        }
        NewString(entry_.keys) = Inner(line, close + 1, kKeyEnd);
      } else if (StartsWithTag(line, kDefinitionStart)) {
        std::u16string_view rest = line.substr(kDefinitionStart.size());
        in_block = !EndsWithTag(rest, kDefinitionEnd);
        NewString(entry_.definitions) = Inner(rest, 0, kDefinitionEnd);
      } else if (!StartsWithTag(line, kDefinitionEnd)) {
        // Text outside <dd>: mode 2 writes a block's lines after an empty <dd></dd>, and a
        // hand-written entry may give its text without <dd>. It is a block of its own.
        NewString(entry_.definitions);
        in_block = true;
        AddBlockLine(entry_, line);
      }
    }
    if (!at_end_) return false;
    return Fail(u"</dl> がないまま終わっています", file_.line_number());
  }

 public:
  bool cancelled() const { return cancelled_; }

 private:
  LineReader& file_;
  std::u16string& title_;
  const EntrySink& sink_;
  IoError& error_;
  std::u16string line_;
  DictionaryEntry entry_;  // the entry being read, while open_
  bool open_ = false;
  std::vector<std::u16string> spare_;  // strings of entries delivered, kept for their storage
  bool at_end_ = false;
  bool cancelled_ = false;
};

}  // namespace

std::size_t FindMarkStart(std::u16string_view text, std::size_t from) {
  constexpr std::uint64_t kAngles = kEachUnit * u'<';
  std::size_t i = from;
  for (; i + 4 <= text.size(); i += 4) {
    std::uint64_t four = 0;
    std::memcpy(&four, text.data() + i, sizeof four);
    // A '<' is a zero unit of four ^ kAngles; a unit beside one may seem so too: checked below.
    if (ZeroUnits(four ^ kAngles) == 0) continue;
    for (std::size_t k = i; k < i + 4; ++k) {
      if (text[k] == u'<') return k;
    }
  }
  for (; i < text.size(); ++i) {
    if (text[i] == u'<') return i;
  }
  return std::u16string_view::npos;
}

void SplitMarkup(std::u16string_view text, std::vector<MarkupPiece>& pieces) {
  ForEachMarkupPiece(text, [&pieces](const MarkupPiece& piece) { pieces.push_back(piece); });
}

std::vector<MarkupPiece> SplitMarkup(std::u16string_view text) {
  std::vector<MarkupPiece> pieces;
  SplitMarkup(text, pieces);
  return pieces;
}

bool ReadDictionary(LineReader& file, std::u16string& title, const EntrySink& sink,
                    IoError& error) {
  title.clear();
  Reader reader(file, title, sink, error);
  return reader.Read();
}

}  // namespace sorubex
