// The About box's system information button: where the registry says the system information
// tool is, and starting it. The registry and the shell are behind SystemTools: the Windows
// window gives the real ones, a system without them none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sorubex {

inline constexpr std::u16string_view kNoSysInfoMessage = u"現時点ではｼｽﾃﾑ情報を使用できません";

inline constexpr std::uint32_t kRegSz = 1;        // a string
inline constexpr std::uint32_t kRegExpandSz = 2;  // a string with %variables%, not expanded here
inline constexpr std::uint32_t kRegDword = 4;     // a 32-bit number
// The buffer a value is read into, in characters.
inline constexpr std::size_t kValueBufferChars = 1024;

// One registry value as the registry hands it over: its type and its bytes. A string's bytes are
// UTF-16, little endian, its terminating zero included when the value has one.
struct RegistryValue {
  std::uint32_t type = 0;
  std::string data;
};

// What StartSysInfo needs of the system; a fake in the tests, the Windows registry and shell in
// the Windows window. Texts are UTF-16, as the registry's and the shell's W functions take them.
class SystemTools {
 public:
  virtual ~SystemTools() = default;
  // Value `name` of key `key` under HKEY_LOCAL_MACHINE, the key opened for reading. Nothing when
  // the key cannot be opened or the value not read, also when it is longer than the buffer of
  // kValueBufferChars characters.
  virtual std::optional<RegistryValue> QueryMachineValue(std::u16string_view key,
                                                         std::u16string_view name) = 0;
  // An ordinary file: it exists and is neither a folder nor hidden nor a system file.
  virtual bool IsOrdinaryFile(const std::u16string& path) = 0;
  // Starts the program with a normal, activated window and does not wait for it.
  virtual bool StartProgram(const std::u16string& path) = 0;
};

// Reads value `sub_key_ref` of key `key_name` into `key_val`: true when read. On failure
// `key_val` is emptied; a value of a type other than a string or a number leaves it as it was.
bool GetKeyValue(SystemTools& tools, std::u16string_view key_name, std::u16string_view sub_key_ref,
                 std::u16string& key_val);

// Starts the system information tool found through the registry, or tells the user through
// `show_message` that it is not available. `tools` is null where there is no registry.
void StartSysInfo(SystemTools* tools, const std::function<void(std::u16string_view)>& show_message);

}  // namespace sorubex
