#include "run/batch_pass.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// What a pass did: its outcome, the output's bytes, the frame's calls and reports.
struct Pass {
  std::optional<RunOutcome> outcome;
  std::string bytes;
  std::vector<std::string> calls;
  std::vector<std::string> failures;
  int open_files = 0;
};

// How a run goes wrong, if it does.
struct Scenario {
  const char* name;
  std::string input;
  int cancel_at_pump = 0;
  int failing_line = 0;  // the conversion fails on this line (1-based)
  std::int64_t read_fails_at = -1;
  int write_fails = 0;  // the output's nth write fails
};

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// Each line goes out twice, the second time after a mark, "!" is a character CP932 cannot
// hold, and the progress is the line's length.
Stop Convert(const std::u16string& line, std::int64_t number, int failing, LineWriter& out,
             std::int64_t& progress) {
  if (number == failing) return u"line " + line + u" is wrong";
  out.WriteLine(line);
  std::u16string second = u"> " + line;
  for (char16_t& c : second) c = c == u'!' ? u'\u00E9' : c;
  out.WriteLine(second);
  progress = static_cast<std::int64_t>(line.size());
  return std::nullopt;
}

Pass RunPass(const Scenario& s, std::optional<BatchOptions> batches) {
  MemoryFileSystem files;
  files.AddFile("/in.txt", s.input);
  if (s.read_fails_at >= 0) files.FailReadAt("/in.txt", s.read_fails_at);
  if (s.write_fails > 0) files.FailWrite("/out.txt", s.write_fails);
  IoError error{};
  // Small buffers, so that reads and writes fail part way.
  std::unique_ptr<LineReader> input = OpenLineReader(files, "/in.txt", error, 16);
  std::unique_ptr<LineWriter> output = CreateLineWriter(files, "/out.txt", error);
  RecordingFrame frame;
  frame.BeginRun(100);
  frame.calls.clear();
  if (s.cancel_at_pump > 0) frame.CancelAtPump(s.cancel_at_pump);
  Pass pass;
  if (batches) {
    pass.outcome = PassOverLinesInBatches(
        frame, input, *output,
        [&s] {
          return [&s](const std::u16string& line, std::int64_t number, LineWriter& out,
                      std::int64_t& progress) {
            return Convert(line, number, s.failing_line, out, progress);
          };
        },
        *batches);
  } else {
    std::int64_t total = 0;
    pass.outcome = PassOverLines(frame, input, {output.get()}, [&](const std::u16string& line) {
      std::int64_t progress = 0;
      Stop stop = Convert(line, input->line_number(), s.failing_line, *output, progress);
      if (!stop) frame.SetProgress(total += progress);
      return stop;
    });
  }
  if (!pass.outcome) output->Close();
  pass.bytes = files.Bytes("/out.txt").value_or("(none)");
  pass.calls = frame.calls;
  pass.failures = frame.failures;
  pass.open_files = files.open_files();
  return pass;
}

// Batches of one line, of a few and of all, on one thread and on several: the run stops at the
// same line, with the same lines written, the same frame calls and the same message as the
// pass over one line at a time. An output that fails is found when a batch's bytes go out, so
// there only the outcome, the message and the bytes are the same.
TEST(BatchPass, EachWayOfEndingAsThePassOverOneLineAtATime) {
  const std::string long_lines = [] {
    std::string text;
    for (int i = 0; i < 40; ++i) text += std::string(3000, 'a' + i % 26) + "\r\n";
    return text;
  }();
  const Scenario scenarios[] = {
      {"completed", Lines(30)},
      {"completed without a last line end", Lines(30) + "last"},
      {"empty", ""},
      {"cancel at line 1", Lines(30), 1},
      {"cancel at line 17", Lines(30), 17},
      {"cancel at the last line", Lines(30), 30},
      {"conversion fails at line 1", Lines(30), 0, 1},
      {"conversion fails at line 23", Lines(30), 0, 23},
      {"not CP932 at line 12", Lines(11) + "bad \x85\x40\r\n" + Lines(5)},
      {"UTF-8 file", "\xEF\xBB\xBF" + Lines(3)},
      {"read fails at byte 100", Lines(30), 0, 0, 100},
      {"read fails at byte 0", Lines(30), 0, 0, 0},
      {"unwritable character at line 9", Lines(8) + "line 9!\r\n" + Lines(4)},
      {"output fails", long_lines, 0, 0, -1, 1},
      {"output fails before the conversion does", long_lines, 0, 35, -1, 1},
  };
  const BatchOptions options[] = {{1, 1}, {1, 3}, {40, 2}, {1 << 18, 2}};
  for (const Scenario& s : scenarios) {
    const Pass serial = RunPass(s, std::nullopt);
    for (const BatchOptions& o : options) {
      SCOPED_TRACE(std::string(s.name) + ", batches of " + std::to_string(o.batch_bytes) +
                   " bytes on " + std::to_string(o.threads) + " threads");
      const Pass batched = RunPass(s, o);
      EXPECT_EQ(batched.outcome, serial.outcome);
      EXPECT_TRUE(batched.bytes == serial.bytes)
          << batched.bytes.size() << " bytes, not " << serial.bytes.size();
      EXPECT_EQ(batched.failures, serial.failures);
      EXPECT_EQ(batched.open_files, serial.open_files);
      if (s.write_fails == 0) {
        EXPECT_EQ(batched.calls, serial.calls);
      }
    }
  }
}

// The scenarios above end as they should, not only alike.
TEST(BatchPass, StopsAreReportedWithTheirLine) {
  const Pass failed = RunPass({"", Lines(30), 0, 23}, BatchOptions{1, 3});
  EXPECT_EQ(failed.outcome, RunOutcome::kFailed);
  EXPECT_EQ(failed.failures, std::vector<std::string>{"line line 23 is wrong"});
  EXPECT_EQ(failed.bytes.find("line 23"), std::string::npos);
  EXPECT_NE(failed.bytes.find("> line 22\r\n"), std::string::npos);

  const Pass unwritable = RunPass({"", Lines(8) + "line 9!\r\n" + Lines(4)}, BatchOptions{1, 3});
  ASSERT_EQ(unwritable.failures.size(), 1u);
  EXPECT_NE(unwritable.failures[0].find("18 行目"), std::string::npos) << unwritable.failures[0];
  EXPECT_TRUE(unwritable.bytes.ends_with("line 9!\r\n")) << unwritable.bytes;

  const Pass bad = RunPass({"", Lines(11) + "bad \x85\x40\r\n" + Lines(5)}, BatchOptions{40, 2});
  ASSERT_EQ(bad.failures.size(), 1u);
  EXPECT_NE(bad.failures[0].find("12 行目"), std::string::npos) << bad.failures[0];
}

// Without threads (none could be started) the batches are converted as they are given; with
// them, each batch is converted once, and a conversion's exception is thrown where it is waited
// for.
TEST(BatchWorkers, ConvertEveryBatchAndThrowTheirExceptionsWhereWaitedFor) {
  for (unsigned threads : {0u, 3u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    std::vector<LineBatch> batches(20);
    {
      BatchWorkers workers(
          [](LineBatch& batch) {
            if (batch.first_number == 13) throw std::runtime_error("batch 13");
            batch.bytes += "converted " + std::to_string(batch.first_number);
          },
          threads);
      for (std::size_t i = 0; i < batches.size(); ++i) {
        batches[i].first_number = static_cast<std::int64_t>(i);
        workers.Submit(batches[i]);
      }
      for (std::size_t i = 0; i < batches.size(); ++i) {
        if (i == 13) {
          EXPECT_THROW(workers.Wait(batches[i]), std::runtime_error);
        } else {
          workers.Wait(batches[i]);
          EXPECT_EQ(batches[i].bytes, "converted " + std::to_string(i));
        }
      }
    }
  }
}

}  // namespace
}  // namespace sorubex
