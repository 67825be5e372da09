#include "run/real_file_open.h"

namespace sorubex {

std::FILE* OpenRealFile(const std::filesystem::path& file, OpenFor purpose) {
  return std::fopen(file.c_str(), purpose == OpenFor::kReading ? "rb" : "wb");
}

}  // namespace sorubex
