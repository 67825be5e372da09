/*
 * Runs one set of typed tests against the disk and against a file system in memory, so that code
 * tested on the one can be expected to behave alike on the other. Files are set up and inspected
 * through a small wrapper around each, while the calls under test go through the shared FileSystem
 * interface, directly or by way of the line reader and writer. Failures are compared by kind,
 * errno value and path as well as by the missing result. The plain tests at the end cover what the
 * disk cannot be asked for: faults planted by path before the file is opened or read, and a count
 * of open files.
 */
#include "run/file_system.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "run/real_file_system.h"
#include "test_support.h"
#include "testing/memory_file_system.h"
#include "text/utf.h"

namespace sorubex {
namespace {

namespace fs = std::filesystem;

// What both file systems must answer alike: each test runs on the disk (in a scratch folder)
// and in memory, given the same files.
class Disk {
 public:
  fs::path Folder() const { return dir_.path(); }
  void AddFile(const fs::path& file, const std::string& bytes) { testing::WriteBytes(file, bytes); }
  void AddFolder(const fs::path& folder) { fs::create_directories(folder); }
  // The standard call takes the existing file first and the new name second, the reverse of this
  // method's parameters.
  void AddLink(const fs::path& link, const fs::path& file) { fs::create_hard_link(file, link); }
  std::string Bytes(const fs::path& file) { return testing::ReadBytes(file); }
  FileSystem& files() { return files_; }

 private:
  testing::ScratchFolder dir_;
  RealFileSystem files_;
};

// Has the same member names as Disk and no common base: the typed fixture binds to them at compile
// time, so a helper added to one must be added to the other before a shared test can use it.
class Memory {
 public:
  fs::path Folder() const { return "/program"; }
  void AddFile(const fs::path& file, const std::string& bytes) { files_.AddFile(file, bytes); }
  void AddFolder(const fs::path& folder) { files_.AddFolder(folder); }
  void AddLink(const fs::path& link, const fs::path& file) { files_.AddLink(link, file); }
  // A missing file gives a marker text instead of an empty one, so it cannot pass for a file
  // without bytes.
  std::string Bytes(const fs::path& file) { return files_.Bytes(file).value_or("<none>"); }
  FileSystem& files() { return files_; }

 private:
  MemoryFileSystem files_{"/program"};
};

// Holds one wrapper per test, so files left by one test are not seen by the next. The constructor
// creates the working folder, which in memory has to be added first; on disk, creating a folder
// that exists already does nothing.
template <typename Files>
class FileSystemTest : public ::testing::Test {
 protected:
  FileSystemTest() { files.AddFolder(files.Folder()); }
  fs::path At(const char* name) const { return files.Folder() / name; }
  Files files;
};

using Both = ::testing::Types<Disk, Memory>;
// Instantiates each typed test once per wrapper. The fixture is then a dependent base class, which
// is why the test bodies reach its members through this->.
TYPED_TEST_SUITE(FileSystemTest, Both);

// Puts a bar after each line, so an empty line still shows: two lines, the second empty, end in
// "||". A failure gives the message in angle brackets and drops the lines read so far.
std::string ReadAll(FileSystem& files, const fs::path& file) {
  IoError error{};
  std::unique_ptr<LineReader> reader = OpenLineReader(files, file, error);
  if (!reader) return "<" + ToUtf8(IoErrorMessage(error)) + ">";
  std::string lines;
  std::u16string line;
  while (!reader->AtEnd()) {
    if (!reader->ReadLine(line)) return "<" + ToUtf8(IoErrorMessage(reader->error())) + ">";
    lines += ToUtf8(line) + "|";
  }
  return lines;
}

TYPED_TEST(FileSystemTest, WrittenLinesReadBackAndSizeIsTheirBytes) {
  FileSystem& files = this->files.files();
  IoError error{};
  std::unique_ptr<LineWriter> writer = CreateLineWriter(files, this->At("out.csv"), error);
  ASSERT_TRUE(writer) << ToUtf8(IoErrorMessage(error));
  writer->WriteLine(u"アスピリン");
  writer->WriteLine(u"");
  ASSERT_TRUE(writer->Close());
  EXPECT_EQ(this->files.Bytes(this->At("out.csv")), testing::Cp932Lines({"アスピリン", ""}));
  EXPECT_EQ(ReadAll(files, this->At("out.csv")), "アスピリン||");
  // Five katakana at two bytes each in CP932 make 10, and the two line ends add 2 each: 14.
  EXPECT_EQ(files.Size(this->At("out.csv"), error), 14);
  EXPECT_EQ(FileSize(files, this->At("out.csv")), 14);
  EXPECT_TRUE(files.Exists(this->At("out.csv")));
  EXPECT_FALSE(files.IsFolder(this->At("out.csv")));
  EXPECT_TRUE(files.IsFolder(this->files.Folder()));
}

// An archive is read at offsets, in any order, and past its end.
TYPED_TEST(FileSystemTest, ReadAtOffsetsGivesTheFilesBytes) {
  FileSystem& files = this->files.files();
  const std::string bytes = "PK\x03\x04 and the rest of an archive";
  this->files.AddFile(this->At("y.zip"), bytes);
  IoError error{};
  std::unique_ptr<ByteSource> source = files.OpenForRandomAccess(this->At("y.zip"), error);
  ASSERT_TRUE(source) << ToUtf8(IoErrorMessage(error));
  EXPECT_EQ(source->Size(), bytes.size());
  // The text is 31 bytes long. Six bytes from offset 30 give just "e", ten from two before the end
  // give "ve", and a start 5 past the end gives nothing. The second read goes back to 0, so the
  // source cannot rely on rising offsets.
  const struct {
    std::uint64_t offset;
    std::size_t size;
  } reads[] = {{30, 6}, {0, 4}, {4, 4}, {bytes.size() - 2, 10}, {bytes.size() + 5, 3}};
  for (const auto& r : reads) {
    std::string got(r.size, '\0');
    int error_number = 0;
    // Cuts the buffer to the count returned. A short count at the end of the file is no error, so
    // error_number has to stay 0.
    got.resize(source->ReadAt(r.offset, got.data(), r.size, error_number));
    EXPECT_EQ(error_number, 0);
    // The offset is tested first because substr throws when it starts beyond the end.
    EXPECT_EQ(got, r.offset < bytes.size() ? bytes.substr(r.offset, r.size) : "") << r.offset;
  }
}

// The new content is shorter than the old on purpose: written over it without emptying, the 5
// bytes of "new\r\n" would leave "ytes\r\n" behind.
TYPED_TEST(FileSystemTest, CreatingEmptiesAFileOfThatName) {
  FileSystem& files = this->files.files();
  this->files.AddFile(this->At("out.htm"), "old bytes\r\n");
  IoError error{};
  std::unique_ptr<LineWriter> writer = CreateLineWriter(files, this->At("out.htm"), error);
  ASSERT_TRUE(writer);
  writer->WriteLine(u"new");
  ASSERT_TRUE(writer->Close());
  EXPECT_EQ(this->files.Bytes(this->At("out.htm")), "new\r\n");
}

TYPED_TEST(FileSystemTest, MissingFilesAndFoldersInTheWayAreNamedWithTheirCause) {
  FileSystem& files = this->files.files();
  this->files.AddFolder(this->At("folder"));
  const fs::path missing = this->At("none.csv");
  enum class Open { kLines, kAtOffsets, kWriting };
  // The folder rows expect the failure at the opening itself, with kOpenRead or kCreate, and not
  // at a later read or write.
  const struct {
    const char* what;
    Open open;
    fs::path file;
    IoError::Kind kind;
    int error_number;
  } cases[] = {
      {"a missing file", Open::kLines, missing, IoError::Kind::kOpenRead, ENOENT},
      {"a missing file read at offsets", Open::kAtOffsets, this->At("none.zip"),
       IoError::Kind::kOpenRead, ENOENT},
      {"a folder read", Open::kLines, this->At("folder"), IoError::Kind::kOpenRead, EISDIR},
      {"a folder read at offsets", Open::kAtOffsets, this->At("folder"), IoError::Kind::kOpenRead,
       EISDIR},
      {"a folder written", Open::kWriting, this->At("folder"), IoError::Kind::kCreate, EISDIR},
      {"a missing folder", Open::kWriting, this->At("no") / "out.htm", IoError::Kind::kCreate,
       ENOENT},
  };
  for (const auto& c : cases) {
    // A fresh error for each case, so that values left by the case before cannot satisfy the
    // checks below.
    IoError error{};
    switch (c.open) {
      case Open::kLines:
        EXPECT_FALSE(OpenLineReader(files, c.file, error)) << c.what;
        break;
      case Open::kAtOffsets:
        EXPECT_FALSE(files.OpenForRandomAccess(c.file, error)) << c.what;
        break;
      case Open::kWriting:
        EXPECT_FALSE(CreateLineWriter(files, c.file, error)) << c.what;
        break;
    }
    EXPECT_EQ(error.kind, c.kind) << c.what;
    EXPECT_EQ(error.error_number, c.error_number) << c.what;
    EXPECT_EQ(error.file, c.file) << c.what;
  }
  IoError error{};
  EXPECT_FALSE(files.Size(missing, error));
  EXPECT_EQ(error.error_number, ENOENT);
  // FileSize turns the failure into 0, where Size gives no value and names the cause.
  EXPECT_EQ(FileSize(files, missing), 0);
  EXPECT_FALSE(files.Exists(missing));
  EXPECT_FALSE(files.IsFolder(missing));
}

TYPED_TEST(FileSystemTest, SameFileByAnyNameAndNotByAnother) {
  FileSystem& files = this->files.files();
  this->files.AddFile(this->At("in.csv"), "a\r\n");
  this->files.AddFile(this->At("other.csv"), "a\r\n");
  this->files.AddLink(this->At("link.csv"), this->At("in.csv"));
  const fs::path folder = this->files.Folder();
  // The folder must exist for the name through "x/.." below: the disk resolves each part of a
  // path, and a missing one would make the lookup fail.
  this->files.AddFolder(this->At("x"));
  const fs::path in = this->At("in.csv");
  EXPECT_TRUE(files.IsSameFile(in, in));
  EXPECT_TRUE(files.IsSameFile(in, folder / "." / "in.csv"));
  EXPECT_TRUE(files.IsSameFile(in, folder / "x" / ".." / "in.csv"));
  EXPECT_TRUE(files.IsSameFile(in, this->At("link.csv")));
  EXPECT_FALSE(files.IsSameFile(in, this->At("other.csv")));  // the same bytes, another file
  EXPECT_FALSE(files.IsSameFile(in, this->At("none.csv")));
  // A missing file is not even the same as itself, so equal paths alone must not decide the
  // answer.
  EXPECT_FALSE(files.IsSameFile(this->At("none.csv"), this->At("none.csv")));
}

// What only the file system in memory does: fail on request, and count the open files.
TEST(MemoryFileSystem, FilesThatCannotBeOpened) {
  MemoryFileSystem files;
  files.AddFile("/in.csv", "a\r\n");
  for (int cause : {ENOENT, EBUSY, EACCES}) {
    // Setting a fault again for the same path replaces its cause. The second path has no file yet:
    // the fault belongs to the name.
    files.FailOpen("/in.csv", cause);
    files.FailOpen("/out.htm", cause);
    IoError error{};
    EXPECT_FALSE(OpenLineReader(files, "/in.csv", error)) << cause;
    EXPECT_EQ(error.kind, IoError::Kind::kOpenRead);
    EXPECT_EQ(error.error_number, cause);
    EXPECT_FALSE(CreateLineWriter(files, "/out.htm", error)) << cause;
    EXPECT_EQ(error.kind, IoError::Kind::kCreate);
    EXPECT_EQ(error.error_number, cause);
  }
  // The refused openings left the input's bytes as they were and created no output.
  EXPECT_EQ(files.Bytes("/in.csv"), "a\r\n");
  EXPECT_FALSE(files.Bytes("/out.htm"));
}

TEST(MemoryFileSystem, FilesThatCannotBeOpenedAtOffsets) {
  MemoryFileSystem files;
  files.AddFile("/y.zip", "PK");
  for (int cause : {ENOENT, EBUSY, EACCES}) {
    files.FailOpen("/y.zip", cause);
    IoError error{};
    EXPECT_FALSE(files.OpenForRandomAccess("/y.zip", error)) << cause;
    EXPECT_EQ(error.kind, IoError::Kind::kOpenRead);
    EXPECT_EQ(error.error_number, cause);
    EXPECT_EQ(error.file, "/y.zip");
  }
}

TEST(MemoryFileSystem, TheNthWriteFailsAndEveryOneAfterIt) {
  MemoryFileSystem files;
  // Writes are counted from 1 and the fault is set before the file exists, so the first two
  // succeed and the third fails.
  files.FailWrite("/out.htm", 3);
  IoError error{};
  std::unique_ptr<OutputFile> out = files.CreateForWriting("/out.htm", error);
  ASSERT_TRUE(out);
  int error_number = 0;
  EXPECT_EQ(out->Write("ab", 2, error_number), 2u);
  EXPECT_EQ(out->Write("cd", 2, error_number), 2u);
  EXPECT_EQ(error_number, 0);
  EXPECT_EQ(out->Write("ef", 2, error_number), 0u);
  EXPECT_EQ(error_number, ENOSPC);
  // Cleared so that the fourth write has to report the cause itself.
  error_number = 0;
  EXPECT_EQ(out->Write("gh", 2, error_number), 0u);
  EXPECT_EQ(error_number, ENOSPC);
  // The bytes can be read while the output is still open, and the failed writes added nothing.
  EXPECT_EQ(files.Bytes("/out.htm"), "abcd");
}

TEST(MemoryFileSystem, AReadReachingTheFaultFails) {
  MemoryFileSystem files;
  files.AddFile("/in.csv", "one\r\ntwo\r\n");
  files.FailReadAt("/in.csv", 6);
  IoError error{};
  std::unique_ptr<LineReader> reader = OpenLineReader(files, "/in.csv", error);
  ASSERT_TRUE(reader);
  std::u16string line;
  ASSERT_TRUE(reader->ReadLine(line));
  EXPECT_EQ(line, u"one");
  EXPECT_FALSE(reader->AtEnd());
  EXPECT_FALSE(reader->ReadLine(line));
  EXPECT_EQ(reader->error().kind, IoError::Kind::kRead);
  EXPECT_EQ(reader->error().line, 2);
  EXPECT_EQ(reader->error().error_number, EIO);
}

// Read at offsets the fault is a bad spot: a read that takes it in gets the bytes before it and
// fails; what lies wholly before or after it reads.
TEST(MemoryFileSystem, AReadAtOffsetsReachingTheFaultFails) {
  MemoryFileSystem files;
  files.AddFile("/y.zip", "0123456789");
  files.FailReadAt("/y.zip", 6, EACCES);
  IoError error{};
  std::unique_ptr<ByteSource> source = files.OpenForRandomAccess("/y.zip", error);
  ASSERT_TRUE(source);
  // With the fault at byte 6, a read of 0 to 5 stops just short of it, 4 to 7 takes it in and
  // keeps "45", and 7 to 9 starts behind it. The last row shows that a failed read does not spoil
  // later ones.
  const struct {
    std::uint64_t offset;
    std::size_t size;
    const char* got;
    int error_number;
  } reads[] = {{0, 6, "012345", 0},
               {4, 4, "45", EACCES},
               {6, 2, "", EACCES},
               {7, 3, "789", 0},
               {1, 2, "12", 0}};
  for (const auto& r : reads) {
    std::string got(r.size, '\0');
    int error_number = 0;
    got.resize(source->ReadAt(r.offset, got.data(), r.size, error_number));
    EXPECT_EQ(got, r.got) << r.offset;
    EXPECT_EQ(error_number, r.error_number) << r.offset;
  }
}

TEST(MemoryFileSystem, CountsTheOpenFilesAndRelativeNamesAreFromTheCurrentFolder) {
  MemoryFileSystem files("/work");
  files.AddFile("in.csv", "a\r\n");
  EXPECT_EQ(files.Bytes("/work/in.csv"), "a\r\n");
  EXPECT_TRUE(files.IsSameFile("in.csv", "/work/in.csv"));
  IoError error{};
  std::unique_ptr<LineReader> reader = OpenLineReader(files, "in.csv", error);
  std::unique_ptr<LineWriter> writer = CreateLineWriter(files, "out.htm", error);
  ASSERT_TRUE(reader && writer);
  EXPECT_EQ(files.open_files(), 2);
  writer->Close();
  EXPECT_EQ(files.open_files(), 1);
  std::unique_ptr<ByteSource> archive = files.OpenForRandomAccess("in.csv", error);
  ASSERT_TRUE(archive);
  // The archive and the reader have the same file open, and each opening counts.
  EXPECT_EQ(files.open_files(), 2);
  archive.reset();
  reader.reset();
  // This writer was closed above, so dropping it must not lower the count a second time.
  writer.reset();
  EXPECT_EQ(files.open_files(), 0);
  // A writer dropped without Close closes its file too.
  CreateLineWriter(files, "out.htm", error).reset();
  EXPECT_EQ(files.open_files(), 0);
}

}  // namespace
}  // namespace sorubex
