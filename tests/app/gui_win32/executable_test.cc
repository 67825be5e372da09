// sorubex-gui.exe as it is shipped: one file that needs no DLL beside it, with the icon, the
// version and the manifest that gives it visual styles, dpi awareness and no elevation.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "text/utf.h"

namespace sorubex {
namespace {

// The path comes from the build as a macro, so the tests look at the file on disk and do not run
// it.
const std::filesystem::path kExecutable = SORUBEX_GUI_EXE;

struct ModuleDeleter {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};

// Loaded as data, the file is mapped for its resources only: none of its code runs and its imports
// are not resolved. The deleter releases the mapping when the pointer goes.
std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter> LoadAsData() {
  return std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter>(LoadLibraryExW(
      kExecutable.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// Copies the bytes out, so the result does not depend on the module staying loaded. A missing
// resource gives an empty string, which the callers' checks then report.
std::string Resource(HMODULE module, LPCWSTR type, int id) {
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (found == nullptr) return {};
  const HGLOBAL loaded = LoadResource(module, found);
  const char* data = static_cast<const char*>(LockResource(loaded));
  return std::string(data, SizeofResource(module, found));
}

std::string VersionString(const std::vector<char>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  // The eight hex digits name the language and code page of the string block and must match those
  // in the resource, or no string is found.
  const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
    return {};
  }
  // The length counts the closing zero, so "1.4.1" is reported as 6 and 5 characters are kept. The
  // test for 0 keeps the subtraction from wrapping around.
  return ToUtf8(
      std::u16string(reinterpret_cast<const char16_t*>(value), length > 0 ? length - 1 : 0));
}

// The DLLs named by the executable's import directory, in upper case.
std::set<std::string> ImportedDlls() {
  // Binary mode matters: in text mode Windows would alter line ends, and the offsets below would
  // no longer fit.
  std::ifstream in(kExecutable, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = [&](std::size_t offset) { return image.data() + offset; };
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0));
  // The old DOS header at the start says where the real one is. The 64-bit layout is assumed, in
  // which the directory lies at another offset than in a 32-bit file.
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(at(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  const auto* sections = IMAGE_FIRST_SECTION(nt);
  // A virtual address to its place in the file.
  const auto file_offset = [&](DWORD rva) -> std::size_t {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = sections[i];
      // Sections lie at other distances in memory than in the file. With a section at address
      // 0x3000 stored at 0x1800, address 0x3010 is found at 0x1810.
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.Misc.VirtualSize) {
        return rva - s.VirtualAddress + s.PointerToRawData;
      }
    }
    return 0;
  };
  std::set<std::string> dlls;
  // The table has no count; it ends with an entry whose fields are zero.
  for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
           at(file_offset(imports.VirtualAddress)));
       entry->Name != 0; ++entry) {
    // The entry holds the address of the name, not the name, so it needs the same conversion. The
    // text ends at its zero.
    std::string name = at(file_offset(entry->Name));
    // Windows ignores case in DLL names and linkers spell them differently. The character is taken
    // as unsigned because toupper is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    dlls.insert(name);
  }
  return dlls;
}

TEST(Executable, NeedsOnlyTheSystemsOwnDlls) {
  const std::set<std::string> system = {"ADVAPI32.DLL", "COMCTL32.DLL", "COMDLG32.DLL",
                                        "OLE32.DLL",    "GDI32.DLL",    "KERNEL32.DLL",
                                        "MSVCRT.DLL",   "SHELL32.DLL",  "USER32.DLL"};
  const std::set<std::string> dlls = ImportedDlls();
  // Without this check an import table read wrongly as empty would let the loop below pass without
  // testing anything.
  EXPECT_FALSE(dlls.empty());
  for (const std::string& dll : dlls)
    EXPECT_TRUE(system.count(dll)) << dll << " is not Windows's own";
}

TEST(Executable, CarriesItsIconVersionAndManifest) {
  const auto module = LoadAsData();
  ASSERT_NE(module, nullptr) << kExecutable;
  EXPECT_FALSE(Resource(module.get(), RT_GROUP_ICON, 1).empty());
  const std::string manifest = Resource(module.get(), RT_MANIFEST, 1);
  // The manifest is searched as plain text, so each entry has to match its spelling there exactly.
  for (const char* wanted : {"Microsoft.Windows.Common-Controls", "PerMonitorV2", "true/pm",
                             "asInvoker", "version=\"6.0.0.0\""}) {
    EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted;
  }

  // The size is 0 if the file has no version information, which leaves the buffer empty and stops
  // the test at the next line.
  std::vector<char> info(GetFileVersionInfoSizeW(kExecutable.c_str(), nullptr));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(
      GetFileVersionInfoW(kExecutable.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  EXPECT_EQ(VersionString(info, L"ProductName"), "SORUBEX");
  EXPECT_EQ(VersionString(info, L"FileVersion"), "1.4.1");
  EXPECT_EQ(VersionString(info, L"ProductVersion"), "1.4.1");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first, so this is 1.4, or 0x00010004. With the lower half, 1.0,
  // the number reads 1.4.1.0.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(4, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 1));
}

}  // namespace
}  // namespace sorubex
