// The known name a mistyped one was most likely meant to be: "pricee" is price.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace sorubex {

// The name of `known` nearest to `typed` by edits (a letter added, dropped, changed or two
// swapped; case is no difference), when it is near enough to be a typo: one edit for a name of
// up to five letters, two for a longer one. The first of equally near names.
std::optional<std::string_view> NearestName(std::string_view typed,
                                            std::span<const std::string_view> known);

}  // namespace sorubex
