// A DI text file of real size for the benchmarks: records of 40 to 50 tagged lines each, with
// the used and the skipped tags, long "!"-separated texts, commas and double quotes to clean up,
// katakana, kanji and half-width kana names, in CP932 with CR LF.
#pragma once

#include <cstdint>
#include <filesystem>

namespace sorubex::bench {

// Writes `records` records to `file`; the same seed gives the same bytes.
void WriteDiText(const std::filesystem::path& file, int records, std::uint32_t seed = 1);

}  // namespace sorubex::bench
