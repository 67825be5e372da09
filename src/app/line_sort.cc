#include "app/line_sort.h"

#include "text/text_compare.h"

namespace sorubex {

// Placeholder body replaced by the fast equivalent; it follows the steps literally.
void SortLinesWithProgress(RunFrame& frame, std::vector<std::u16string>& lines, std::size_t count,
                           const std::function<void()>& close_files) {
  frame.BeginRun(static_cast<std::int64_t>(count));
  for (std::size_t i = 0; i + 1 < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (frame.IsCancelRequested()) {
        if (close_files) close_files();
        goto done;
      }
      frame.PumpEvents();
      if (TextCompare(lines[i], lines[j]) > 0) std::swap(lines[i], lines[j]);
    }
    frame.SetProgress(static_cast<std::int64_t>(i));
  }
done:
  frame.SetProgress(static_cast<std::int64_t>(count));
  frame.FinishRun();
}

}  // namespace sorubex
