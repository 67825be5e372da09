// An archive on disk read at offsets.
#include "run/file_byte_source.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>

#include "test_support.h"
#include "text/utf.h"

namespace sorubex {
namespace {

TEST(FileByteSource, ReadsAtOffsetsInAnyOrderAsTheBytesAre) {
  const std::filesystem::path file = testing::TestData("price/real/y_ALL20240521.zip");
  const std::string bytes = testing::ReadBytes(file);
  IoError error{};
  std::unique_ptr<ByteSource> source = OpenFileByteSource(file, error);
  ASSERT_TRUE(source) << ToUtf8(IoErrorMessage(error));
  ASSERT_EQ(source->Size(), bytes.size());
  // A fixed seed gives the same offsets and sizes on each run, so a failing pair printed below can
  // be reproduced.
  std::mt19937 random(15);
  std::string buffer(70000, '\0');
  for (int i = 0; i < 200; ++i) {
    // Forwards, backwards, in turn (no seek) and across the end.
    const std::uint64_t offset = i % 3 == 0 ? random() % (bytes.size() + 10) : i % 3 == 1 ? 0 : 100;
    const std::size_t size = random() % buffer.size();
    int error_number = 0;
    const std::size_t got = source->ReadAt(offset, buffer.data(), size, error_number);
    EXPECT_EQ(error_number, 0);
    // At or past the end nothing is expected, and that comparison comes first because the unsigned
    // difference would wrap. Nearer the end the read is short: 500 bytes asked for at 10 before
    // the end give 10, with no error.
    const std::size_t expected =
        offset >= bytes.size() ? 0 : std::min<std::size_t>(size, bytes.size() - offset);
    ASSERT_EQ(got, expected) << offset << " " << size;
    EXPECT_EQ(buffer.compare(0, got, bytes, offset, got), 0);
  }
}

TEST(FileByteSource, SaysWhyAFileCannotBeOpened) {
  testing::ScratchFolder dir;
  struct Case {
    std::filesystem::path file;
    int error_number;
  } cases[] = {{dir / "ない.zip", ENOENT}, {dir.path(), EISDIR}};
  // On POSIX systems a folder can be opened for reading and fails with EISDIR when read, so the
  // opener has to find this out itself and return null.
  for (const Case& c : cases) {
    IoError error{};
    EXPECT_EQ(OpenFileByteSource(c.file, error), nullptr);
    EXPECT_EQ(error.kind, IoError::Kind::kOpenRead);
    EXPECT_EQ(error.error_number, c.error_number);
    EXPECT_EQ(error.file, c.file);
  }
}

}  // namespace
}  // namespace sorubex
