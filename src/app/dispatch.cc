#include "app/dispatch.h"

#include "di/di_csv.h"
#include "di/di_text.h"
#include "mydic/my_dic.h"
#include "price/price_master.h"

namespace sorubex {
namespace {

using Conversion = RunOutcome (*)(RunFrame&, FileSystem&);

struct Dispatch {
  Mode mode;
  Conversion convert;
};

constexpr Dispatch kConversions[] = {
    {Mode::kDiText, ConvertDiText},
    {Mode::kDiCsv, ConvertDiCsv},
    {Mode::kPriceMaster, ConvertPriceMaster},
    {Mode::kMyDic, ConvertMyDic},
};

}  // namespace

std::optional<RunOutcome> RunSelectedMode(RunFrame& frame, FileSystem& files) {
  for (const Dispatch& row : kConversions) {
    if (row.mode == frame.State().mode) return row.convert(frame, files);
  }
  return std::nullopt;
}

}  // namespace sorubex
