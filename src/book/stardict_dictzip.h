// Text compressed in dictzip form: a gzip file whose extra field lists the compressed size of
// each chunk of the text, every chunk compressed on its own, so that a reader unpacks only the
// chunks an article lies in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_bytes.h"

namespace sorubex {

class DictzipCompressor {
 public:
  // Bytes of text in one chunk, as the dictzip tool makes them.
  static constexpr std::size_t kChunkLength = 58315;

  // The compressed chunks go to `chunks` one after another. The gzip header comes before them
  // and is known only at the end (Header), so the caller writes them to a scratch file first.
  // `name` is the .dict.dz being made, for the messages.
  DictzipCompressor(ByteFile& chunks, std::filesystem::path name);
  ~DictzipCompressor();
  DictzipCompressor(const DictzipCompressor&) = delete;
  DictzipCompressor& operator=(const DictzipCompressor&) = delete;

  bool Write(std::string_view text, IoError& error);
  // Compresses the last chunk. False also when the text is more than the chunk table can list.
  bool Finish(IoError& error);

  // After Finish: the gzip header with its chunk table, and the trailer (CRC-32, size).
  std::string Header() const;
  std::string Trailer() const;
  // Bytes of text written so far.
  std::uint64_t text_size() const { return text_size_; }

 private:
  bool CompressChunk(bool last, IoError& error);

  struct Stream;
  ByteFile& chunks_;
  std::filesystem::path name_;
  std::unique_ptr<Stream> stream_;
  std::string pending_;  // the text of the chunk being filled
  std::string compressed_;
  std::vector<std::uint16_t> chunk_sizes_;
  std::uint32_t crc_ = 0;
  std::uint64_t text_size_ = 0;
};

}  // namespace sorubex
