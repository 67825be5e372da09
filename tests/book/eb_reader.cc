/*
 * Reads a book back through the EB library and hands its contents out as UTF-8 strings. A caller
 * binds a book, sets a subbook, gets positions from a search or from walking the text, and passes
 * them on to have the heading or body read. During those reads the library calls the hooks below,
 * which write ASCII and EUC-JP into its buffer; the conversion to UTF-8 comes after the reading is
 * done. The one book object holds the current subbook, the search and the text position, so calls
 * on the same reader disturb each other's place.
 */
#include "eb_reader.h"

#include <iconv.h>

#include <cstdio>
#include <stdexcept>

namespace sorubex::testing {
namespace {

// Converts in a single iconv call, so the output must have room from the start. Four bytes for
// each input byte plus 16 is ample: a two-byte EUC-JP character takes three bytes in UTF-8. Input
// that iconv rejects gives an empty string, the same result as empty input.
std::string Convert(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* o = out.data();
  std::size_t out_left = out.size();
  const std::size_t r = iconv(cd, &in, &in_left, &o, &out_left);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return {};
  // out_left counts the bytes not written. One kanji of three UTF-8 bytes gets a buffer of 28;
  // iconv leaves 26, so the result is cut to its 2 EUC-JP bytes.
  out.resize(out.size() - out_left);
  return out;
}

EB_Error_Code Write(EB_Book* book, const char* text) { return eb_write_text_string(book, text); }

EB_Error_Code OnNarrowJis(EB_Book* book, EB_Appendix*, void*, EB_Hook_Code, int,
                          const unsigned int* argv) {
  const unsigned int c = argv[0];
  const unsigned int row = c >> 8;
  const unsigned int cell = c & 0xff;
  // Row 0xa3 keeps digits and letters at their ASCII code plus 0x80: 0xa3c1 has cell 0xc1, and
  // 0xc1 - 0x80 is 0x41, 'A'.
  if (row == 0xa3 && cell >= 0xb0) return eb_write_text_byte1(book, static_cast<int>(cell - 0x80));
  // Punctuation the book writes for ASCII, back as ASCII.
  static constexpr struct {
    unsigned int euc;
    char ascii;
  } kPunctuation[] = {{0xa1a1, ' '}, {0xa1aa, '!'}, {0xa1c9, '"'},  {0xa1f4, '#'}, {0xa1f0, '$'},
                      {0xa1f3, '%'}, {0xa1f5, '&'}, {0xa1c7, '\''}, {0xa1ca, '('}, {0xa1cb, ')'},
                      {0xa1f6, '*'}, {0xa1dc, '+'}, {0xa1a4, ','},  {0xa1dd, '-'}, {0xa1a5, '.'},
                      {0xa1bf, '/'}, {0xa1a7, ':'}, {0xa1a8, ';'},  {0xa1e3, '<'}, {0xa1e1, '='},
                      {0xa1e4, '>'}, {0xa1a9, '?'}, {0xa1f7, '@'},  {0xa1ce, '['}, {0xa1c0, '\\'},
                      {0xa1cf, ']'}, {0xa1b0, '^'}, {0xa1b2, '_'},  {0xa1c6, '`'}, {0xa1d0, '{'},
                      {0xa1c3, '|'}, {0xa1d1, '}'}, {0xa1b1, '~'}};
  for (const auto& p : kPunctuation) {
    if (p.euc == c) return eb_write_text_byte1(book, p.ascii);
  }
  // A character with no ASCII form here goes back as its own two bytes, which FromEucJp converts
  // later with the rest.
  return eb_write_text_byte2(book, static_cast<int>(row), static_cast<int>(cell));
}

EB_Error_Code OnGaiji(EB_Book* book, EB_Appendix*, void*, EB_Hook_Code code, int,
                      const unsigned int* argv) {
  char text[16];
  // %04x pads to four digits but does not cut longer codes. Even eight digits make only 12
  // characters and the NUL, which fit in 16.
  std::snprintf(text, sizeof text, "{%c:%04x}", code == EB_HOOK_NARROW_FONT ? 'n' : 'w', argv[0]);
  return Write(book, text);
}

EB_Error_Code OnMark(EB_Book* book, EB_Appendix*, void*, EB_Hook_Code code, int,
                     const unsigned int*) {
  switch (code) {
    case EB_HOOK_NEWLINE:
      return Write(book, "\n");
    case EB_HOOK_BEGIN_KEYWORD:
      return Write(book, "[");
    case EB_HOOK_END_KEYWORD:
      return Write(book, "]");
    case EB_HOOK_BEGIN_DECORATION:
      return Write(book, "<b>");
    case EB_HOOK_END_DECORATION:
      return Write(book, "</b>");
    default:
      return EB_SUCCESS;
  }
}

// The library reads this table up to the EB_HOOK_NULL entry, which must stay last. Both font hooks
// share OnGaiji, which tells them apart by the code it is given.
const EB_Hook kHooks[] = {{EB_HOOK_NARROW_JISX0208, OnNarrowJis},
                          {EB_HOOK_NARROW_FONT, OnGaiji},
                          {EB_HOOK_WIDE_FONT, OnGaiji},
                          {EB_HOOK_NEWLINE, OnMark},
                          {EB_HOOK_BEGIN_KEYWORD, OnMark},
                          {EB_HOOK_END_KEYWORD, OnMark},
                          {EB_HOOK_BEGIN_DECORATION, OnMark},
                          {EB_HOOK_END_DECORATION, OnMark},
                          {EB_HOOK_NULL, nullptr}};

}  // namespace

std::string ToEucJp(const std::string& utf8) { return Convert(utf8, "EUC-JP-MS", "UTF-8"); }
std::string FromEucJp(const std::string& euc) { return Convert(euc, "UTF-8", "EUC-JP-MS"); }

EbReader::EbReader() {
  // The static's initialiser runs once per process, with the first reader; later readers find the
  // library already set up.
  static const bool initialised = [] {
    eb_initialize_library();
    return true;
  }();
  (void)initialised;
  eb_initialize_book(&book_);
  // The hookset must be initialised before hooks are put into it.
  eb_initialize_hookset(&hooks_);
  eb_set_hooks(&hooks_, kHooks);
}

EbReader::~EbReader() {
  eb_finalize_hookset(&hooks_);
  eb_finalize_book(&book_);
}

EB_Error_Code EbReader::Bind(const std::filesystem::path& book) {
  return eb_bind(&book_, book.string().c_str());
}

std::vector<EB_Subbook_Code> EbReader::Subbooks() {
  EB_Subbook_Code codes[EB_MAX_SUBBOOKS];
  int count = 0;
  // A failure gives the same empty list as a book without subbooks.
  if (eb_subbook_list(&book_, codes, &count) != EB_SUCCESS) return {};
  return {codes, codes + count};
}

std::string EbReader::Title() {
  char title[EB_MAX_TITLE_LENGTH + 1];
  // "?" stands for a title the library could not give, for example when no subbook is set, so a
  // comparison in a test fails visibly.
  if (eb_subbook_title(&book_, title) != EB_SUCCESS) return "?";
  return FromEucJp(title);
}

std::string EbReader::Directory() {
  char directory[EB_MAX_DIRECTORY_NAME_LENGTH + 1];
  if (eb_subbook_directory(&book_, directory) != EB_SUCCESS) return "?";
  return directory;
}

// Throws instead of returning a code, because titles, searches and reading all depend on the
// subbook set here.
void EbReader::SetSubbook(EB_Subbook_Code code) {
  if (eb_set_subbook(&book_, code) != EB_SUCCESS) throw std::runtime_error("eb_set_subbook");
}

std::vector<EB_Position> EbReader::Find(Search method, const std::string& query,
                                        EB_Error_Code* status) {
  const std::string euc = ToEucJp(query);
  // This status stands when the query is empty or has no EUC-JP form; the library is then not
  // asked at all.
  EB_Error_Code r = EB_ERR_BAD_WORD;
  if (!euc.empty()) {
    switch (method) {
      case Search::kWord:
        r = eb_search_word(&book_, euc.c_str());
        break;
      case Search::kEndword:
        r = eb_search_endword(&book_, euc.c_str());
        break;
      case Search::kExact:
        r = eb_search_exactword(&book_, euc.c_str());
        break;
      case Search::kKeyword: {
        // The library takes a list of keywords ended by a null pointer. The whole query is passed
        // as one keyword, not split at spaces.
        const char* words[] = {euc.c_str(), nullptr};
        r = eb_search_keyword(&book_, words);
        break;
      }
    }
  }
  if (status != nullptr) *status = r;
  std::vector<EB_Position> found;
  if (r != EB_SUCCESS) return found;
  for (;;) {
    // Each call continues where the last one stopped. 130 hits can come as 64, 64 and 2, and a
    // further call with a count of 0 ends the loop.
    EB_Hit hits[64];
    int count = 0;
    if (eb_hit_list(&book_, 64, hits, &count) != EB_SUCCESS || count == 0) break;
    for (int i = 0; i < count; ++i) found.push_back(hits[i].text);
  }
  return found;
}

std::string EbReader::Heading(const EB_Position& position) {
  // eb_seek_text wants a pointer to a position that is not const, so it gets a copy.
  EB_Position p = position;
  if (eb_seek_text(&book_, &p) != EB_SUCCESS) return "?seek";
  char buffer[4096];
  ssize_t length = 0;
  // One byte is held back for the NUL the library puts after the text, so one read gives at most
  // 4095 bytes.
  if (eb_read_heading(&book_, nullptr, &hooks_, nullptr, sizeof buffer - 1, buffer, &length) !=
      EB_SUCCESS) {
    return "?heading";
  }
  return FromEucJp(std::string(buffer, static_cast<std::size_t>(length)));
}

std::string EbReader::Text(const EB_Position& position) {
  EB_Position p = position;
  if (eb_seek_text(&book_, &p) != EB_SUCCESS) return "?seek";
  std::string text;
  for (;;) {
    char buffer[4096];
    ssize_t length = 0;
    if (eb_read_text(&book_, nullptr, &hooks_, nullptr, sizeof buffer - 1, buffer, &length) !=
        EB_SUCCESS) {
      return "?text";
    }
    // The pieces are joined as EUC-JP and converted only after the loop, so a character's bytes
    // are never converted apart from each other.
    text.append(buffer, static_cast<std::size_t>(length));
    // A full buffer does not mean the entry is over; the library reports when it has reached the
    // entry's end.
    if (eb_is_text_stopped(&book_)) break;
  }
  return FromEucJp(text);
}

std::vector<EB_Position> EbReader::Walk() {
  std::vector<EB_Position> positions;
  EB_Position p;
  if (eb_text(&book_, &p) != EB_SUCCESS) return positions;
  // As GoldenDict: forward past the first entry and back to its start, then forward entry by
  // entry until the end of the text.
  if (eb_seek_text(&book_, &p) != EB_SUCCESS) return positions;
  const EB_Error_Code first = eb_forward_text(&book_, nullptr);  // at the end in a book of one
  if (first != EB_SUCCESS && first != EB_ERR_END_OF_CONTENT) return positions;
  if (eb_backward_text(&book_, nullptr) != EB_SUCCESS) return positions;
  if (eb_tell_text(&book_, &p) != EB_SUCCESS) return positions;
  // p is the start of an entry at the top of each round. With three entries the third is stored
  // first, then the forward step from it fails and ends the walk, so the last entry is not lost.
  for (;;) {
    positions.push_back(p);
    if (eb_seek_text(&book_, &p) != EB_SUCCESS) break;
    if (eb_forward_text(&book_, nullptr) != EB_SUCCESS) break;
    if (eb_tell_text(&book_, &p) != EB_SUCCESS) break;
  }
  return positions;
}

}  // namespace sorubex::testing
