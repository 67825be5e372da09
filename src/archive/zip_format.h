// The record signatures, sizes and flags of the zip format that the reader relies on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sorubex::zip {

inline constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::uint32_t kEndSignature = 0x06054b50;
inline constexpr std::size_t kEndSize = 22;
inline constexpr std::size_t kMaxCommentSize = 0xFFFF;
inline constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
inline constexpr std::size_t kZip64LocatorSize = 20;
inline constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
inline constexpr std::size_t kZip64EndSize = 56;
inline constexpr std::uint32_t kDataDescriptorSignature = 0x08074b50;

inline constexpr std::uint16_t kFlagEncrypted = 1 << 0;
inline constexpr std::uint16_t kFlagDataDescriptor = 1 << 3;
inline constexpr std::uint16_t kFlagStrongEncryption = 1 << 6;
inline constexpr std::uint16_t kFlagUtf8 = 1 << 11;

inline constexpr std::uint16_t kMethodStored = 0;
inline constexpr std::uint16_t kMethodDeflated = 8;
inline constexpr std::uint16_t kMethodAes = 99;  // always encrypted

inline constexpr std::uint16_t kZip64ExtraId = 0x0001;
inline constexpr std::uint16_t kUnicodePathExtraId = 0x7075;

// A 32-bit field holding this (a 16-bit one 0xFFFF) has its value in the zip64 records.
inline constexpr std::uint32_t kZip64Marker32 = 0xFFFFFFFF;
inline constexpr std::uint16_t kZip64Marker16 = 0xFFFF;

}  // namespace sorubex::zip
