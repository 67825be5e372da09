#include "app/form/sys_info.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace sorubex {
namespace {

constexpr std::u16string_view kMsInfoKey = u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::u16string_view kMsInfoValue = u"PATH";
constexpr std::u16string_view kLocationKey = u"SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr std::u16string_view kLocationValue = u"MSINFO";
constexpr std::u16string_view kMsInfoProgram = u"\\MSINFO32.EXE";

// A value the lookup cannot use: it ends the whole search, not only the one lookup.
class UnusableValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A 32-bit number's bytes up to the first zero, last to first, each in hex without leading
// zeros, read back as the signed 32-bit number they spell: what the registry's A functions, which
// hand a number over as it is stored, make of it in a text buffer.
std::u16string NumberText(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  std::string digits;
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned char>(*it));
    digits += hex;
  }
  if (digits.empty()) return u"&h";
  if (digits.size() > 8) throw UnusableValue("number out of range");
  std::uint32_t number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
  const std::string text = std::to_string(static_cast<std::int32_t>(number));
  return std::u16string(text.begin(), text.end());
}

std::u16string Utf16Units(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return units;
}

bool TryStartSysInfo(SystemTools& tools) {
  std::u16string value;
  if (GetKeyValue(tools, kMsInfoKey, kMsInfoValue, value)) return tools.StartProgram(value);
  if (GetKeyValue(tools, kLocationKey, kLocationValue, value)) {
    const std::u16string program = value + std::u16string(kMsInfoProgram);
    if (tools.IsOrdinaryFile(program)) return tools.StartProgram(program);
  }
  return false;
}

}  // namespace

bool GetKeyValue(SystemTools& tools, std::u16string_view key_name, std::u16string_view sub_key_ref,
                 std::u16string& key_val) {
  std::optional<RegistryValue> value = tools.QueryMachineValue(key_name, sub_key_ref);
  if (!value) {
    key_val.clear();
    return false;
  }
  if (value->type == kRegDword) {
    key_val = NumberText(value->data);
    return true;
  }
  // The buffer is all zeros before the query, so a value shorter than the buffer always ends in
  // one; a value that fills it without one has no end.
  std::u16string text = Utf16Units(value->data);
  const std::size_t end = text.find(u'\0');
  if (end != std::u16string::npos) {
    text.resize(end);
  } else if (text.size() >= kValueBufferChars) {
    throw UnusableValue("value fills the buffer");
  }
  if (value->type == kRegSz) key_val = text;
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
