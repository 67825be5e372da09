// The large dictionaries the books are tried on, made by the modes that make them for users:
// YAKKAs.htm of the real price master (mode 3) and ZORVA_DIC.htm of a generated DI text with
// every item (mode 1).
#pragma once

#include <filesystem>

namespace sorubex::testing {

// YAKKAs.htm of tests/data/price/real/y_ALL20240531.csv (19,747 entries), written into `folder`.
std::filesystem::path RealPriceDictionary(const std::filesystem::path& folder);

// ZORVA_DIC.htm of a generated DI text of `records` records, written into `folder`.
std::filesystem::path GeneratedDiDictionary(const std::filesystem::path& folder, int records);

}  // namespace sorubex::testing
