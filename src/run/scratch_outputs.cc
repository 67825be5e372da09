#include "run/scratch_outputs.h"

#include <algorithm>
#include <cerrno>

namespace sorubex {

std::filesystem::path ScratchFile(const std::filesystem::path& output) {
  std::filesystem::path file = output;
  file += ".sorubex-new";
  return file;
}

std::filesystem::path SetAsideFile(const std::filesystem::path& output) {
  std::filesystem::path file = output;
  file += ".sorubex-old";
  return file;
}

ScratchOutputs::~ScratchOutputs() {
  for (const std::filesystem::path& output : pending_) files_.Remove(ScratchFile(output));
}

std::unique_ptr<LineWriter> ScratchOutputs::Create(const std::filesystem::path& output,
                                                   IoError& error) {
  // A run killed while it put a group in place left the old file set aside: it comes back.
  if (!files_.Exists(output) && files_.Exists(SetAsideFile(output))) {
    IoError ignored{};
    files_.Rename(SetAsideFile(output), output, ignored);
  }
  // A folder of the output's name would be set aside and taken for the old file: refused first.
  if (files_.IsFolder(output)) {
    error = IoError{.kind = IoError::Kind::kCreate, .file = output, .error_number = EISDIR};
    return nullptr;
  }
  std::unique_ptr<OutputFile> file = files_.CreateForWriting(ScratchFile(output), error);
  if (!file) {
    error.file = output;
    return nullptr;
  }
  if (std::find(pending_.begin(), pending_.end(), output) == pending_.end()) {
    pending_.push_back(output);
  }
  return std::make_unique<LineWriter>(output, std::move(file));
}

bool ScratchOutputs::IsPending(const std::filesystem::path& output) const {
  return std::find(pending_.begin(), pending_.end(), output) != pending_.end();
}

void ScratchOutputs::PutBack(const std::vector<std::filesystem::path>& outputs,
                             const std::vector<bool>& aside, std::size_t count) {
  IoError ignored{};
  for (std::size_t k = 0; k < count; ++k) {
    if (aside[k]) files_.Rename(SetAsideFile(outputs[k]), outputs[k], ignored);
  }
}

std::optional<std::u16string> ScratchOutputs::PutInPlace(
    const std::vector<std::filesystem::path>& outputs) {
  const auto done = [&] {
    for (const std::filesystem::path& output : outputs) {
      pending_.erase(std::remove(pending_.begin(), pending_.end(), output), pending_.end());
    }
  };
  IoError error{};
  if (outputs.size() == 1) {  // one rename replaces it
    if (!files_.Rename(ScratchFile(outputs[0]), outputs[0], error)) return IoErrorMessage(error);
    done();
    return std::nullopt;
  }
  // A group: the old files set aside first, so that one that cannot be replaced (another program
  // holds it open) stops the group before any of it changes.
  const std::size_t n = outputs.size();
  std::vector<bool> aside(n, false);
  for (std::size_t k = 0; k < n; ++k) {
    if (!files_.Exists(outputs[k])) continue;
    if (!files_.Rename(outputs[k], SetAsideFile(outputs[k]), error)) {
      PutBack(outputs, aside, k);
      error.file = outputs[k];
      return IoErrorMessage(error);
    }
    aside[k] = true;
  }
  for (std::size_t k = 0; k < n; ++k) {
    if (!files_.Rename(ScratchFile(outputs[k]), outputs[k], error)) {
      IoError ignored{};
      for (std::size_t j = 0; j < k; ++j)
        files_.Rename(outputs[j], ScratchFile(outputs[j]), ignored);
      PutBack(outputs, aside, n);
      return IoErrorMessage(error);
    }
  }
  done();
  for (std::size_t k = 0; k < n; ++k) {
    if (aside[k]) files_.Remove(SetAsideFile(outputs[k]));
  }
  return std::nullopt;
}

}  // namespace sorubex
