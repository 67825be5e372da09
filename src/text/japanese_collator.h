// ICU's ja collator with the symbols in Windows' order (symbol_order.h), as the Linux collation
// and the build step that stores its image make it.
#pragma once

#include <unicode/ucol.h>

#include <cstdint>
#include <memory>
#include <string>

#include "text/symbol_order.h"

namespace sorubex {

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};
using UniqueCollator = std::unique_ptr<UCollator, CollatorCloser>;

// From the rules: ja's own, then the symbols'. `status` as ICU sets it; ICU's fallback to the
// root collation, which orders kana otherwise, is a failure.
inline UniqueCollator OpenJapaneseWithSymbols(UErrorCode& status) {
  UniqueCollator ja(ucol_open("ja", &status));
  if (status == U_USING_DEFAULT_WARNING) status = U_MISSING_RESOURCE_ERROR;
  if (U_FAILURE(status)) return nullptr;
  int32_t length = 0;
  const UChar* ja_rules = ucol_getRules(ja.get(), &length);
  const std::u16string rules = std::u16string(reinterpret_cast<const char16_t*>(ja_rules),
                                              static_cast<std::size_t>(length)) +
                               SymbolCollationRules();
  UParseError where;
  UniqueCollator tailored(ucol_openRules(reinterpret_cast<const UChar*>(rules.data()),
                                         static_cast<int32_t>(rules.size()), UCOL_DEFAULT,
                                         UCOL_DEFAULT_STRENGTH, &where, &status));
  return U_SUCCESS(status) ? std::move(tailored) : nullptr;
}

// The image of that collator, made by the build (sorubex_generate_collation).
extern const std::uint8_t kJapaneseCollationImage[];
extern const std::int32_t kJapaneseCollationImageSize;

}  // namespace sorubex
