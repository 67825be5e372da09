// The extra fields of zip headers that the reader uses: zip64 sizes and offsets, and the UTF-8
// name that some archivers add beside a name in another code page.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sorubex::zip {

// The data of the first extra field with this id; nothing when there is none. A field that runs
// past the end of the extra area ends the search: archivers pad that area, and what is cut off
// cannot be trusted.
std::optional<std::string_view> FindExtraField(std::string_view extra, std::uint16_t id);

// Values of the zip64 extra field. Each 32-bit field of a header that holds kZip64Marker32 (the
// disk number: kZip64Marker16) is replaced from the field, which holds the values in this order,
// only those that are marked. False when a marked value is missing.
struct Zip64Values {
  std::uint64_t size;
  std::uint64_t packed_size;
  std::uint64_t local_header_offset;
  std::uint32_t disk;
};
bool ApplyZip64Extra(std::string_view extra, Zip64Values& values);

// A local header's zip64 field holds both sizes whenever either is marked.
bool ApplyLocalZip64Extra(std::string_view extra, std::uint64_t& size, std::uint64_t& packed_size);

// The UTF-8 name of the Info-ZIP Unicode path field, if it is there and was made for `raw_name`
// (its CRC-32 matches), so that a name an archiver changed later is not taken for the real one.
std::optional<std::string_view> UnicodePathName(std::string_view extra, std::string_view raw_name);

}  // namespace sorubex::zip
