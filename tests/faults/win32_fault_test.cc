// Every mode through sorubex.exe as a child process on a Windows disk, for what only Windows
// shows: a read-only file, an output name that is a folder, a file another program holds open
// without sharing, a run killed halfway, and Japanese names on the command line and in the
// messages it writes to a redirected file (CP932). The POSIX-only faults are listed as skipped
// with the reason.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "fault_modes.h"
#include "run/scratch_outputs.h"
#include "test_support.h"
#include "text/utf.h"

namespace sorubex::testing {
namespace {

namespace fs = std::filesystem;

struct HandleCloser {
  void operator()(HANDLE h) const {
    if (h != INVALID_HANDLE_VALUE && h != nullptr) CloseHandle(h);
  }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// sorubex.exe is built beside the test program.
fs::path SorubexExe() {
  wchar_t name[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, name, MAX_PATH);
  return fs::path(std::wstring(name, n)).parent_path() / L"sorubex.exe";
}

std::wstring WideOf(std::string_view utf8) { return Utf8Path(utf8).wstring(); }

std::wstring CommandLine(const std::vector<std::wstring>& args) {
  std::wstring line = L"\"" + SorubexExe().wstring() + L"\"";
  for (const std::wstring& a : args) line += L" \"" + a + L"\"";
  return line;
}

Handle InheritableFile(const fs::path& file) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return Handle(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

struct Child {
  Handle process;
  fs::path out_file, err_file;
};

// Starts sorubex.exe in `folder` with stdout and stderr redirected to files there.
Child Start(const std::vector<std::wstring>& args, const fs::path& folder, const fs::path& logs) {
  Child child{nullptr, logs / L"stdout.txt", logs / L"stderr.txt"};
  Handle out = InheritableFile(child.out_file);
  Handle err = InheritableFile(child.err_file);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out.get();
  startup.hStdError = err.get();
  PROCESS_INFORMATION info{};
  std::wstring line = CommandLine(args);
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                     folder.c_str(), &startup, &info)) {
    CloseHandle(info.hThread);
    child.process.reset(info.hProcess);
  }
  return child;
}

struct Result {
  DWORD status = 0xFFFFFFFF;
  std::string out, err;  // decoded from CP932 to UTF-8, CR LF as LF
};

std::string Decoded(const fs::path& file) {
  std::string text = Utf8FromCp932(ReadBytes(file));
  std::string lf;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lf += text[i];
  }
  return lf;
}

Result Finish(Child& child) {
  Result r;
  if (child.process == nullptr) return r;
  WaitForSingleObject(child.process.get(), INFINITE);
  GetExitCodeProcess(child.process.get(), &r.status);
  r.out = Decoded(child.out_file);
  r.err = Decoded(child.err_file);
  return r;
}

Result RunSorubex(const std::vector<std::wstring>& args, const fs::path& folder,
                  const fs::path& logs) {
  Child child = Start(args, folder, logs);
  EXPECT_NE(child.process, nullptr) << "cannot start " << SorubexExe().string();
  return Finish(child);
}

std::vector<std::wstring> ModeArgs(const FaultMode& mode, const fs::path& folder,
                                   const fs::path& input) {
  std::vector<std::wstring> args;
  for (const std::string& a : mode.command)
    args.push_back(a == "{input}" ? input.wstring() : WideOf(a));
  args.push_back(L"-C");
  args.push_back(folder.wstring());
  return args;
}

class WindowsFaults : public ::testing::TestWithParam<FaultMode> {
 protected:
  const FaultMode& mode() const { return GetParam(); }
  // A folder with the mode's input written, and where it is.
  fs::path Prepare(const ScratchFolder& folder) {
    fs::create_directories(folder / "in");
    const fs::path in =
        mode().input_fixed ? folder / mode().input_name : folder / "in" / mode().input_name;
    WriteBytes(in, mode().input(3, 0));
    return in;
  }
  Result RunIn(const ScratchFolder& folder, const fs::path& in) {
    return RunSorubex(ModeArgs(mode(), folder.path(), in), folder.path(), logs.path());
  }
  void ExpectFailure(const Result& r, const std::string& file, const std::string& cause) {
    EXPECT_EQ(r.status, 1u) << r.out << r.err;
    EXPECT_NE(r.err.find("「"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(file), std::string::npos) << "names no " << file << ": " << r.err;
    EXPECT_NE(r.err.find(cause), std::string::npos) << "says no " << cause << ": " << r.err;
  }

  ScratchFolder logs;
};

// Whether this system keeps a read-only file from being written: Wine keeps the attribute as
// permission bits, which do not stop root.
bool ReadOnlyIsEnforced(const ScratchFolder& dir) {
  const fs::path probe = dir / "probe.txt";
  WriteBytes(probe, "x");
  SetFileAttributesW(probe.c_str(), FILE_ATTRIBUTE_READONLY);
  const Handle h(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  SetFileAttributesW(probe.c_str(), FILE_ATTRIBUTE_NORMAL);
  return h.get() == INVALID_HANDLE_VALUE;
}

TEST_P(WindowsFaults, ReadOnlyOutputIsNamedAndKept) {
  if (!ReadOnlyIsEnforced(logs)) {
    GTEST_SKIP() << "a read-only file can be written here: Wine keeps the attribute as "
                    "permission bits, and this runs as root, whom they do not stop";
  }
  for (const FaultOutput& output : mode().outputs) {
    SCOPED_TRACE(output.name);
    ScratchFolder dir;
    const fs::path in = Prepare(dir);
    const fs::path target = dir / output.name;
    WriteBytes(target, "old");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    const Result r = RunIn(dir, in);
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    ExpectFailure(r, output.name, "作成できません");
    EXPECT_EQ(r.out.find(output.success), std::string::npos) << r.out;
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(ReadBytes(in), mode().input(3, 0));
  }
}

TEST_P(WindowsFaults, OutputNameThatIsAFolderIsNamed) {
  for (const FaultOutput& output : mode().outputs) {
    SCOPED_TRACE(output.name);
    ScratchFolder dir;
    const fs::path in = Prepare(dir);
    fs::create_directory(dir / output.name);
    const Result r = RunIn(dir, in);
    ExpectFailure(r, output.name, "フォルダー");
    EXPECT_TRUE(fs::is_directory(dir / output.name));
  }
}

// The input open in Excel, which shares a file with no one.
TEST_P(WindowsFaults, InputHeldOpenByAnotherProgramIsSaidSo) {
  ScratchFolder dir;
  const fs::path in = Prepare(dir);
  const Handle held(CreateFileW(in.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
  const Result r = RunIn(dir, in);
  ExpectFailure(r, mode().input_name, "ほかのプログラム");
  EXPECT_EQ(r.out.find("作成しました"), std::string::npos) << r.out;
}

// An old output open in Excel or a dictionary viewer, which share it with no one: the run names
// it and says to close that program; the old file stays and no new one is left beside it.
TEST_P(WindowsFaults, OutputHeldOpenByAnotherProgramIsNamedAndKept) {
  for (const FaultOutput& output : mode().outputs) {
    SCOPED_TRACE(output.name);
    ScratchFolder dir;
    const fs::path in = Prepare(dir);
    const fs::path target = dir / output.name;
    WriteBytes(target, "old");
    Result r;
    {
      const Handle held(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
      r = RunIn(dir, in);
    }
    ExpectFailure(r, output.name, "ほかのプログラム");
    EXPECT_NE(r.err.find("閉じてから"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("新しいファイルは残していません"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("以前のファイルはそのまま残っています"), std::string::npos) << r.err;
    // The run never reports completion.
    EXPECT_EQ(r.out.find(mode().outputs.back().success), std::string::npos) << r.out;
    EXPECT_EQ(ReadBytes(target), "old");
    ExpectNoScratchFiles(dir.path());
  }
}

std::uintmax_t SizeOf(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

// TerminateProcess cleans up nothing, as a crash or a pulled plug would not.
TEST_P(WindowsFaults, KilledRunThenTheSameRunAgainCompletes) {
  ScratchFolder dir;
  const std::string input = mode().input(mode().large_records, 0);
  fs::create_directories(dir / "in");
  const fs::path in = mode().input_fixed ? dir / mode().input_name : dir / "in" / mode().input_name;
  WriteBytes(in, input);
  WriteEarlierOutputs(mode(), dir.path());
  Child child = Start(ModeArgs(mode(), dir.path(), in), dir.path(), logs.path());
  ASSERT_NE(child.process, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool exited = false;
  while (SizeOf(ScratchFile(dir / mode().outputs[0].name)) < 64 * 1024 &&
         std::chrono::steady_clock::now() < deadline) {
    if (WaitForSingleObject(child.process.get(), 0) == WAIT_OBJECT_0) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (exited) GTEST_SKIP() << "the run ended before it could be killed under this Wine";
  ASSERT_TRUE(TerminateProcess(child.process.get(), 99));
  WaitForSingleObject(child.process.get(), INFINITE);

  ScratchFolder clean;
  const fs::path clean_in = mode().input_fixed ? clean / mode().input_name : in;
  if (mode().input_fixed) WriteBytes(clean_in, input);
  ASSERT_EQ(RunSorubex(ModeArgs(mode(), clean.path(), clean_in), clean.path(), logs.path()).status,
            0u);
  ExpectNoOutputCutShort(mode(), dir.path(), clean.path());

  const Result again = RunIn(dir, in);
  EXPECT_EQ(again.status, 0u) << again.err;
  EXPECT_TRUE(again.err.empty()) << again.err;
  EXPECT_EQ(ReadBytes(in), input);
  for (const FaultOutput& output : mode().outputs) {
    EXPECT_TRUE(ReadBytes(dir / output.name) == ReadBytes(clean / output.name)) << output.name;
  }
  ExpectNoScratchFiles(dir.path());
}

// What the POSIX disk tests show and Windows (or Wine) cannot, each said rather than left out.
TEST_P(WindowsFaults, PosixOnlyFaults) {
  GTEST_SKIP() << "on POSIX only: an unreadable input and a folder closed to writing by "
                  "permission bits (Wine maps Windows access rights onto the user running it, "
                  "so it cannot refuse them), an input whose every read fails (/proc/self/mem), "
                  "a full disk (/dev/full) and an input reached as an output through a symbolic "
                  "link (Windows lets only privileged users make one)";
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowsFaults, ::testing::ValuesIn(FaultModes()),
                         [](const ::testing::TestParamInfo<FaultMode>& info) {
                           return info.param.name;
                         });

// A price master under a Japanese name in a Japanese folder, named on the command line as a
// user types it: the run completes with the same files as under plain names.
TEST(JapaneseNames, AnInputInAJapaneseFolderRunsEndToEnd) {
  ScratchFolder dir, plain, logs;
  const std::string master = ReadBytes(TestData("../../samples/y.csv"));
  fs::create_directory(dir / "辞書");
  WriteBytes(dir / "辞書\\医薬品マスター.csv", master);
  WriteBytes(plain / "y.csv", master);
  const Result r =
      RunSorubex({L"price", L"辞書\\医薬品マスター.csv", L"-C", L"辞書"}, dir.path(), logs.path());
  EXPECT_EQ(r.status, 0u) << r.out << r.err;
  EXPECT_NE(r.out.find("YAKKAs.htmを作成しました．"), std::string::npos) << r.out;
  EXPECT_TRUE(r.err.empty()) << r.err;
  ASSERT_EQ(RunSorubex({L"price", L"y.csv"}, plain.path(), logs.path()).status, 0u);
  for (const char* output : {"YAKKA.csv", "YAKKAs.csv", "YAKKAs.htm"}) {
    EXPECT_TRUE(ReadBytes(dir / "辞書" / output) == ReadBytes(plain / output)) << output;
  }
  EXPECT_EQ(ReadBytes(dir / "辞書\\医薬品マスター.csv"), master);
}

// Redirected, the message is CP932 bytes with CR LF, as Japanese Windows tools write.
TEST(JapaneseNames, AMissingInputIsNamedInARedirectedFile) {
  ScratchFolder dir, logs;
  const Result r = RunSorubex({L"price", L"存在しない.csv"}, dir.path(), logs.path());
  EXPECT_EQ(r.status, 1u);
  EXPECT_EQ(
      r.err,
      "sorubex: ファイル「存在しない.csv」を開けません（ファイルまたはフォルダーがありません）。"
      "以前のファイルはそのまま残っています。\n");
  const std::string bytes = ReadBytes(logs / "stderr.txt");
  EXPECT_TRUE(bytes.ends_with(Cp932("残っています。") + "\r\n")) << Utf8FromCp932(bytes);
}

// sorubex.exe carries the manifest setting that lifts the 260 characters of old Windows paths.
TEST(LongPaths, TheCommandIsLongPathAware) {
  const HMODULE module = LoadLibraryExW(SorubexExe().c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  const HRSRC found =
      FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  std::string manifest;
  if (found != nullptr) {
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    manifest.assign(data, SizeofResource(module, found));
  }
  FreeLibrary(module);
  EXPECT_NE(manifest.find("true</longPathAware>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find("asInvoker"), std::string::npos) << manifest;
}

// A program folder deeper than 260 characters: the run completes there with the files it makes
// anywhere else. The test reaches the folder by its \\?\ name; sorubex.exe is given the plain one.
TEST(LongPaths, ARunInAFolderPastTwoHundredSixtyCharactersCompletes) {
  ScratchFolder dir, plain, logs;
  fs::path deep = fs::absolute(dir.path()).make_preferred();
  for (int i = 0; deep.wstring().size() <= 300; ++i) {
    deep /= std::wstring(50, static_cast<wchar_t>(L'a' + i));
  }
  const auto extended = [](const fs::path& p) { return fs::path(L"\\\\?\\" + p.wstring()); };
  fs::create_directories(extended(deep));
  const FaultMode& mydic = *std::find_if(FaultModes().begin(), FaultModes().end(),
                                         [](const FaultMode& m) { return m.name == "mydic"; });
  const std::string input = mydic.input(3, 0);
  WriteBytes(extended(deep / L"MY_DICs.csv"), input);
  WriteBytes(plain / "MY_DICs.csv", input);
  const Result r = RunSorubex({L"mydic", L"-C", deep.wstring()}, dir.path(), logs.path());
  EXPECT_EQ(r.status, 0u) << r.out << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  ASSERT_EQ(RunSorubex({L"mydic", L"-C", plain.path().wstring()}, plain.path(), logs.path()).status,
            0u);
  EXPECT_TRUE(ReadBytes(extended(deep / L"MY_DICs.htm")) == ReadBytes(plain / "MY_DICs.htm"));
  EXPECT_FALSE(fs::exists(extended(deep / L"MY_DICs.htm.sorubex-new")));
}

}  // namespace
}  // namespace sorubex::testing
