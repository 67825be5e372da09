// A system whose registry names a system information tool that starts: the value "PATH" of the
// first key holds `path`, and starting a program is noted instead of done.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form/sys_info.h"
#include "testing/registry_string.h"
#include "text/utf.h"

namespace sorubex::testing {

class ToolThere : public SystemTools {
 public:
  explicit ToolThere(std::u16string path) : path_(std::move(path)) {}

  std::optional<RegistryValue> QueryMachineValue(std::u16string_view,
                                                 std::u16string_view name) override {
    if (name == u"PATH") return RegistryValue{kRegSz, RegistryString(path_)};
    return std::nullopt;
  }
  bool IsOrdinaryFile(const std::u16string&) override { return true; }
  bool StartProgram(const std::u16string& path) override {
    started.push_back(ToUtf8(path));
    return true;
  }

  std::vector<std::string> started;  // UTF-8, in order

 private:
  std::u16string path_;
};

}  // namespace sorubex::testing
