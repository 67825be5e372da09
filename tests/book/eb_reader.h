// The written book read back through the EB library, as the viewers read it.
#pragma once

#include <eb/eb.h>
#include <eb/error.h>
#include <eb/font.h>
#include <eb/text.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sorubex::testing {

enum class Search { kWord, kEndword, kExact, kKeyword };

class EbReader {
 public:
  EbReader();
  ~EbReader();
  EbReader(const EbReader&) = delete;
  EbReader& operator=(const EbReader&) = delete;

  EB_Error_Code Bind(const std::filesystem::path& book);
  std::vector<EB_Subbook_Code> Subbooks();
  std::string Title();      // of the current subbook, in UTF-8
  std::string Directory();  // of the current subbook
  void SetSubbook(EB_Subbook_Code code);

  // The text positions of the hits of `query` (UTF-8, turned into EUC-JP as viewers do).
  std::vector<EB_Position> Find(Search method, const std::string& query, EB_Error_Code* status);

  // The heading and text at `position` in UTF-8: narrow JIS characters as ASCII where they are
  // ASCII, bold as <b>…</b>, keyword marks as [ and ], new lines as \n, gaiji as {n:a121} or
  // {w:a121}.
  std::string Heading(const EB_Position& position);
  std::string Text(const EB_Position& position);

  // Every entry's position, met by walking the text as GoldenDict does when it indexes a book.
  std::vector<EB_Position> Walk();

  EB_Book& book() { return book_; }

 private:
  EB_Book book_;
  EB_Hookset hooks_;
};

// UTF-8 to EUC-JP with Microsoft's mapping of the code page's characters; empty when a
// character has no EUC-JP form.
std::string ToEucJp(const std::string& utf8);
std::string FromEucJp(const std::string& euc);

inline bool SamePosition(const EB_Position& a, const EB_Position& b) {
  return a.page == b.page && a.offset == b.offset;
}

}  // namespace sorubex::testing
