/*
 * Looks up values in the extra area of a zip header, a run of id, size and data records.
 * FindExtraField walks the records, and the other functions ask it for the one id they need and
 * decode what it returns. The views returned point into the `extra` passed in, so they last only
 * as long as those bytes do.
 */
#include "archive/zip_extra.h"

#include <zlib.h>

#include "archive/little_endian.h"
#include "archive/zip_format.h"

namespace sorubex::zip {

std::optional<std::string_view> FindExtraField(std::string_view extra, std::uint16_t id) {
  LittleEndianReader r(extra);
  while (r.remaining() >= 4) {
    const std::uint16_t field_id = r.U16();
    const std::uint16_t field_size = r.U16();
    const std::string_view data = r.Take(field_size);
    if (!r.ok()) break;
    if (field_id == id) return data;
  }
  return std::nullopt;
}

bool ApplyZip64Extra(std::string_view extra, Zip64Values& values) {
  const bool size = values.size == kZip64Marker32;
  const bool packed = values.packed_size == kZip64Marker32;
  const bool offset = values.local_header_offset == kZip64Marker32;
  const bool disk = values.disk == kZip64Marker16;
  // Without a marker the header's own values stand and no field is needed; past this line a
  // missing field is a failure.
  if (!size && !packed && !offset && !disk) return true;
  const std::optional<std::string_view> field = FindExtraField(extra, kZip64ExtraId);
  if (!field) return false;
  LittleEndianReader r(*field);
  // The reads must keep this order, since an unmarked value takes no room in the field. With only
  // size and offset marked, bytes 0 to 7 are the size and 8 to 15 the offset.
  if (size) values.size = r.U64();
  if (packed) values.packed_size = r.U64();
  if (offset) values.local_header_offset = r.U64();
  if (disk) values.disk = r.U32();
  // One test covers all the reads above. On false, `values` may already be partly overwritten.
  return r.ok();
}

bool ApplyLocalZip64Extra(std::string_view extra, std::uint64_t& size, std::uint64_t& packed_size) {
  if (size != kZip64Marker32 && packed_size != kZip64Marker32) return true;
  const std::optional<std::string_view> field = FindExtraField(extra, kZip64ExtraId);
  if (!field) return false;
  LittleEndianReader r(*field);
  size = r.U64();
  packed_size = r.U64();
  return r.ok();
}

std::optional<std::string_view> UnicodePathName(std::string_view extra, std::string_view raw_name) {
  const std::optional<std::string_view> field = FindExtraField(extra, kUnicodePathExtraId);
  if (!field) return std::nullopt;
  LittleEndianReader r(*field);
  const std::uint8_t version = r.U8();
  const std::uint32_t crc = r.U32();
  if (!r.ok() || version != 1) return std::nullopt;
  const auto* name = reinterpret_cast<const Bytef*>(raw_name.data());
  // The CRC runs over the undecoded name bytes of the header, so `raw_name` must be passed before
  // any code page conversion.
  if (crc != crc32_z(crc32_z(0, nullptr, 0), name, raw_name.size())) return std::nullopt;
  return r.Take(r.remaining());
}

}  // namespace sorubex::zip
