#include "fault_modes.h"

#include "test_support.h"

namespace sorubex::testing {
namespace {

std::string MyDicInput(int records, std::size_t pad) {
  std::string out;
  for (int i = 0; i < records; ++i) {
    out += Cp932("\"あすぴりん\",\"アスピリン\",\"aspirin\",\"アスピリン錠" + std::to_string(i) +
                 "\",\"解熱, 鎮痛薬") +
           std::string(i == 0 ? pad : 0, 'x') + Cp932("\",\"1日3回!食後\"\r\n");
  }
  return out;
}

}  // namespace

const std::vector<FaultMode>& FaultModes() {
  static const std::vector<FaultMode> modes = {
      {"mydic",
       {"mydic"},
       "MY_DICs.csv",
       true,
       {{"MY_DICs.htm", "MY_DICs.htmを作成しました"}},
       true,
       MyDicInput},
  };
  return modes;
}

}  // namespace sorubex::testing
