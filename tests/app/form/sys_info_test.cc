/*
 * Checks how StartSysInfo finds and starts the system information tool and how GetKeyValue turns
 * registry bytes into text, without touching a real registry. A FakeSystem is filled with values
 * and files, handed to the code under test and then asked what it recorded. The table-driven test
 * builds the registry from one row, collects messages through the callback and compares both with
 * that row. The GetKeyValue tests use the same fake but look at the returned flag and the output
 * string.
 */
#include "app/form/sys_info.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "testing/registry_string.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr char kMsInfoKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
using Strings = std::vector<std::string>;

// A string value as the registry holds it, from UTF-8.
std::string Sz(const std::string& text) { return RegistryString(FromUtf8(text)); }

// A registry, a file system and a program starter that record what is asked of them, in UTF-8.
class FakeSystem : public SystemTools {
 public:
  std::optional<RegistryValue> QueryMachineValue(std::u16string_view key,
                                                 std::u16string_view name) override {
    // Recorded before the lookup, so a query that finds nothing is listed too; the stored pair
    // then serves as the map key.
    queries.emplace_back(ToUtf8(key), ToUtf8(name));
    auto it = values.find(queries.back());
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool IsOrdinaryFile(const std::u16string& path) override {
    file_tests.push_back(ToUtf8(path));
    // The whole string must match: a path with one backslash more, or in other letter case, counts
    // as no file.
    return files.count(file_tests.back()) != 0;
  }
  bool StartProgram(const std::u16string& path) override {
    started.push_back(ToUtf8(path));
    // An empty path is recorded but fails even when startable is true, so the type 2 row gets both
    // a start of "" and a message.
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
  std::string path_value;  // the bytes of the "PATH" value; empty: none
  // Used only when path_value is not empty; the rows without a PATH put 0 here.
  std::uint32_t path_type;
  std::string location;  // the "MSINFO" folder, UTF-8; empty: no value
  bool tool_in_folder;
  bool startable;
  Strings file_tests;
  Strings started;
  // True expects exactly one message, false none at all.
  bool message;
};

// These strings must stand before kCases, whose rows copy them: such objects are built in the
// order of their definitions within a file.
const std::string kTool = "C:\\Program Files\\MSInfo\\msinfo32.exe";
const std::string kJapaneseFolder = "C:\\ツール\\システム情報";

// Three rows with a PATH also give a second folder that does hold the tool. Falling through to
// that folder would show up as an extra file test, so their empty file_tests prove that PATH alone
// decided.
const SysInfoCase kCases[] = {
    {"PATH wins over the second key, untested",
     Sz(kTool),
     kRegSz,
     "C:\\Other",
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
     "C:\\Tools",
     false,
     true,
     {"C:\\Tools\\MSINFO32.EXE"},
     {},
     true},
    {"no PATH, folder with MSINFO32.EXE",
     "",
     0,
     "C:\\Tools",
     true,
     true,
     {"C:\\Tools\\MSINFO32.EXE"},
     {"C:\\Tools\\MSINFO32.EXE"},
     false},
    {"no PATH, a folder named in Japanese",
     "",
     0,
     kJapaneseFolder,
     true,
     true,
     {kJapaneseFolder + "\\MSINFO32.EXE"},
     {kJapaneseFolder + "\\MSINFO32.EXE"},
     false},
    {"trailing backslash kept, doubled before the file name",
     "",
     0,
     "C:\\Tools\\",
     true,
     true,
     {"C:\\Tools\\\\MSINFO32.EXE"},
     {"C:\\Tools\\\\MSINFO32.EXE"},
     false},
    {"PATH of type 2 reads as empty: nothing starts, no second lookup",
     Sz("%ProgramFiles%\\msinfo32.exe"),
     kRegExpandSz,
     "C:\\Tools",
     true,
     true,
     {},
     {""},
     true},
    {"PATH filling the buffer without an end stops the search",
     RegistryString(std::u16string(kValueBufferChars, u'x'), false),
     kRegSz,
     "C:\\Tools",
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
    // An empty path_value adds no entry, so the query returns nullopt rather than a value of no
    // bytes.
    if (!c.path_value.empty()) system.values[{kMsInfoKey, "PATH"}] = {c.path_type, c.path_value};
    if (!c.location.empty()) {
      system.values[{kLocationKey, "MSINFO"}] = {kRegSz, Sz(c.location)};
      // Joined with a backslash whatever the folder ends in: "C:\Tools\" gives
      // "C:\Tools\\MSINFO32.EXE", the very string its row expects to be tested and started.
      if (c.tool_in_folder) system.files.insert(c.location + "\\MSINFO32.EXE");
    }
    system.startable = c.startable;
    Strings messages;
    StartSysInfo(&system, [&](std::u16string_view text) { messages.push_back(ToUtf8(text)); });

    EXPECT_EQ(system.file_tests, c.file_tests);
    EXPECT_EQ(system.started, c.started);
    EXPECT_EQ(messages, c.message ? Strings{"現時点ではｼｽﾃﾑ情報を使用できません"} : Strings{});
    // Fatal, because front() on an empty vector is undefined.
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
  // The count of 9 takes in the zero and "junk" after it; without a count the string would end at
  // the zero and there would be nothing to cut.
  system.values[{"K", "V"}] = {kRegSz, RegistryString(std::u16string(u"C:\\a\0junk", 9))};
  std::u16string value = u"before";
  EXPECT_TRUE(GetKeyValue(system, u"K", u"V", value));
  EXPECT_EQ(ToUtf8(value), "C:\\a");
  // A string stored without its end is still read: the rest of the buffer is zeros.
  system.values[{"K", "V"}] = {kRegSz, RegistryString(u"C:\\b", false)};
  EXPECT_TRUE(GetKeyValue(system, u"K", u"V", value));
  EXPECT_EQ(ToUtf8(value), "C:\\b");
  // A character beyond Latin-1, one UTF-16 unit whose low byte is zero.
  system.values[{"K", "V"}] = {kRegSz, Sz("C:\\\u0100\u4E00")};
  // In little-endian order the backslash and U+0100 are the bytes 5C 00 00 01. The two zeros side
  // by side belong to different characters, so the end must be sought in whole 16-bit units, not
  // in bytes.
  EXPECT_TRUE(GetKeyValue(system, u"K", u"V", value));
  EXPECT_EQ(value, u"C:\\\u0100\u4E00");
}

TEST(GetKeyValue, AFailureEmptiesTheValue) {
  FakeSystem system;
  std::u16string value = u"before";
  // The value starts as "before" so that a string merely left alone would fail the next check.
  EXPECT_FALSE(GetKeyValue(system, u"K", u"missing", value));
  EXPECT_TRUE(value.empty());
}

TEST(GetKeyValue, OtherTypes) {
  FakeSystem system;
  std::u16string value = u"before";
  system.values[{"K", "binary"}] = {3, std::string("\x01\x02", 2)};
  // A type that is not converted still returns true, so the flag alone does not tell a caller that
  // the value was written.
  EXPECT_TRUE(GetKeyValue(system, u"K", u"binary", value));
  EXPECT_EQ(ToUtf8(value), "before");  // left as it was
  // The first byte, 2A, gives the hex text "2A", which is 42; the zero after it ends the reading.
  // The length of 4 is needed to keep the zeros in the string.
  system.values[{"K", "number"}] = {kRegDword, std::string("\x2A\0\0\0", 4)};
  EXPECT_TRUE(GetKeyValue(system, u"K", u"number", value));
  EXPECT_EQ(ToUtf8(value), "42");
  // Its bytes count up to the first zero, as a text buffer holds them, each in hex without its
  // leading zero: 01 01 reads "11", 17.
  system.values[{"K", "number"}] = {kRegDword, std::string("\x01\x01\0\x01", 4)};
  // The last 01 stands behind the zero and is not counted; if it were, the text would be "111" and
  // the result 273.
  EXPECT_TRUE(GetKeyValue(system, u"K", u"number", value));
  EXPECT_EQ(ToUtf8(value), "17");
}

}  // namespace
}  // namespace sorubex
