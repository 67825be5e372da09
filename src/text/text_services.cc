#include "text/text_services.h"

#include "text/collation.h"

namespace sorubex {

// The codec and the fold are compiled in; only the collation comes from the platform.
std::optional<std::u16string> TextServicesError() { return CollationError(); }

}  // namespace sorubex
