/*
 * Checks the dictzip compressor by building whole files in a scratch folder and unpacking them in
 * several ways. Sample text goes through the compressor in pieces, and header, chunks and trailer
 * are joined to one file. That file is then read chunk by chunk through its table, as one gzip
 * stream, and by the dictzip and gzip programs. The expected text is the same each time.
 */
#include "book/stardict_dictzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "book/stardict_files.h"
#include "test_support.h"

namespace sorubex {
namespace {

using testing::Disk;
using testing::ReadBytes;
using testing::ScratchFolder;

constexpr std::size_t kChunk = DictzipCompressor::kChunkLength;

// Text that compresses, but not to nothing: words drawn at random.
std::string SampleText(std::size_t size) {
  const std::string words[] = {"錠", "カプセル", "<p>", "頭痛", "発熱", "1日3回", "mg", "\n"};
  // The fixed seed gives the same text on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string text;
  while (text.size() < size) text += words[random() % std::size(words)];
  // The cut may fall inside a UTF-8 character; the tests compare bytes only, so this does not
  // matter.
  text.resize(size);
  return text;
}

// The chunks go to a file of their own because the header holds the table of their sizes, known
// only once all are compressed. Header and trailer are therefore asked for after Finish, and the
// chunk file is closed before it is read back.
std::string Compress(const ScratchFolder& dir, const std::string& text, std::size_t piece) {
  IoError error{};
  std::unique_ptr<ByteFile> chunks = CreateByteFile(Disk(), dir / "chunks", error);
  EXPECT_NE(chunks, nullptr);
  DictzipCompressor compressor(*chunks, dir / "text.dict.dz");
  for (std::size_t at = 0; at < text.size(); at += piece) {
    EXPECT_TRUE(compressor.Write(std::string_view(text).substr(at, piece), error));
  }
  EXPECT_TRUE(compressor.Finish(error));
  EXPECT_TRUE(chunks->Close(error));
  EXPECT_EQ(compressor.text_size(), text.size());
  return compressor.Header() + ReadBytes(dir / "chunks") + compressor.Trailer();
}

// Gzip stores its numbers low byte first: the bytes 34 12 (hex) give 0x1234.
unsigned Little16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// What a random-access reader does: each chunk of the table unpacked on its own.
std::string UnpackChunkByChunk(const std::string& file) {
  // The gzip signature, method 8 (deflate) and flag 4: an extra field is present, but no file name
  // or comment.
  EXPECT_EQ(file.substr(0, 4), std::string("\x1f\x8b\x08\x04", 4));
  const unsigned extra_length = Little16(file, 10);
  EXPECT_EQ(file.substr(12, 2), "RA");
  // The subfield's length leaves out its own two-byte name and two-byte length.
  EXPECT_EQ(Little16(file, 14), extra_length - 4);
  EXPECT_EQ(Little16(file, 16), 1u);  // version
  EXPECT_EQ(Little16(file, 18), kChunk);
  const unsigned count = Little16(file, 20);
  // Ten bytes come before the sizes: name, length, version, chunk length and chunk count, two
  // each. Two chunks make 14.
  EXPECT_EQ(extra_length, 10 + 2 * count);
  // The chunks begin after the 10 fixed header bytes, the two bytes of the extra field's length
  // and the field itself.
  std::size_t at = 12 + extra_length;
  std::string text;
  for (unsigned i = 0; i < count; ++i) {
    const unsigned size = Little16(file, 22 + 2 * i);
    z_stream z{};
    // Negative window bits tell zlib to expect raw deflate data, since a chunk has no header of
    // its own.
    EXPECT_EQ(inflateInit2(&z, -MAX_WBITS), Z_OK);
    std::string chunk(kChunk, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data() + at));
    z.avail_in = size;
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    // A viewer inflates a chunk alone and takes the stream's end inside one for an error.
    EXPECT_EQ(inflate(&z, Z_SYNC_FLUSH), Z_OK) << "chunk " << i;
    EXPECT_EQ(z.avail_in, 0u) << "chunk " << i;
    chunk.resize(chunk.size() - z.avail_out);
    // Only the last chunk may be short; a reader finds a chunk by dividing the text offset by the
    // chunk length.
    if (i + 1 < count) {
      EXPECT_EQ(chunk.size(), kChunk) << "chunk " << i;
    }
    inflateEnd(&z);
    text += chunk;
    at += size;
  }
  // The stream's final empty block (two bytes of raw deflate), then the trailer.
  EXPECT_EQ(at + 2 + 8, file.size());
  return text;
}

TEST(Dictzip, ChunksUnpackOnTheirOwnAndTheWholeIsGzip) {
  // Empty, within one chunk, exactly two chunks (no empty third), and a part chunk after many.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1000}, 2 * kChunk, 5 * kChunk + 17}) {
    ScratchFolder dir;
    const std::string text = SampleText(size);
    // 4099 does not divide the chunk length, so some writes run across a chunk boundary.
    const std::string file = Compress(dir, text, 4099);
    // The count is rounded up: 5 chunks and 17 bytes give 6, and exactly 2 give 2. Empty text
    // still has one chunk, hence the max.
    EXPECT_EQ(Little16(file, 20), std::max<std::size_t>(1, (size + kChunk - 1) / kChunk)) << size;
    EXPECT_EQ(UnpackChunkByChunk(file), text) << size;
    EXPECT_EQ(testing::Gunzip(file), text) << size;
  }
}

TEST(Dictzip, PiecesOfAnySizeGiveTheSameFile) {
  ScratchFolder dir;
  const std::string text = SampleText(3 * kChunk + 5);
  const std::string whole = Compress(dir, text, text.size());
  // Single bytes fill a chunk slowly, and pieces of kChunk end exactly on its boundary; neither
  // may change the output.
  EXPECT_EQ(Compress(dir, text, 1), whole);
  EXPECT_EQ(Compress(dir, text, kChunk), whole);
}

TEST(Dictzip, TheDictzipToolAcceptsTheFile) {
  const std::string dictzip = testing::DictzipProgram();
  if (dictzip.empty()) GTEST_SKIP() << "no dictzip on this machine";
  ScratchFolder dir;
  const std::string text = SampleText(4 * kChunk + 999);
  testing::WriteBytes(dir / "text.dict.dz", Compress(dir, text, 10000));
  const std::string name = testing::ShellQuoted((dir / "text.dict.dz").string());
  EXPECT_EQ(testing::RunShell(dictzip + " -t " + name).status, 0);
  // dictzip lists the chunk table it read: the chunk count and length.
  const testing::ShellResult list = testing::RunShell(dictzip + " -l " + name + " 2>&1");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.output.find("dzip"), std::string::npos) << list.output;
  // Four full chunks and 999 bytes make 5 chunks, each 58315 bytes long except the last.
  EXPECT_NE(list.output.find(" 5 58315 "), std::string::npos) << list.output;
  const testing::ShellResult unpacked = testing::RunShell("gzip -d -c " + name);
  EXPECT_EQ(unpacked.status, 0);
  EXPECT_EQ(unpacked.output, text);
}

}  // namespace
}  // namespace sorubex
