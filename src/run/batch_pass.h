// The pass over an input's lines for a conversion whose lines do not depend on one another:
// lines are read here in batches, converted on threads of their own, each batch into bytes of
// its own, and the bytes joined into the output in input order. The frame is told of each line,
// and a cancel, a failure or a read error stops the run at the same line, with the same lines
// written before it, as the pass over lines one at a time (PassOverLines).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "run/line_pass.h"

namespace sorubex {

// One input line as converted: where its output ends in the batch's bytes, the output lines
// written up to there, what it adds to the progress, and what stops the run there, if anything:
// bytes that are not CP932, or the conversion's failure.
struct ConvertedLine {
  std::size_t end = 0;
  std::int64_t lines = 0;
  std::int64_t progress = 0;
  std::optional<IoError> read_error;
  Stop failure;
};

// Batches are used again, their room kept: fresh room for every batch cost the kernel more
// time than the conversion saved.
struct LineBatch {
  // The lines' bytes one after another, as read: the conversion decodes them too.
  std::int64_t first_number = 0;  // the input line number of the first line
  std::string raw;
  std::vector<std::size_t> ends;      // where each line ends in `raw`
  std::vector<std::int64_t> starts;   // where each line begins in the file
  std::optional<IoError> read_error;  // the read after the last line failed with it
  // What the conversion gave: `converted` stops short of the lines at a failure.
  std::string bytes;
  std::vector<ConvertedLine> converted;
  std::optional<IoError> write_error;  // the batch's writer failed after converted.back()
  std::exception_ptr exception;
  bool done = false;
};

// A few threads that convert the batches given them, in any order, until destroyed.
class BatchWorkers {
 public:
  using Work = std::function<void(LineBatch&)>;
  // With no threads (asked for none, or none would start), Submit converts the batch itself.
  BatchWorkers(Work work, unsigned threads);
  ~BatchWorkers();  // the batches under way are finished, then the threads joined
  BatchWorkers(const BatchWorkers&) = delete;
  BatchWorkers& operator=(const BatchWorkers&) = delete;

  void Submit(LineBatch& batch);
  // Until the batch is converted; then the conversion's exception, if any, is thrown here.
  void Wait(LineBatch& batch);

 private:
  void Run();
  void Convert(LineBatch& batch);  // the work, its exception kept for Wait

  Work work_;
  std::mutex mutex_;
  std::condition_variable to_do_;
  std::condition_variable done_;
  std::deque<LineBatch*> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

struct BatchOptions {
  // Input bytes read into a batch before it is handed on: smaller batches waited on one another
  // more, larger ones only took more room.
  std::int64_t batch_bytes = 1 << 17;
  unsigned threads = 0;  // 0: one for each processor, at most four
};

// Reads, hands on and joins the batches (batch_pass.cc).
std::optional<RunOutcome> PassOverBatches(RunFrame& frame, std::unique_ptr<LineReader>& input,
                                          LineWriter& output, BatchWorkers::Work work,
                                          const BatchOptions& options);

// Converts every line of the input on the workers. `make_converter()` is called on a worker for
// each batch and gives the batch its own
//   Stop convert(const std::u16string& line, std::int64_t line_number, LineWriter& out,
//                std::int64_t& progress)
// which writes the line's output to `out`, sets what the line adds to the progress, and
// returns the failure that stops the run, if any. It must touch nothing shared but constants.
template <typename MakeConverter>
std::optional<RunOutcome> PassOverLinesInBatches(RunFrame& frame,
                                                 std::unique_ptr<LineReader>& input,
                                                 LineWriter& output, MakeConverter make_converter,
                                                 const BatchOptions& options = {}) {
  auto work = [&make_converter, in = input->file(), to = output.file()](LineBatch& batch) {
    auto convert = make_converter();
    LineWriter out(to, std::make_unique<StringOutput>(batch.bytes));
    std::u16string text;
    std::size_t begin = 0;
    for (std::size_t k = 0; k < batch.ends.size(); ++k) {
      ConvertedLine& line = batch.converted.emplace_back();
      const std::int64_t number = batch.first_number + static_cast<std::int64_t>(k);
      const std::string_view bytes(batch.raw.data() + begin, batch.ends[k] - begin);
      begin = batch.ends[k];
      text.clear();
      IoError error{};
      if (!DecodeLineBytes(bytes, in, number, batch.starts[k], text, error)) {
        line.read_error = error;
      } else {
        line.failure = convert(text, number, out, line.progress);
      }
      line.end = static_cast<std::size_t>(out.size());
      line.lines = out.lines();
      if (line.read_error || line.failure || !out.ok()) break;
    }
    if (!out.Close()) batch.write_error = out.error();
  };
  return PassOverBatches(frame, input, output, work, options);
}

}  // namespace sorubex
