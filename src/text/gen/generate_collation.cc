// Writes the image of ICU's ja collator with the symbols in Windows' order as a C++ array, so
// that a run opens it at once instead of building it from the rules (a fifth of a second).
//
//   sorubex_generate_collation OUT.cc   (a step of every Linux build, with the ICU it links)
#include <unicode/ucol.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "text/japanese_collator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sorubex_generate_collation OUT.cc\n");
    return 2;
  }
  UErrorCode status = U_ZERO_ERROR;
  const sorubex::UniqueCollator collator = sorubex::OpenJapaneseWithSymbols(status);
  if (!collator) {
    std::fprintf(stderr, "sorubex_generate_collation: %s\n", u_errorName(status));
    return 1;
  }
  std::vector<std::uint8_t> image(
      static_cast<std::size_t>(ucol_cloneBinary(collator.get(), nullptr, 0, &status)));
  status = U_ZERO_ERROR;
  ucol_cloneBinary(collator.get(), image.data(), static_cast<std::int32_t>(image.size()), &status);
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "sorubex_generate_collation: %s\n", u_errorName(status));
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Written by sorubex_generate_collation: ICU's ja collator with the symbols in\n"
               "// Windows' order, as ucol_cloneBinary gives it.\n"
               "#include <cstdint>\n\nnamespace sorubex {\n\n"
               "alignas(8) extern const std::uint8_t kJapaneseCollationImage[] = {\n");
  for (std::size_t k = 0; k < image.size(); ++k) {
    std::fprintf(out, "%u,%s", image[k], k % 24 == 23 ? "\n" : "");
  }
  std::fprintf(out, "};\nextern const std::int32_t kJapaneseCollationImageSize = %zu;\n\n",
               image.size());
  std::fprintf(out, "}  // namespace sorubex\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
