#include "run/input_guard.h"

#include "text/io_error.h"
#include "text/text_compare.h"

namespace sorubex {

bool InputIsAnOutput(FileSystem& files, std::u16string_view name,
                     std::initializer_list<GuardedOutput> outputs) {
  if (name.empty()) return true;
  const std::filesystem::path input(name);
  for (const GuardedOutput& output : outputs) {
    if (output.refused_by_name && TextEquals(name, DisplayName(output.path.filename()))) {
      return true;
    }
    if (files.IsSameFile(input, output.path)) return true;
  }
  return false;
}

}  // namespace sorubex
