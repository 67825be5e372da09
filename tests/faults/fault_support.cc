#include "fault_support.h"

#include <unistd.h>

#include <sstream>

#include "app/cli/cli_app.h"
#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex::testing {
namespace {

constexpr uid_t kNobody = 65534;

std::u16string Decode(const std::string& cp932) {
  std::u16string text;
  std::size_t bad = 0;
  DecodeCp932(cp932, text, bad);
  return text;
}

}  // namespace

std::vector<std::string> ModeArguments(const FaultMode& mode, const std::filesystem::path& folder,
                                       const std::filesystem::path& input) {
  std::vector<std::string> args;
  for (const std::string& a : mode.command) args.push_back(a == "{input}" ? input.string() : a);
  args.push_back("-C");
  args.push_back(folder.string());
  return args;
}

CliResult RunMode(const FaultMode& mode, const std::filesystem::path& folder,
                  const std::filesystem::path& input) {
  std::vector<std::string> args = ModeArguments(mode, folder, input);
  args.insert(args.begin(), "sorubex");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  CliResult r;
  r.files_open_before = OpenDescriptorCount();
  r.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  r.files_open_after = OpenDescriptorCount();
  r.out = out.str();
  r.err = err.str();
  return r;
}

int OpenDescriptorCount() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

Unprivileged::Unprivileged() {
  if (::geteuid() != 0) return;
  switched_gid_ = ::setegid(kNobody) == 0;
  switched_uid_ = switched_gid_ && ::seteuid(kNobody) == 0;
  ok_ = switched_uid_;
}

Unprivileged::~Unprivileged() {
  if (switched_uid_ && ::seteuid(0) != 0) std::abort();  // the tests after would run as nobody
  if (switched_gid_ && ::setegid(0) != 0) std::abort();
}

std::string Utf16(const std::string& cp932, bool little_endian, bool bom) {
  std::u16string text = Decode(cp932);
  if (bom) text.insert(text.begin(), u'\uFEFF');
  std::string bytes;
  for (char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += little_endian ? low : high;
    bytes += little_endian ? high : low;
  }
  return bytes;
}

std::string Utf8(const std::string& cp932, bool bom) {
  return (bom ? "\xEF\xBB\xBF" : "") + ToUtf8(Decode(cp932));
}

}  // namespace sorubex::testing
