// Writes src/text/text_tables.cc: ICU's CP932 mappings and simple case folding as plain arrays,
// so the codec and the fold give the same bytes on every platform, with or without ICU.
//
//   build/sorubex_generate_text_tables src/text/text_tables.cc   (the build target text_tables)
//
// tests/text/text_tables_test.cc checks the committed tables against ICU on every code point.
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "text/text_tables.h"

namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenCp932() {
  UErrorCode status = U_ZERO_ERROR;
  Converter cnv(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setToUCallBack(cnv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(cnv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFallback(cnv.get(), false);
  return U_SUCCESS(status) ? std::move(cnv) : nullptr;
}

// The one UTF-16 unit the bytes decode to, or kNoCharacter.
char16_t DecodeOne(UConverter* cnv, const char* bytes, int length) {
  ucnv_resetToUnicode(cnv);
  UErrorCode status = U_ZERO_ERROR;
  UChar out[4];
  const int32_t n = ucnv_toUChars(cnv, out, 4, bytes, length, &status);
  if (U_FAILURE(status) || n != 1) return sorubex::kNoCharacter;
  return out[0];
}

// The one or two bytes the converter writes for `c`, as (first << 8) | second, or kNoCode.
std::uint16_t EncodeOne(UConverter* cnv, char16_t c) {
  ucnv_resetFromUnicode(cnv);
  UErrorCode status = U_ZERO_ERROR;
  char out[8];
  const UChar in[1] = {c};
  const int32_t n = ucnv_fromUChars(cnv, out, 8, in, 1, &status);
  if (U_FAILURE(status) || n < 1 || n > 2) return sorubex::kNoCode;
  if (n == 1) return static_cast<unsigned char>(out[0]);
  return static_cast<std::uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                    static_cast<unsigned char>(out[1]));
}

void PrintArray(const char* declaration, const std::vector<unsigned>& values, int per_line) {
  std::printf("%s = {\n", declaration);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::printf(i % per_line == 0 ? "    " : " ");
    std::printf("0x%04X,", values[i]);
    if (i % per_line == static_cast<std::size_t>(per_line - 1) || i + 1 == values.size()) {
      std::printf("\n");
    }
  }
  std::printf("};\n\n");
}

// Pairs of values, one brace pair each: {first, second},
void PrintPairs(const char* declaration, const std::vector<unsigned>& values, int per_line) {
  std::printf("%s = {\n", declaration);
  const std::size_t count = values.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    std::printf(i % per_line == 0 ? "    " : " ");
    std::printf("{0x%04X, 0x%04X},", values[2 * i], values[2 * i + 1]);
    if (i % per_line == static_cast<std::size_t>(per_line - 1) || i + 1 == count) {
      std::printf("\n");
    }
  }
  std::printf("};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sorubex;
  if (argc != 2 || std::freopen(argv[1], "w", stdout) == nullptr) {
    std::fprintf(stderr, "usage: %s OUTPUT.cc\n", argv[0]);
    return 2;
  }
  Converter cnv = OpenCp932();
  if (!cnv) {
    std::fprintf(stderr, "ICU has no windows-31j converter\n");
    return 1;
  }

  std::vector<unsigned> single;
  std::multimap<char16_t, std::uint16_t> sources;  // each character and the codes decoding to it
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const char16_t c = DecodeOne(cnv.get(), &byte, 1);
    single.push_back(c);
    if (c != kNoCharacter) sources.emplace(c, static_cast<std::uint16_t>(b));
  }
  std::vector<unsigned> pairs;
  for (std::size_t l = 0; l < kCp932LeadBytes.size(); ++l) {
    for (std::size_t t = 0; t < kCp932TrailCount; ++t) {
      const unsigned lead = kCp932LeadBytes[l];
      const unsigned trail = kCp932FirstTrail + t;
      const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const char16_t c = DecodeOne(cnv.get(), two, 2);
      pairs.push_back(c);
      if (c != kNoCharacter) sources.emplace(c, static_cast<std::uint16_t>((lead << 8) | trail));
    }
  }
  // Characters with more than one code, and the code the converter writes for each.
  std::vector<unsigned> preferred;
  for (auto it = sources.begin(); it != sources.end(); it = sources.upper_bound(it->first)) {
    if (sources.count(it->first) < 2) continue;
    preferred.push_back(it->first);
    preferred.push_back(EncodeOne(cnv.get(), it->first));
  }
  // Simple case folding of the BMP outside the surrogates, where it changes the character.
  std::vector<unsigned> folds;
  for (std::uint32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const UChar32 folded = u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT);
    if (folded == static_cast<UChar32>(c) || folded > 0xFFFF) continue;
    folds.push_back(c);
    folds.push_back(static_cast<unsigned>(folded));
  }

  std::printf("// Generated by src/text/gen/generate_text_tables.cc from ICU %s; do not edit.\n",
              U_ICU_VERSION);
  std::printf("// clang-format off\n#include \"text/text_tables.h\"\n\nnamespace sorubex {\n\n");
  PrintArray("const char16_t kCp932SingleBytes[256]", single, 16);
  PrintArray("const char16_t kCp932DoubleBytes[kCp932DoubleByteCount]", pairs, 12);
  std::printf("const std::size_t kCp932PreferredCount = %zu;\n", preferred.size() / 2);
  PrintPairs("const Cp932Preferred kCp932Preferred[]", preferred, 5);
  std::printf("const std::size_t kSimpleCaseFoldCount = %zu;\n", folds.size() / 2);
  PrintPairs("const SimpleCaseFold kSimpleCaseFolds[]", folds, 5);
  std::printf("}  // namespace sorubex\n");
  return std::fclose(stdout) == 0 ? 0 : 1;
}
