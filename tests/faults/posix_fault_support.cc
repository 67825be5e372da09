/*
 * Builds one argument list for child processes and in-process runs alike, captures an in-process
 * run in string streams between two descriptor counts, and lowers the effective ids while an
 * Unprivileged object lives.
 */
#include "posix_fault_support.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "app/cli/cli_app.h"

namespace sorubex::testing {
namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

std::vector<std::string> ModeArguments(const FaultMode& mode, const std::filesystem::path& folder,
                                       const std::filesystem::path& input) {
  std::vector<std::string> args;
  for (const std::string& a : mode.command) args.push_back(a == "{input}" ? input.string() : a);
  args.push_back("-C");
  args.push_back(folder.string());
  return args;
}

CommandResult RunCommand(const FaultMode& mode, const std::filesystem::path& folder,
                         const std::filesystem::path& input) {
  std::vector<std::string> args = ModeArguments(mode, folder, input);
  // The name goes in before the pointers below are taken, since inserting moves the strings.
  args.insert(args.begin(), "sorubex");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  CommandResult r;
  r.files_open_before = OpenDescriptorCount();
  r.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  r.files_open_after = OpenDescriptorCount();
  r.out = out.str();
  r.err = err.str();
  return r;
}

int OpenDescriptorCount() {
  int count = 0;
  // The iterator's own descriptor is counted too, equally before and after a run.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

Unprivileged::Unprivileged() {
  if (::geteuid() != 0) return;
  // Group first: without root's user id this call would be refused. The destructor therefore takes
  // the user id back before the group.
  switched_gid_ = ::setegid(kNobody) == 0;
  switched_uid_ = switched_gid_ && ::seteuid(kNobody) == 0;
  ok_ = switched_uid_;
}

Unprivileged::~Unprivileged() {
  if (switched_uid_ && ::seteuid(0) != 0) std::abort();  // the tests after would run as nobody
  if (switched_gid_ && ::setegid(0) != 0) std::abort();
}

}  // namespace sorubex::testing
