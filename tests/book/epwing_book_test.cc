// The EPWING run's own failures: a full disk while HONMON is written or while its index table
// is put over its first page is a failure naming the file, every file is closed, and the book
// of the last run stays. (The books themselves are read back through the EB library in
// eb_book_test.cc.)
#include "book/epwing_book.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"

namespace sorubex {
namespace {

TEST(EpwingBookRun, AFullDiskIsAFailureNamingTheFileAndLeavesTheLastBook) {
  // The fixture's HONMON is written in one go at the end, then its first page again.
  const std::pair<const char*, int> writes[] = {
      {"DIC/DATA/HONMON", 1}, {"DIC/DATA/HONMON", 2}, {"CATALOGS", 1}};
  for (const auto& [full, nth] : writes) {
    SCOPED_TRACE(::testing::Message() << full << " " << nth);
    // The folders are made on the disk (book_folder.h), the files in memory.
    testing::ScratchFolder dir;
    MemoryFileSystem files;
    const std::filesystem::path written = dir.path() / "EPWING.new";
    files.AddFolder(written / "DIC" / "DATA");
    files.AddFolder(written / "DIC" / "GAIJI");
    files.AddFile(dir.path() / "dic.htm", testing::FixtureBytes("book/fixture.htm"));
    files.FailWrite(written / std::filesystem::path(full), nth);
    std::filesystem::create_directory(dir / "EPWING");
    testing::WriteBytes(dir / "EPWING/CATALOGS", "last month");

    RecordingFrame frame;
    EXPECT_EQ(WriteEpwingBook(frame, files, {dir.path() / "dic.htm"}, dir.path()),
              RunOutcome::kFailed);
    ASSERT_EQ(frame.failures.size(), 1u);
    EXPECT_NE(frame.failures[0].find(std::filesystem::path(full).filename().string()),
              std::string::npos)
        << frame.failures[0];
    EXPECT_EQ(files.open_files(), 0);
    EXPECT_EQ(testing::ReadBytes(dir / "EPWING/CATALOGS"), "last month");
    EXPECT_FALSE(std::filesystem::exists(written));
  }
}

}  // namespace
}  // namespace sorubex
