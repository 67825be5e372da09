// The EPWING run's own failures: a full disk while the text spills to its scratch file or while
// HONMON is put together is a failure naming the file, every file is closed, and the book of
// the last run stays. (The books themselves are read back through the EB library in
// eb_book_test.cc.)
#include "book/epwing_book.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "testing/memory_file_system.h"
#include "testing/recording_frame.h"

namespace sorubex {
namespace {

TEST(EpwingBookRun, AFullDiskIsAFailureNamingTheFileAndLeavesTheLastBook) {
  for (const char* full : {"HONMON.text", "DIC/DATA/HONMON"}) {
    SCOPED_TRACE(full);
    // The folders are made on the disk (book_folder.h), the files in memory.
    testing::ScratchFolder dir;
    MemoryFileSystem files;
    const std::filesystem::path written = dir.path() / "EPWING.new";
    files.AddFolder(written / "DIC" / "DATA");
    files.AddFile(dir.path() / "dic.htm", testing::FixtureBytes("book/fixture.htm"));
    files.FailWrite(written / std::filesystem::path(full), 1);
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
