/*
 * Feeds a dictionary's entries to a writer one at a time, tending the frame's events, cancel
 * request and progress at each, and works out distinct titles for the run's dictionaries.
 */
#include "book/dictionary_pass.h"

#include <memory>

#include "text/utf.h"

namespace sorubex {

std::u16string DistinctTitle(std::u16string_view title, std::u16string_view base_name,
                             std::set<std::u16string>& taken) {
  std::u16string distinct(title.empty() ? base_name : title);
  // With "A" taken, a second "A" from base name B becomes "A（B）".
  if (taken.contains(distinct)) distinct = JoinText({distinct, u"（", base_name, u"）"});
  taken.insert(distinct);
  return distinct;
}

PassEnd PassOverDictionary(RunFrame& frame, FileSystem& files, const std::filesystem::path& input,
                           std::u16string& title, const EntryWriter& write, std::int64_t& done,
                           IoError& error) {
  std::unique_ptr<LineReader> reader = OpenLineReader(files, input, error);
  if (!reader) return PassEnd::kFailed;
  // The callback returns false for a cancel as well as for a failed write, so these flags tell the
  // two ends apart.
  bool cancelled = false;
  bool written = true;
  const bool read = ReadDictionary(
      *reader, title,
      [&](DictionaryEntry&& entry) {
        frame.PumpEvents();
        if (frame.IsCancelRequested()) {
          cancelled = true;
          return false;
        }
        written = write(entry, error);
        frame.SetProgress(done + reader->bytes_read());
        return written;
      },
      error);
  if (cancelled) return PassEnd::kCancelled;
  if (!read || !written) return PassEnd::kFailed;
  // Added only after a complete read, so the next dictionary's progress starts from here.
  done += reader->bytes_read();
  return PassEnd::kRead;
}

}  // namespace sorubex
