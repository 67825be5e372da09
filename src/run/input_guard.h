// The guard every mode keeps against an input that is one of its own outputs, which writing
// would destroy while it is read.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "run/file_system.h"

namespace sorubex {

struct GuardedOutput {
  std::filesystem::path path;  // where the run writes it
  bool refused_by_name =
      true;  // an input named by its bare file name (compared as text) is refused
};

// Whether the input named `name` is missing or one of the outputs: named by the bare file name of
// one refused by name, or reaching the same file as any of them another way (a full path, "./",
// a link).
bool InputIsAnOutput(FileSystem& files, std::u16string_view name,
                     std::initializer_list<GuardedOutput> outputs);

}  // namespace sorubex
