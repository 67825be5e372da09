#include "app/form/sys_info.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace sorubex {
namespace {

constexpr char kMsInfoKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr char kMsInfoValue[] = "PATH";
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr char kLocationValue[] = "MSINFO";
constexpr char kMsInfoProgram[] = "\\MSINFO32.EXE";

// A value the lookup cannot use: it ends the whole search, not only the one lookup.
class UnusableValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A 32-bit number's bytes, last to first, each in hex without leading zeros, read back as the
// signed 32-bit number they spell.
std::string NumberText(std::string_view bytes) {
  std::string digits;
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned char>(*it));
    digits += hex;
  }
  if (digits.empty()) return "&h";
  if (digits.size() > 8) throw UnusableValue("number out of range");
  std::uint32_t number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
  return std::to_string(static_cast<std::int32_t>(number));
}

bool TryStartSysInfo(SystemTools& tools) {
  std::string value;
  if (GetKeyValue(tools, kMsInfoKey, kMsInfoValue, value)) return tools.StartProgram(value);
  if (GetKeyValue(tools, kLocationKey, kLocationValue, value)) {
    const std::string program = value + kMsInfoProgram;
    if (tools.IsOrdinaryFile(program)) return tools.StartProgram(program);
  }
  return false;
}

}  // namespace

bool GetKeyValue(SystemTools& tools, std::string_view key_name, std::string_view sub_key_ref,
                 std::string& key_val) {
  std::optional<RegistryValue> value = tools.QueryMachineValue(key_name, sub_key_ref);
  if (!value) {
    key_val.clear();
    return false;
  }
  // The buffer is all zeros before the query, so a value shorter than the buffer always ends in
  // one; a value that fills it without one has no end.
  std::string text = std::move(value->data);
  const std::size_t end = text.find('\0');
  if (end != std::string::npos) {
    text.resize(end);
  } else if (text.size() >= kValueBufferSize) {
    throw UnusableValue("value fills the buffer");
  }
  if (value->type == kRegSz) key_val = text;
  if (value->type == kRegDword) key_val = NumberText(text);
  return true;
}

void StartSysInfo(SystemTools* tools,
                  const std::function<void(std::u16string_view)>& show_message) {
  bool started = false;
  if (tools != nullptr) {
    try {
      started = TryStartSysInfo(*tools);
    } catch (const std::exception&) {
      started = false;
    }
  }
  if (!started) show_message(kNoSysInfoMessage);
}

}  // namespace sorubex
