#include "app/form/sys_info.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "text/utf.h"

namespace sorubex {
namespace {

constexpr char kMsInfoKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
using Strings = std::vector<std::string>;

std::string Sz(const std::string& text) { return text + std::string(1, '\0'); }

// A registry, a file system and a program starter that record what is asked of them.
class FakeSystem : public SystemTools {
 public:
  std::optional<RegistryValue> QueryMachineValue(std::string_view key,
                                                 std::string_view name) override {
    queries.emplace_back(std::string(key), std::string(name));
    auto it = values.find({std::string(key), std::string(name)});
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool IsOrdinaryFile(const std::string& path) override {
    file_tests.push_back(path);
    return files.count(path) != 0;
  }
  bool StartProgram(const std::string& path) override {
    started.push_back(path);
    return !path.empty() && startable;
  }

  std::map<std::pair<std::string, std::string>, RegistryValue> values;
  std::set<std::string> files;
  bool startable = true;
  std::vector<std::pair<std::string, std::string>> queries;
  Strings file_tests;
  Strings started;
};

struct SysInfoCase {
  const char* name;
  std::string path_value;  // empty: no "PATH" value
  std::uint32_t path_type;
  std::string location;  // empty: no "MSINFO" value
  bool tool_in_folder;
  bool startable;
  Strings file_tests;
  Strings started;
  bool message;
};

const std::string kTool = "C:\\Program Files\\MSInfo\\msinfo32.exe";

const SysInfoCase kCases[] = {
    {"PATH wins over the second key, untested",
     Sz(kTool),
     kRegSz,
     Sz("C:\\Other"),
     true,
     true,
     {},
     {kTool},
     false},
    {"PATH names a program that does not start",
     Sz(kTool),
     kRegSz,
     "",
     false,
     false,
     {},
     {kTool},
     true},
    {"no PATH, folder without MSINFO32.EXE",
     "",
     0,
     Sz("C:\\Tools"),
     false,
     true,
     {"C:\\Tools\\MSINFO32.EXE"},
     {},
     true},
    {"no PATH, folder with MSINFO32.EXE",
     "",
     0,
     Sz("C:\\Tools"),
     true,
     true,
     {"C:\\Tools\\MSINFO32.EXE"},
     {"C:\\Tools\\MSINFO32.EXE"},
     false},
    {"trailing backslash kept, doubled before the file name",
     "",
     0,
     Sz("C:\\Tools\\"),
     true,
     true,
     {"C:\\Tools\\\\MSINFO32.EXE"},
     {"C:\\Tools\\\\MSINFO32.EXE"},
     false},
    {"PATH of type 2 reads as empty: nothing starts, no second lookup",
     Sz("%ProgramFiles%\\msinfo32.exe"),
     kRegExpandSz,
     Sz("C:\\Tools"),
     true,
     true,
     {},
     {""},
     true},
    {"PATH filling the buffer without an end stops the search",
     std::string(kValueBufferSize, 'x'),
     kRegSz,
     Sz("C:\\Tools"),
     true,
     true,
     {},
     {},
     true},
    {"neither value", "", 0, "", false, true, {}, {}, true},
};

TEST(StartSysInfo, FollowsTheRegistryOrSaysItCannot) {
  for (const SysInfoCase& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeSystem system;
    if (!c.path_value.empty()) system.values[{kMsInfoKey, "PATH"}] = {c.path_type, c.path_value};
    if (!c.location.empty()) {
      system.values[{kLocationKey, "MSINFO"}] = {kRegSz, c.location};
      if (c.tool_in_folder) {
        system.files.insert(c.location.substr(0, c.location.size() - 1) + "\\MSINFO32.EXE");
      }
    }
    system.startable = c.startable;
    Strings messages;
    StartSysInfo(&system, [&](std::u16string_view text) { messages.push_back(ToUtf8(text)); });

    EXPECT_EQ(system.file_tests, c.file_tests);
    EXPECT_EQ(system.started, c.started);
    EXPECT_EQ(messages, c.message ? Strings{"現時点ではｼｽﾃﾑ情報を使用できません"} : Strings{});
    ASSERT_FALSE(system.queries.empty());
    EXPECT_EQ(system.queries.front(), std::make_pair(std::string(kMsInfoKey), std::string("PATH")));
  }
}

TEST(StartSysInfo, WithoutARegistryTheMessageComesAtOnce) {
  Strings messages;
  StartSysInfo(nullptr, [&](std::u16string_view text) { messages.push_back(ToUtf8(text)); });
  EXPECT_EQ(messages, Strings{"現時点ではｼｽﾃﾑ情報を使用できません"});
}

TEST(GetKeyValue, CutsAtTheFirstZero) {
  FakeSystem system;
  system.values[{"K", "V"}] = {kRegSz, std::string("C:\\a\0junk", 9)};
  std::string value = "before";
  EXPECT_TRUE(GetKeyValue(system, "K", "V", value));
  EXPECT_EQ(value, "C:\\a");
  // A string stored without its end is still read: the rest of the buffer is zeros.
  system.values[{"K", "V"}] = {kRegSz, "C:\\b"};
  EXPECT_TRUE(GetKeyValue(system, "K", "V", value));
  EXPECT_EQ(value, "C:\\b");
}

TEST(GetKeyValue, AFailureEmptiesTheValue) {
  FakeSystem system;
  std::string value = "before";
  EXPECT_FALSE(GetKeyValue(system, "K", "missing", value));
  EXPECT_TRUE(value.empty());
}

TEST(GetKeyValue, OtherTypes) {
  FakeSystem system;
  std::string value = "before";
  system.values[{"K", "binary"}] = {3, std::string("\x01\x02", 2)};
  EXPECT_TRUE(GetKeyValue(system, "K", "binary", value));
  EXPECT_EQ(value, "before");  // left as it was
  system.values[{"K", "number"}] = {kRegDword, std::string("\x2A\0\0\0", 4)};
  EXPECT_TRUE(GetKeyValue(system, "K", "number", value));
  EXPECT_EQ(value, "42");
}

}  // namespace
}  // namespace sorubex
