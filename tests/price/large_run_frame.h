// A recording frame for runs over thousands of rows: the sort pumps events before each of its
// millions of comparisons, so pumps and cancel checks are not recorded (and events are polled
// only now and then); everything else is, as in RecordingFrame.
#pragma once

#include "testing/recording_frame.h"

namespace sorubex::testing {

class LargeRunFrame : public RecordingFrame {
 public:
  LargeRunFrame() { set_poll_interval(4096); }
  bool IsCancelRequested() override { return RunFrame::IsCancelRequested(); }

 protected:
  void PollEvents() override {}
};

}  // namespace sorubex::testing
