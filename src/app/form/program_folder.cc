#include "app/form/program_folder.h"

#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

#include "text/io_error.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kUsage =
    u"使い方: sorubex-gui [フォルダー]  または  sorubex-gui -C フォルダー\n"
    u"フォルダーを指定すると、出力ファイルはそのフォルダーに作成されます（ないときは作成します）。"
    u"指定しないときはプログラムのあるフォルダーです。";

std::filesystem::path Expanded(std::u16string_view written, const std::filesystem::path& home) {
  const bool tilde = !written.empty() && written[0] == u'~' &&
                     (written.size() == 1 || written[1] == u'/' || written[1] == u'\\');
  if (!tilde || home.empty()) return std::filesystem::path(written);
  if (written.size() <= 2) return home;
  return home / std::filesystem::path(written.substr(2));
}

WindowArguments UsageError() { return {std::nullopt, std::u16string(kUsage)}; }

// Every output goes into the program folder: one that cannot be written (under Program Files, on
// a read-only share) makes every run fail, so the window says so before anything is chosen.
constexpr std::u16string_view kUnwritableProgramFolder =
    u"に書き込めません。出力ファイルはプログラムと同じフォルダーに作成されるため、プログラムは"
    u"自分で書き込めるフォルダー（ドキュメントやデスクトップの下など）に置いてから起動してください";
constexpr std::u16string_view kUnwritableNamedFolder =
    u"に書き込めません。出力ファイルはこのフォルダーに作成されるため、書き込めるフォルダーを指定"
    u"してください";

// Whether something can be made in `folder`: a folder of a name no one uses is made and taken
// away again. Making a folder never replaces anything that is there.
bool CanWriteIn(const std::filesystem::path& folder) {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::filesystem::path probe = folder / (".sorubex-write-test-" + std::to_string(stamp));
  std::error_code ec;
  if (!std::filesystem::create_directory(probe, ec)) return false;
  std::filesystem::remove(probe, ec);
  return true;
}

std::u16string FolderMessage(const std::filesystem::path& folder, std::u16string_view what,
                             const std::error_code& ec) {
  const std::u16string cause = ec ? JoinText({u"（", FromUtf8(ec.message()), u"）"}) : u"";
  return JoinText({u"プログラムのフォルダー「", DisplayName(folder), u"」", what, cause, u"。"});
}

}  // namespace

WindowArguments ParseWindowArguments(const std::vector<std::u16string>& arguments,
                                     const std::filesystem::path& home) {
  std::optional<std::u16string> folder;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string_view argument = arguments[i];
    std::optional<std::u16string_view> named;
    if (argument == u"-C" || argument == u"--directory") {
      if (i + 1 == arguments.size()) return UsageError();
      named = arguments[++i];
    } else if (argument.starts_with(u"--directory=")) {
      named = argument.substr(std::u16string_view(u"--directory=").size());
    } else if (argument.starts_with(u"-C")) {
      named = argument.substr(2);
    } else if (argument.starts_with(u"-") && argument != u"-") {
      return UsageError();
    } else {
      named = argument;
    }
    if (folder || named->empty()) return UsageError();  // one folder, not empty
    folder = std::u16string(*named);
  }
  if (!folder) return {};
  return {Expanded(*folder, home), {}};
}

ProgramFolder EnterProgramFolder(const WindowArguments& arguments,
                                 const std::filesystem::path& executable_folder) {
  if (!arguments.error.empty()) return {{}, arguments.error};
  std::error_code ec;
  std::filesystem::path folder = executable_folder;
  if (arguments.folder) {
    folder = std::filesystem::absolute(*arguments.folder, ec).lexically_normal();
    if (ec) return {{}, FolderMessage(*arguments.folder, u"を使えません", ec)};
    // "dir/" normalises to "dir/": the folder, not an empty name inside it.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
      folder = folder.parent_path();
    if (!std::filesystem::exists(folder, ec)) {
      std::filesystem::create_directories(folder, ec);
      if (ec) return {{}, FolderMessage(folder, u"を作成できません", ec)};
    }
    if (!std::filesystem::is_directory(folder, ec))
      return {{}, FolderMessage(folder, u"はフォルダーではありません", {})};
  }
  if (!CanWriteIn(folder)) {
    return {{},
            FolderMessage(
                folder, arguments.folder ? kUnwritableNamedFolder : kUnwritableProgramFolder, {})};
  }
  std::filesystem::current_path(folder, ec);
  if (ec) return {{}, FolderMessage(folder, u"に移れません", ec)};
  return {folder, {}};
}

}  // namespace sorubex
