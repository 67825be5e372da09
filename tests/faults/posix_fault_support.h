// What the end-to-end fault tests on a POSIX disk share: a run of the sorubex command in this
// process with its open files counted around it, and a way to be bound by permission bits even
// as root.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fault_modes.h"

namespace sorubex::testing {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
  int files_open_before = 0;
  int files_open_after = 0;
};

// Runs `sorubex <mode command> -C folder` with "{input}" replaced by `input`.
CommandResult RunCommand(const FaultMode& mode, const std::filesystem::path& folder,
                         const std::filesystem::path& input);

// The arguments of that run, for a child process.
std::vector<std::string> ModeArguments(const FaultMode& mode, const std::filesystem::path& folder,
                                       const std::filesystem::path& input);

// The files this process holds open (Linux: the entries of /proc/self/fd).
int OpenDescriptorCount();

// While it lives, file access is checked as for an ordinary user: root, whom permission bits do
// not stop, takes the effective ids of "nobody" (and back afterwards).
class Unprivileged {
 public:
  Unprivileged();
  ~Unprivileged();
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = true;
  bool switched_gid_ = false;
  bool switched_uid_ = false;
};

}  // namespace sorubex::testing
