// A run's outputs written under scratch names beside them and put in place of the old files only
// when complete, together where they belong together: a run that fails, is cancelled or is
// killed leaves every earlier output as it was.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/file_system.h"

namespace sorubex {

// Where an output is written until it is complete, and where the old file waits while a group is
// put in place: names no user file has, the same on every run.
std::filesystem::path ScratchFile(const std::filesystem::path& output);
std::filesystem::path SetAsideFile(const std::filesystem::path& output);

class ScratchOutputs {
 public:
  explicit ScratchOutputs(FileSystem& files) : files_(files) {}
  // Removes every scratch file not put in place; the writers over them are closed before.
  ~ScratchOutputs();
  ScratchOutputs(const ScratchOutputs&) = delete;
  ScratchOutputs& operator=(const ScratchOutputs&) = delete;

  // A writer over the scratch file of `output`, created anew; its messages name `output`. On
  // failure nothing, and `error` says why.
  std::unique_ptr<LineWriter> Create(const std::filesystem::path& output, IoError& error);

  // Puts the scratch files of the outputs, whose writers are closed, in place of the old files:
  // all of them or, on a failure, none. Gives the failure's message, naming the file.
  std::optional<std::u16string> PutInPlace(const std::vector<std::filesystem::path>& outputs);

  // Whether `output` has a scratch file not yet put in place.
  bool IsPending(const std::filesystem::path& output) const;

 private:
  // Undoes the setting aside of outputs[0, count).
  void PutBack(const std::vector<std::filesystem::path>& outputs, const std::vector<bool>& aside,
               std::size_t count);

  FileSystem& files_;
  std::vector<std::filesystem::path> pending_;  // outputs whose scratch files exist
};

}  // namespace sorubex
