#include "book/stardict_dictzip.h"

#include <zlib.h>

#include <cerrno>
#include <limits>

namespace sorubex {

namespace {

constexpr unsigned char kFlagExtra = 0x04;
// zlib's fastest level: on a DI dictionary of 100 MB the best level takes four times as long
// (some 4 s of CPU in place of 1 s) for a file smaller by a sixth; the gzip header says which.
constexpr int kLevel = Z_BEST_SPEED;
constexpr unsigned char kFastestCompression = 4;
constexpr unsigned char kUnix = 3;  // the same on every platform, for the same bytes
// The extra field's length is 16 bits: its subfield header (4), version, chunk length and
// chunk count (6) and two bytes a chunk.
constexpr std::size_t kMaxChunks = (std::numeric_limits<std::uint16_t>::max() - 10) / 2;

}  // namespace

struct DictzipCompressor::Stream {
  Stream() {
    // Raw deflate (no zlib header): gzip supplies the frame.
    initialised = deflateInit2(&z, kLevel, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Stream() {
    if (initialised) deflateEnd(&z);
  }
  z_stream z{};
  bool initialised = false;
};

DictzipCompressor::DictzipCompressor(ByteFile& chunks, std::filesystem::path name)
    : chunks_(chunks), name_(std::move(name)), stream_(std::make_unique<Stream>()) {
  pending_.reserve(kChunkLength);
  crc_ = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
}

DictzipCompressor::~DictzipCompressor() = default;

bool DictzipCompressor::Write(std::string_view text, IoError& error) {
  text_size_ += text.size();
  crc_ = static_cast<std::uint32_t>(
      crc32_z(crc_, reinterpret_cast<const Bytef*>(text.data()), text.size()));
  while (!text.empty()) {
    // A full chunk waits for more text, so the last chunk is never an empty one.
    if (pending_.size() == kChunkLength && !CompressChunk(false, error)) return false;
    const std::size_t room = kChunkLength - pending_.size();
    const std::size_t taken = std::min(room, text.size());
    pending_.append(text.substr(0, taken));
    text.remove_prefix(taken);
  }
  return true;
}

bool DictzipCompressor::CompressChunk(bool last, IoError& error) {
  z_stream& z = stream_->z;
  // A full flush ends each chunk on a byte boundary with nothing it refers back to.
  compressed_.resize(deflateBound(&z, pending_.size()) + 16);
  z.next_in = reinterpret_cast<Bytef*>(pending_.data());
  z.avail_in = static_cast<uInt>(pending_.size());
  z.next_out = reinterpret_cast<Bytef*>(compressed_.data());
  z.avail_out = static_cast<uInt>(compressed_.size());
  bool done = deflate(&z, Z_FULL_FLUSH) == Z_OK && z.avail_in == 0;
  const std::size_t size = compressed_.size() - z.avail_out;
  // The stream's final empty block follows the last chunk outside the chunk table, as the
  // dictzip tool writes it: readers inflate one chunk at a time and take a stream's end inside
  // a chunk for an error.
  if (last) done = done && deflate(&z, Z_FINISH) == Z_STREAM_END;
  const std::size_t written = compressed_.size() - z.avail_out;
  if (!stream_->initialised || !done || size > std::numeric_limits<std::uint16_t>::max()) {
    error = IoError{.kind = IoError::Kind::kWrite, .file = name_, .error_number = ENOMEM};
    return false;
  }
  chunk_sizes_.push_back(static_cast<std::uint16_t>(size));
  pending_.clear();
  return chunks_.Write({compressed_.data(), written}, error);
}

bool DictzipCompressor::Finish(IoError& error) {
  if (!CompressChunk(true, error)) return false;
  if (chunk_sizes_.size() > kMaxChunks || text_size_ > std::numeric_limits<std::uint32_t>::max()) {
    error = IoError{.kind = IoError::Kind::kWrite, .file = name_, .error_number = EFBIG};
    return false;
  }
  return true;
}

std::string DictzipCompressor::Header() const {
  std::string header = {'\x1f', '\x8b', static_cast<char>(Z_DEFLATED),
                        static_cast<char>(kFlagExtra)};
  AppendLittleEndian32(0, header);  // no time: the same bytes from every run
  header.push_back(static_cast<char>(kFastestCompression));
  header.push_back(static_cast<char>(kUnix));
  const std::size_t subfield_length = 6 + 2 * chunk_sizes_.size();
  AppendLittleEndian16(static_cast<std::uint16_t>(4 + subfield_length), header);
  header += "RA";
  AppendLittleEndian16(static_cast<std::uint16_t>(subfield_length), header);
  AppendLittleEndian16(1, header);  // version
  AppendLittleEndian16(kChunkLength, header);
  AppendLittleEndian16(static_cast<std::uint16_t>(chunk_sizes_.size()), header);
  for (std::uint16_t size : chunk_sizes_) AppendLittleEndian16(size, header);
  return header;
}

std::string DictzipCompressor::Trailer() const {
  std::string trailer;
  AppendLittleEndian32(crc_, trailer);
  AppendLittleEndian32(static_cast<std::uint32_t>(text_size_), trailer);
  return trailer;
}

}  // namespace sorubex
