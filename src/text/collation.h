// The platform's Japanese collation, for folded text: ICU's ja collator on Linux
// (collation_icu.cc), the ja-JP locale's comparison on Windows (collation_win32.cc). Only the
// text comparison uses it; it adds the fold and the tie-break that make its order total.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sorubex {

// Negative, 0 or positive; 0 also for different texts the collation does not tell apart.
int CollateFolded(std::u16string_view a, std::u16string_view b);

// Appends a key whose plain byte order is CollateFolded's order. It ends in its only zero byte,
// so anything appended after it breaks ties only.
void AppendCollationKey(std::u16string_view folded, std::string& key);

// At most `max_bytes` leading bytes of that key into `out`; returns how many it wrote. `scratch`
// is room a caller reuses over many calls, where the platform makes the whole key first.
std::size_t CollationKeyPrefix(std::u16string_view folded, char* out, std::size_t max_bytes,
                               std::string& scratch);

// Nothing when the collation works; otherwise a sentence naming what is missing. The functions
// above must not be called then.
std::optional<std::u16string> CollationError();

}  // namespace sorubex
