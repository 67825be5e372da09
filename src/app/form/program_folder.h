// The program folder of a window: where its outputs go and its fixed inputs are found. It is the
// folder of the executable, or the folder the command line names: `sorubex-gui DIR` or
// `sorubex-gui -C DIR` (also `--directory DIR`, `--directory=DIR`), as the command line takes it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sorubex {

struct WindowArguments {
  std::optional<std::filesystem::path> folder;  // named on the command line
  std::u16string error;                         // a usage error, for a box; empty when none
};

// `arguments`: the command line after the program's name, the toolkit's own options taken out.
// A leading "~" or "~/" in the folder stands for `home` (a desktop entry passes it unexpanded);
// with an empty `home` it is kept as written.
WindowArguments ParseWindowArguments(const std::vector<std::u16string>& arguments,
                                     const std::filesystem::path& home);

// The folder named, made absolute against the current directory, and created when missing; or
// the executable's folder when none was named, taken as it is. Then it becomes the current
// directory, so that a file name typed without a folder is found there. A folder that cannot be
// written is refused, the message saying where the program must be instead. Returns the folder,
// or a message for a box saying why it cannot be used (the usage error of `arguments` first).
struct ProgramFolder {
  std::filesystem::path folder;
  std::u16string error;
};
ProgramFolder EnterProgramFolder(const WindowArguments& arguments,
                                 const std::filesystem::path& executable_folder);

}  // namespace sorubex
