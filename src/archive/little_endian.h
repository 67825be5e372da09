// Reading the little-endian fields of zip records from bytes already in memory. Every read is
// checked: past the end it yields 0 and marks the reader failed, so a record can be read field by
// field and its validity tested once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sorubex {

class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::string_view bytes) : bytes_(bytes) {}

  std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
  std::uint64_t U64() { return Unsigned(8); }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Unsigned(1)); }

  // The next `size` bytes; empty (and failed) when fewer are left.
  std::string_view Take(std::size_t size) {
    if (!Has(size)) return {};
    std::string_view taken = bytes_.substr(pos_, size);
    pos_ += size;
    return taken;
  }

  bool ok() const { return ok_; }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

 private:
  bool Has(std::size_t size) {
    if (ok_ && size <= bytes_.size() - pos_) return true;
    ok_ = false;
    return false;
  }
  std::uint64_t Unsigned(std::size_t size) {
    if (!Has(size)) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
      value = value << 8 | static_cast<unsigned char>(bytes_[pos_ + i]);
    }
    pos_ += size;
    return value;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace sorubex
