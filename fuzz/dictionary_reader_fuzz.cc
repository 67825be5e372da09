// The HTML dictionary reader over arbitrary bytes: it either reads the file or refuses it with a
// format or read error naming a line of the file; every entry it gives came from a <dt> line
// at or after the one before, and every piece of SplitMarkup's cut puts the text back together.
// Each entry then goes into the book's text and keys, which must not fail.
//
// Input: the first byte picks the reader's buffer size; the rest is the file.

#include "book/book_text.h"
#include "book/search_key.h"
#include "dictionary/dictionary_reader.h"
#include "fuzz_support.h"
#include "testing/memory_file_system.h"

namespace sorubex::fuzz {
namespace {

std::u16string Joined(const std::vector<MarkupPiece>& pieces) {
  std::u16string text;
  for (const MarkupPiece& p : pieces) {
    switch (p.kind) {
      case MarkupPiece::Kind::kText:
        Check(!p.text.empty(), "an empty text piece");
        text += p.text;
        break;
      case MarkupPiece::Kind::kBoldOn:
        text += u"<B>";
        break;
      case MarkupPiece::Kind::kBoldOff:
        text += u"</B>";
        break;
      case MarkupPiece::Kind::kNewLine:
        text += u"<BR>";
        break;
    }
  }
  return text;
}

void CheckMarkup(std::u16string_view text) {
  // Only the upper-case tags are markup: the pieces joined again are the text itself.
  CheckThat(Joined(SplitMarkup(text)) == text,
            [] { return "SplitMarkup's pieces do not give the text back"; });
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex;
  if (size == 0) return 0;
  const std::size_t buffer_size = 1 + data[0] % 64;
  MemoryFileSystem files;
  files.AddFile("/dic.htm", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  IoError error{};
  std::unique_ptr<LineReader> reader = OpenLineReader(files, "/dic.htm", error, buffer_size);
  fuzz::Check(reader != nullptr, "cannot open the file in memory");
  std::u16string title;
  std::int64_t last_line = 0;
  GaijiTable gaiji;
  std::string text;
  const bool read = ReadDictionary(
      *reader, title,
      [&](DictionaryEntry&& entry) {
        fuzz::Check(entry.line_number > last_line, "entries out of line order");
        last_line = entry.line_number;
        fuzz::CheckMarkup(entry.headword);
        for (const std::u16string& block : entry.definitions) fuzz::CheckMarkup(block);
        text.clear();
        AppendEntryText(entry, gaiji, text);
        fuzz::Check(text.size() % 2 == 0, "the book's text is not in two-byte units");
        for (const std::u16string& key : entry.keys) {
          fuzz::Check(CanonicalKey(key).size() <= kMaxKeyBytes, "a key too long");
        }
        return true;
      },
      error);
  if (!read) {
    fuzz::Check(error.kind != IoError::Kind::kFormat || error.line >= 0,
                "a format error without its line");
    fuzz::Check(!IoErrorMessage(error).empty(), "a refusal without a message");
  }
  return 0;
}
