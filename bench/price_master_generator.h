// Generated drug price masters that look like the published ones: 40 quoted columns, drug
// names built from stems, forms, strengths and makers, the kana name cut to 20 half-width
// characters, class codes and generic flags in the proportions of a full master, some
// transitional dates, deletion lines and the odd comma inside a name.
#pragma once

#include <string>

namespace sorubex::bench {

// `lines` lines of UTF-8 text, each ended by CR LF (write it out as CP932).
std::string GeneratePriceMaster(int lines, unsigned seed = 7);

}  // namespace sorubex::bench
