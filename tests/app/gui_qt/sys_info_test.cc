/*
 * Tests the search for the system information program and the registry reading beneath it, against
 * an in-memory fake. The table-driven slot fills the fake from a row, runs StartSysInfo, and
 * compares the files tested, the programs started and the messages shown. The remaining slots
 * cover a null system and call GetKeyValue directly for its handling of ends, failures and value
 * types.
 */
#include "app/gui_qt/sys_info.h"

#include <QTest>
#include <map>
#include <set>
#include <utility>

#include "gui_tests.h"
#include "text/utf.h"

// These stand at global scope because the macro specializes a Qt template, which cannot be done
// inside the project's namespace. Without them the test table could not hold such columns.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace sorubex {
namespace {

constexpr char kMsInfoKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Adds the closing zero that registry strings are normally stored with, so "C:\Tools" becomes 9
// bytes. The zero also keeps a present value from being empty, which the table uses for an absent
// one.
std::string Sz(const std::string& text) { return text + std::string(1, '\0'); }

// A registry, a file system and a program starter that record what is asked of them.
class FakeSystem : public SystemTools {
 public:
  std::optional<RegistryValue> QueryMachineValue(std::string_view key,
                                                 std::string_view name) override {
    // The query is recorded before the lookup, so misses show up in the list too.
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
    // An empty path is recorded and then refused, even when programs are set to start.
    return !path.empty() && startable;
  }

  std::map<std::pair<std::string, std::string>, RegistryValue> values;
  std::set<std::string> files;
  bool startable = true;
  std::vector<std::pair<std::string, std::string>> queries;
  std::vector<std::string> file_tests;
  std::vector<std::string> started;
};

using Strings = std::vector<std::string>;

class SysInfoTest : public QObject {
  Q_OBJECT

 private slots:
  void startSysInfo_data() {
    QTest::addColumn<std::string>("path_value");  // empty: no "PATH" value
    QTest::addColumn<unsigned>("path_type");
    QTest::addColumn<std::string>("location");  // empty: no "MSINFO" value
    QTest::addColumn<bool>("tool_in_folder");
    QTest::addColumn<bool>("startable");
    QTest::addColumn<Strings>("file_tests");
    QTest::addColumn<Strings>("started");
    QTest::addColumn<bool>("message");

    // Nothing reads a real disk, so the path only has to differ from the one built from the
    // folder.
    const std::string tool = "C:\\Program Files\\MSInfo\\msinfo32.exe";
    // The empty list of file tests shows that a "PATH" value goes straight to the starter, and the
    // folder under the second key is not used.
    QTest::newRow("PATH wins over the second key, untested")
        << Sz(tool) << kRegSz << Sz("C:\\Other") << true << true << Strings{} << Strings{tool}
        << false;
    QTest::newRow("PATH names a program that does not start")
        << Sz(tool) << kRegSz << std::string() << false << false << Strings{} << Strings{tool}
        << true;
    // The file is looked for once, and its absence leads to the message without a start.
    QTest::newRow("no PATH, folder without MSINFO32.EXE")
        << std::string() << 0u << Sz("C:\\Tools") << false << true
        << Strings{"C:\\Tools\\MSINFO32.EXE"} << Strings{} << true;
    QTest::newRow("no PATH, folder with MSINFO32.EXE")
        << std::string() << 0u << Sz("C:\\Tools") << true << true
        << Strings{"C:\\Tools\\MSINFO32.EXE"} << Strings{"C:\\Tools\\MSINFO32.EXE"} << false;
    // The separator is added without a look at the folder's end: "C:\Tools\" plus "\MSINFO32.EXE"
    // has two backslashes in the middle, and the fake holds the file under that same spelling.
    QTest::newRow("trailing backslash kept, doubled before the file name")
        << std::string() << 0u << Sz("C:\\Tools\\") << true << true
        << Strings{"C:\\Tools\\\\MSINFO32.EXE"} << Strings{"C:\\Tools\\\\MSINFO32.EXE"} << false;
    // The expected list holds one empty string, not nothing: the starter is called with an empty
    // path, and its refusal brings the message.
    QTest::newRow("PATH of type 2 reads as empty: nothing starts, no second lookup")
        << Sz("%ProgramFiles%\\msinfo32.exe") << kRegExpandSz << Sz("C:\\Tools") << true << true
        << Strings{} << Strings{""} << true;
    // Although the second key names a folder with the tool, no file is tested. An overfull value
    // is thus treated differently from a missing one, which would lead on to the folder.
    QTest::newRow("PATH filling the buffer without an end stops the search")
        << std::string(kValueBufferSize, 'x') << kRegSz << Sz("C:\\Tools") << true << true
        << Strings{} << Strings{} << true;
    QTest::newRow("neither value")
        << std::string() << 0u << std::string() << false << true << Strings{} << Strings{} << true;
  }

  void startSysInfo() {
    QFETCH(std::string, path_value);
    QFETCH(unsigned, path_type);
    QFETCH(std::string, location);
    QFETCH(bool, tool_in_folder);
    QFETCH(bool, startable);
    QFETCH(Strings, file_tests);
    QFETCH(Strings, started);
    QFETCH(bool, message);

    FakeSystem system;
    if (!path_value.empty()) system.values[{kMsInfoKey, "PATH"}] = {path_type, path_value};
    if (!location.empty()) {
      system.values[{kLocationKey, "MSINFO"}] = {kRegSz, location};
      if (tool_in_folder) {
        // The closing zero is cut off before the file name is joined on. Left in, it would sit in
        // the middle of the path, and the lookup by the expected name would miss.
        system.files.insert(location.substr(0, location.size() - 1) + "\\MSINFO32.EXE");
      }
    }
    system.startable = startable;
    std::vector<std::string> messages;
    StartSysInfo(&system, [&](std::u16string_view text) { messages.push_back(ToUtf8(text)); });

    QCOMPARE(system.file_tests, file_tests);
    QCOMPARE(system.started, started);
    // Comparing whole lists also proves that the message comes once at most.
    QCOMPARE(messages, message ? Strings{"現時点ではｼｽﾃﾑ情報を使用できません"} : Strings{});
    QVERIFY(!system.queries.empty());
    // Only the first query is fixed here, since the number of lookups differs from row to row.
    QCOMPARE(system.queries.front(), std::make_pair(std::string(kMsInfoKey), std::string("PATH")));
  }

  void withoutARegistryTheMessageComesAtOnce() {
    std::vector<std::string> messages;
    // With no system to ask, the callback is the only way out, and it must be called exactly once.
    StartSysInfo(nullptr, [&](std::u16string_view text) { messages.push_back(ToUtf8(text)); });
    QCOMPARE(messages, Strings{"現時点ではｼｽﾃﾑ情報を使用できません"});
  }

  void getKeyValueCutsAtTheFirstZero() {
    FakeSystem system;
    // The length is given because a plain literal would end at the zero. The 9 bytes are 4 for the
    // path, the zero, and 4 that must not come back.
    system.values[{"K", "V"}] = {kRegSz, std::string("C:\\a\0junk", 9)};
    std::string value = "before";
    QVERIFY(GetKeyValue(system, "K", "V", value));
    QCOMPARE(value, std::string("C:\\a"));
    // A string stored without its end is still read: the rest of the buffer is zeros.
    system.values[{"K", "V"}] = {kRegSz, "C:\\b"};
    QVERIFY(GetKeyValue(system, "K", "V", value));
    QCOMPARE(value, std::string("C:\\b"));
  }

  void getKeyValueFailureEmptiesTheValue() {
    FakeSystem system;
    std::string value = "before";
    // The old content must go, so that a caller cannot mistake it for a value that was read.
    QVERIFY(!GetKeyValue(system, "K", "missing", value));
    QVERIFY(value.empty());
  }

  void getKeyValueOfOtherTypes() {
    FakeSystem system;
    std::string value = "before";
    system.values[{"K", "binary"}] = {3, std::string("\x01\x02", 2)};
    // Success does not mean that the string was written: for this type the call returns true and
    // leaves it alone.
    QVERIFY(GetKeyValue(system, "K", "binary", value));
    QCOMPARE(value, std::string("before"));  // left as it was
    // Four bytes, lowest first: 0x2A is 2 * 16 + 10, so the text is the decimal "42".
    system.values[{"K", "number"}] = {kRegDword, std::string("\x2A\0\0\0", 4)};
    QVERIFY(GetKeyValue(system, "K", "number", value));
    QCOMPARE(value, std::string("42"));
  }
};

const testing::RegisterGuiTests<SysInfoTest> kRegistered;

}  // namespace
}  // namespace sorubex

#include "sys_info_test.moc"
