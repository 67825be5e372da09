/*
 * Makes the large dictionaries by running the program's own converters on the real disk, with a
 * LargeRunFrame supplying the folder and input file. The outcome is checked with EXPECT, which
 * does not stop the test, so the path comes back even after a failed run.
 */
#include "book/large_dictionaries.h"

#include <gtest/gtest.h>

#include "di/di_text.h"
#include "di_text_generator.h"
#include "price/large_run_frame.h"
#include "price/price_master.h"
#include "test_support.h"
#include "text/utf.h"

namespace sorubex::testing {

std::filesystem::path RealPriceDictionary(const std::filesystem::path& folder) {
  LargeRunFrame frame;
  frame.state.program_folder = folder;
  frame.state.input_file =
      (std::filesystem::path(SORUBEX_REAL_DATA) / "y_ALL20240531.csv").u16string();
  EXPECT_EQ(ConvertPriceMaster(frame, Disk()), RunOutcome::kCompleted)
      << ::testing::PrintToString(frame.failures);
  return folder / "YAKKAs.htm";
}

std::filesystem::path GeneratedDiDictionary(const std::filesystem::path& folder, int records) {
  const std::filesystem::path text = folder / "DI_LARGE.TXT";
  // The generated text has to be on the disk before the conversion below opens it as its input
  // file.
  bench::WriteDiText(text, records);
  // Mode 1 writes ZORVA_DIC.htm before it asks whether to sort; the frame declines.
  LargeRunFrame frame;
  frame.state.program_folder = folder;
  frame.state.input_file = text.u16string();
  frame.state.all_items = true;
  EXPECT_EQ(ConvertDiText(frame, Disk()), RunOutcome::kDeclined)
      << ::testing::PrintToString(frame.failures);
  return folder / "ZORVA_DIC.htm";
}

}  // namespace sorubex::testing
