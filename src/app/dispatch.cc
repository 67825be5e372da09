/*
 * Finds the conversion for the form state's gintOutType in a fixed table and runs it on the
 * caller's frame and files.
 */
#include "app/dispatch.h"

#include "di/di_csv.h"
#include "di/di_text.h"
#include "mydic/my_dic.h"
#include "price/price_master.h"

namespace sorubex {
namespace {

using Conversion = RunOutcome (*)(RunFrame&, FileSystem&);

struct Mode {
  std::int16_t out_type;
  Conversion convert;
};

constexpr Mode kModes[] = {
    {1, ConvertDiText},
    {2, ConvertDiCsv},
    {3, ConvertPriceMaster},
    {4, ConvertMyDic},
};

}  // namespace

std::optional<RunOutcome> RunSelectedMode(RunFrame& frame, FileSystem& files) {
  for (const Mode& mode : kModes) {
    if (mode.out_type == frame.State().gintOutType) return mode.convert(frame, files);
  }
  // Reached for a number without a row, such as 0; no conversion has run.
  return std::nullopt;
}

}  // namespace sorubex
