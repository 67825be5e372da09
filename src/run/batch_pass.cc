#include "run/batch_pass.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "run/processors.h"

namespace sorubex {

BatchWorkers::BatchWorkers(Work work, unsigned threads) : work_(std::move(work)) {
  // A thread the system will not start is done without.
  try {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
  } catch (const std::system_error&) {
  }
}

BatchWorkers::~BatchWorkers() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();  // nobody waits for them any more
  }
  to_do_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void BatchWorkers::Submit(LineBatch& batch) {
  if (threads_.empty()) {
    Convert(batch);
    batch.done = true;
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(&batch);
  }
  to_do_.notify_one();
}

void BatchWorkers::Wait(LineBatch& batch) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return batch.done; });
  if (batch.exception) std::rethrow_exception(batch.exception);
}

void BatchWorkers::Run() {
  for (;;) {
    LineBatch* batch = nullptr;
    {
      std::unique_lock lock(mutex_);
      to_do_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      batch = queue_.front();
      queue_.pop_front();
    }
    Convert(*batch);
    {
      const std::lock_guard lock(mutex_);
      batch->done = true;
    }
    done_.notify_all();
  }
}

void BatchWorkers::Convert(LineBatch& batch) {
  try {
    work_(batch);
  } catch (...) {
    batch.exception = std::current_exception();
  }
}

namespace {

// One thread for each processor, beside the reading one: fewer ran slower, more only took
// turns. Past four the reading thread cannot keep them busy.
unsigned WorkerCount(unsigned asked) {
  if (asked != 0) return asked;
  return std::min(UsableProcessors(), 4u);
}

// Lines until the batch holds `batch_bytes` of the input, the input ends or a read fails.
void ReadBatch(LineReader& input, std::int64_t batch_bytes, LineBatch& batch) {
  batch.first_number = input.line_number() + 1;
  batch.raw.clear();
  batch.ends.clear();
  batch.starts.clear();
  batch.read_error.reset();
  batch.bytes.clear();
  batch.converted.clear();
  batch.write_error.reset();
  batch.exception = nullptr;
  batch.done = false;
  const std::int64_t full = input.bytes_read() + batch_bytes;
  while (input.bytes_read() < full && !input.AtEnd()) {
    if (!input.ReadLineBytes(batch.raw)) {
      batch.read_error = input.error();
      break;
    }
    batch.ends.push_back(batch.raw.size());
    batch.starts.push_back(input.line_start());
  }
}

// The batch's lines into the output, the frame told of each as the pass over lines tells it;
// then the bytes of the lines joined go out at once. A failed output stops the run however
// else it stops, as it would have stopped it at the line whose bytes did not go out.
std::optional<RunOutcome> JoinBatch(RunFrame& frame, std::unique_ptr<LineReader>& input,
                                    LineWriter& output, const LineBatch& batch,
                                    std::int64_t& progress) {
  std::optional<Stop> stop;  // the run stops in this batch; a Stop of nothing is a cancel
  std::size_t joined = 0;
  for (const ConvertedLine& line : batch.converted) {
    if (frame.IsCancelRequested()) {
      stop = Stop{};
      break;
    }
    frame.PumpEvents();
    if (line.read_error) {
      stop = IoErrorMessage(*line.read_error);
      break;
    }
    ++joined;
    if (line.failure) {
      stop = line.failure;
      break;
    }
    progress += line.progress;
    frame.SetProgress(progress);
  }
  if (!stop && batch.read_error) {
    if (frame.IsCancelRequested()) {
      stop = Stop{};
    } else {
      frame.PumpEvents();
      stop = IoErrorMessage(*batch.read_error);
    }
  }
  if (joined > 0) {
    const std::int64_t lines_before = output.lines();
    const ConvertedLine& last = batch.converted[joined - 1];
    output.WriteLines(std::string_view(batch.bytes).substr(0, last.end), last.lines);
    if (joined == batch.converted.size() && batch.write_error) {
      IoError error = *batch.write_error;
      if (error.line != 0) error.line += lines_before;
      output.FailWith(error);
    }
  }
  if (!output.ok()) stop = IoErrorMessage(output.error());
  if (stop) return StopRun(frame, input, {&output}, *stop);
  return std::nullopt;
}

}  // namespace

std::optional<RunOutcome> PassOverBatches(RunFrame& frame, std::unique_ptr<LineReader>& input,
                                          LineWriter& output, BatchWorkers::Work work,
                                          const BatchOptions& options) {
  // Declared before the workers, so that the batches outlive the threads converting them.
  std::deque<std::unique_ptr<LineBatch>> batches;
  std::vector<std::unique_ptr<LineBatch>> spare;
  const unsigned threads = WorkerCount(options.threads);
  // Started with the first batch: without threads when that batch holds the whole input, as most
  // user dictionaries do.
  std::optional<BatchWorkers> workers;
  bool reading = true;  // until the input ends or a read fails
  auto read_ahead = [&] {
    while (reading && batches.size() <= threads) {
      std::unique_ptr<LineBatch> batch;
      if (spare.empty()) {
        batch = std::make_unique<LineBatch>();
      } else {
        batch = std::move(spare.back());
        spare.pop_back();
      }
      ReadBatch(*input, options.batch_bytes, *batch);
      reading = !batch->read_error && !input->AtEnd();
      if (batch->ends.empty() && !batch->read_error) return;
      if (!workers) workers.emplace(std::move(work), reading ? threads : 0);
      workers->Submit(*batch);
      batches.push_back(std::move(batch));
    }
  };
  std::int64_t progress = 0;
  read_ahead();
  while (!batches.empty()) {
    workers->Wait(*batches.front());
    if (std::optional<RunOutcome> stopped =
            JoinBatch(frame, input, output, *batches.front(), progress)) {
      return stopped;
    }
    spare.push_back(std::move(batches.front()));
    batches.pop_front();
    read_ahead();
  }
  return std::nullopt;
}

}  // namespace sorubex
