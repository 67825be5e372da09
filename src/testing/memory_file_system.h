// The file seam in memory, for tests: files and folders put there by the test, which answer as
// a disk would (a missing file, a folder in the way, two names of one file) and fail on request:
// a file that cannot be opened, the Nth write to a file, its flush to the disk, the Nth rename, a
// read that reaches byte N. It counts
// the files open, so a test can see that a run closed every one.
#pragma once

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "run/file_system.h"

namespace sorubex {

class MemoryFileSystem final : public FileSystem {
 public:
  // Relative names are taken from `current_folder`, which exists from the start.
  explicit MemoryFileSystem(std::filesystem::path current_folder = "/");

  // A file with these bytes, replacing one of that name; its folders are made as needed.
  void AddFile(const std::filesystem::path& file, std::string bytes);
  // A folder and the folders it is in.
  void AddFolder(const std::filesystem::path& folder);
  // A second name of an existing file (as a link gives): both names reach the same bytes.
  void AddLink(const std::filesystem::path& link, const std::filesystem::path& file);
  // The file's bytes; nothing when there is no such file.
  std::optional<std::string> Bytes(const std::filesystem::path& file) const;

  // Opening or creating the file of this name fails with the error number: ENOENT (missing),
  // EBUSY (in use by another program), EACCES (access denied).
  void FailOpen(const std::filesystem::path& file, int error_number);
  // The `nth` write (from 1) to the file of this name, and every one after it, fails with the
  // error number; ENOSPC is a full disk.
  void FailWrite(const std::filesystem::path& file, int nth, int error_number = ENOSPC);
  // A read of the file of this name gets the bytes before `byte` and then fails with the error
  // number, as every read after it does. Read at offsets, it is a bad spot: a read that takes in
  // `byte` gets the bytes before it and fails; what lies wholly before or after still reads.
  void FailReadAt(const std::filesystem::path& file, std::int64_t byte, int error_number = EIO);

  // The flush to the disk when the file of this name is closed after writing fails with the
  // error number.
  void FailFlush(const std::filesystem::path& file, int error_number = EIO);
  // The `nth` rename (from 1) fails with the error number. A file that cannot be opened for
  // EBUSY (another program holds it) cannot be renamed, nor replaced by a rename, either.
  void FailRename(int nth, int error_number = EIO);
  // Renames made so far, failed ones included.
  int renames() const { return renames_; }
  // The names of every file, each name of a linked file once.
  std::vector<std::filesystem::path> FileNames() const;

  // Files opened or created and not closed yet.
  int open_files() const { return *open_files_; }

  std::unique_ptr<InputFile> OpenForReading(const std::filesystem::path& file,
                                            IoError& error) override;
  std::unique_ptr<ByteSource> OpenForRandomAccess(const std::filesystem::path& file,
                                                  IoError& error) override;
  std::unique_ptr<OutputFile> CreateForWriting(const std::filesystem::path& file,
                                               IoError& error) override;
  std::optional<std::int64_t> Size(const std::filesystem::path& file, IoError& error) override;
  bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) override;
  bool Exists(const std::filesystem::path& file) override;
  bool IsFolder(const std::filesystem::path& file) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              IoError& error) override;
  bool Remove(const std::filesystem::path& file) override;

 private:
  struct WriteFault {
    int nth;
    int error_number;
  };
  struct ReadFault {
    std::int64_t byte;
    int error_number;
  };

  // The name every spelling of a path comes to: absolute, without "." and "..".
  std::filesystem::path Key(const std::filesystem::path& file) const;
  std::shared_ptr<std::string> Find(const std::filesystem::path& file) const;
  // The bytes of the file to open for reading and its read fault, or nothing with `error` set.
  std::shared_ptr<std::string> FindForReading(const std::filesystem::path& file, ReadFault& fault,
                                              IoError& error) const;
  // Why opening or creating the file of this key fails whatever it holds (a fault asked for, a
  // folder in its place); 0 when nothing stands in the way.
  int OpenFault(const std::filesystem::path& key) const;

  std::filesystem::path current_folder_;
  // A file is its bytes; its names share them.
  std::map<std::filesystem::path, std::shared_ptr<std::string>> files_;
  std::set<std::filesystem::path> folders_;
  std::map<std::filesystem::path, int> open_faults_;
  std::map<std::filesystem::path, WriteFault> write_faults_;
  std::map<std::filesystem::path, ReadFault> read_faults_;
  std::map<std::filesystem::path, int> flush_faults_;
  WriteFault rename_fault_{0, 0};
  int renames_ = 0;
  // Shared with the open files, which may outlive this object.
  std::shared_ptr<int> open_files_ = std::make_shared<int>(0);
};

}  // namespace sorubex
