/*
 * Keeps a small disk in maps keyed by normalised absolute path, with each file's bytes behind a
 * shared pointer so that several names can reach them. Opening a file to read copies its bytes
 * into the handle, while a handle for writing shares them, so its writes show at once. Read, write
 * and flush faults are looked up when a file is opened and travel with the handle, so a test must
 * set them before that. Open and rename faults are consulted at the call itself. Each handle also
 * holds the shared count of open files, which drops when it is closed or destroyed.
 */
#include "testing/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "testing/memory_byte_source.h"

namespace sorubex {
namespace {

// Counts itself among the open files while it lives.
class OpenCount {
 public:
  explicit OpenCount(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
  ~OpenCount() { Release(); }
  OpenCount(const OpenCount&) = delete;
  OpenCount& operator=(const OpenCount&) = delete;
  // Dropping the pointer makes a second call do nothing, so a Close followed by the destructor is
  // counted once.
  void Release() {
    if (count_) --*count_;
    count_.reset();
  }

 private:
  std::shared_ptr<int> count_;
};

// Reads what the file held when it was opened.
class MemoryInputFile final : public InputFile {
 public:
  // A negative `fail_at` becomes 0, so the first read of at least one byte fails.
  MemoryInputFile(std::string bytes, std::int64_t fail_at, int error_number,
                  std::shared_ptr<int> open_files)
      : bytes_(std::move(bytes)),
        fail_at_(static_cast<std::size_t>(std::max<std::int64_t>(fail_at, 0))),
        error_number_(error_number),
        open_(std::move(open_files)) {}

  std::size_t Read(char* buffer, std::size_t size, int& error_number) override {
    // With a fault at byte 4 of a 10-byte file, `end` is 4: a read of 8 gets 4 bytes and the
    // error. A read of exactly 4 succeeds, and the next gets 0 bytes and the error.
    const std::size_t end = std::min(bytes_.size(), error_number_ != 0 ? fail_at_ : bytes_.size());
    const std::size_t n = std::min(size, end - std::min(pos_, end));
    if (n > 0) std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    // Past the end of the file `fail_at_` is never reached and the reader sees a plain end of
    // file; equal to the size, it turns that end into the error.
    if (n < size && error_number_ != 0 && pos_ == fail_at_) error_number = error_number_;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
  std::size_t fail_at_;
  int error_number_;  // 0: no read fails
  OpenCount open_;
};

// Reads at offsets what the file held when it was opened.
class MemoryRandomAccessFile final : public ByteSource {
 public:
  MemoryRandomAccessFile(std::string bytes, std::int64_t fail_at, int error_number,
                         std::shared_ptr<int> open_files)
      : bytes_(std::move(bytes)),
        fail_at_(static_cast<std::uint64_t>(std::max<std::int64_t>(fail_at, 0))),
        error_number_(error_number),
        open_(std::move(open_files)) {}

  std::uint64_t Size() const override { return bytes_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                     int& error_number) override {
    // The first test keeps the unsigned subtraction from wrapping. With the fault at 10, a read of
    // 4 at offset 8 takes it in (2 < 4), a read of 2 there stops just short, and one at 11 lies
    // behind it.
    const bool takes_in_fault = offset <= fail_at_ && fail_at_ - offset < size;
    // A fault at or past the end spoils no read here, whereas the sequential reader still fails
    // when the fault stands exactly at the end.
    if (error_number_ == 0 || !takes_in_fault || fail_at_ >= bytes_.Size()) {
      return bytes_.ReadAt(offset, buffer, size, error_number);
    }
    const std::size_t got =
        bytes_.ReadAt(offset, buffer, static_cast<std::size_t>(fail_at_ - offset), error_number);
    error_number = error_number_;
    return got;
  }

 private:
  MemoryByteSource bytes_;
  std::uint64_t fail_at_;
  int error_number_;  // 0: no read fails
  OpenCount open_;
};

// Writes straight into the file's bytes.
class MemoryOutputFile final : public OutputFile {
 public:
  MemoryOutputFile(std::shared_ptr<std::string> bytes, int fail_from, int error_number,
                   int flush_error_number, std::shared_ptr<int> open_files)
      : bytes_(std::move(bytes)),
        fail_from_(fail_from),
        error_number_(error_number),
        flush_error_number_(flush_error_number),
        open_(std::move(open_files)) {}

  // A failed write stores nothing, not even a part. The shared bytes stay alive with this handle
  // even if the file is renamed or removed meanwhile.
  std::size_t Write(const char* data, std::size_t size, int& error_number) override {
    if (Fails(error_number)) return 0;
    bytes_->append(data, size);
    return size;
  }
  std::size_t RewriteStart(const char* data, std::size_t size, int& error_number) override {
    if (Fails(error_number)) return 0;
    // Overwrites in place and keeps the rest: "XY" over "abcdef" gives "XYcdef". Data longer than
    // the file extends it, since only the bytes present are replaced.
    bytes_->replace(0, std::min(size, bytes_->size()), data, size);
    return size;
  }
  // The file counts as closed even when the flush fails, and the bytes written stay.
  int Close() override {
    open_.Release();
    return flush_error_number_;
  }

 private:
  // Whether this write is one asked to fail; then `error_number` says how.
  bool Fails(int& error_number) {
    // Appends and rewrites of the start share this count, which begins anew with each handle. With
    // `fail_from_` 2 the first write passes and the second and all later ones fail.
    ++writes_;
    if (error_number_ == 0 || writes_ < fail_from_) return false;
    error_number = error_number_;
    return true;
  }

  std::shared_ptr<std::string> bytes_;
  int writes_ = 0;
  int fail_from_;
  int error_number_;        // 0: no write fails
  int flush_error_number_;  // 0: the flush to the disk at the close succeeds
  OpenCount open_;
};

}  // namespace

// Joining to "/" makes a relative folder absolute and leaves an absolute one as it is.
MemoryFileSystem::MemoryFileSystem(std::filesystem::path current_folder)
    : current_folder_(std::filesystem::path("/") / current_folder) {
  AddFolder(current_folder_);
}

// An absolute name replaces the current folder in the join; with "/work" current, "./out/../a.txt"
// becomes "/work/a.txt". The work is on the text alone, so the name need not exist, and a key
// passed in again comes back unchanged.
std::filesystem::path MemoryFileSystem::Key(const std::filesystem::path& file) const {
  std::filesystem::path key = (current_folder_ / file).lexically_normal();
  // "/folder/" and "/folder" are one folder.
  if (!key.has_filename() && key.has_relative_path()) key = key.parent_path();
  return key;
}

std::shared_ptr<std::string> MemoryFileSystem::Find(const std::filesystem::path& file) const {
  const auto found = files_.find(Key(file));
  return found == files_.end() ? nullptr : found->second;
}

void MemoryFileSystem::AddFolder(const std::filesystem::path& folder) {
  // A folder already in the set has its parents there too, so the climb can stop at the first one
  // found. The root is its own parent, which ends it otherwise.
  for (std::filesystem::path f = Key(folder); folders_.insert(f).second;) {
    if (f == f.parent_path()) break;
    f = f.parent_path();
  }
}

void MemoryFileSystem::AddFile(const std::filesystem::path& file, std::string bytes) {
  const std::filesystem::path key = Key(file);
  if (folders_.count(key) != 0) throw std::invalid_argument("a folder of that name exists");
  AddFolder(key.parent_path());
  // Fresh bytes under this name only: other names of the replaced file, and handles open for
  // writing to it, keep the old ones.
  files_[key] = std::make_shared<std::string>(std::move(bytes));
}

void MemoryFileSystem::AddLink(const std::filesystem::path& link,
                               const std::filesystem::path& file) {
  std::shared_ptr<std::string> bytes = Find(file);
  if (!bytes) throw std::invalid_argument("a link to no file");
  AddFolder(Key(link).parent_path());
  // Sharing the pointer is what makes the two names one file, for writes as well as for
  // IsSameFile.
  files_[Key(link)] = std::move(bytes);
}

std::optional<std::string> MemoryFileSystem::Bytes(const std::filesystem::path& file) const {
  const std::shared_ptr<std::string> bytes = Find(file);
  if (!bytes) return std::nullopt;
  return *bytes;
}

// Like the other faults set by name, this one stays with the name: it does not follow the file
// through a rename or apply to its other links.
void MemoryFileSystem::FailOpen(const std::filesystem::path& file, int error_number) {
  open_faults_[Key(file)] = error_number;
}

void MemoryFileSystem::FailWrite(const std::filesystem::path& file, int nth, int error_number) {
  write_faults_[Key(file)] = WriteFault{nth, error_number};
}

void MemoryFileSystem::FailReadAt(const std::filesystem::path& file, std::int64_t byte,
                                  int error_number) {
  read_faults_[Key(file)] = ReadFault{byte, error_number};
}

int MemoryFileSystem::OpenFault(const std::filesystem::path& key) const {
  // A fault asked for takes precedence over the folder's EISDIR.
  if (const auto fault = open_faults_.find(key); fault != open_faults_.end()) return fault->second;
  return folders_.count(key) != 0 ? EISDIR : 0;
}

std::shared_ptr<std::string> MemoryFileSystem::FindForReading(const std::filesystem::path& file,
                                                              ReadFault& read,
                                                              IoError& error) const {
  const std::filesystem::path key = Key(file);
  // Filled in before the outcome is known, so on success `error` is overwritten too, with error
  // number 0.
  error = IoError{IoError::Kind::kOpenRead, file, 0, 0, OpenFault(key), 0};
  std::shared_ptr<std::string> bytes = Find(key);
  if (error.error_number == 0 && !bytes) error.error_number = ENOENT;
  if (error.error_number != 0) return nullptr;
  const auto fault = read_faults_.find(key);
  // Error number 0 tells the handle that no read fails, whatever the byte.
  read = fault == read_faults_.end() ? ReadFault{0, 0} : fault->second;
  return bytes;
}

std::unique_ptr<InputFile> MemoryFileSystem::OpenForReading(const std::filesystem::path& file,
                                                            IoError& error) {
  ReadFault read{};
  const std::shared_ptr<std::string> bytes = FindForReading(file, read, error);
  if (!bytes) return nullptr;
  // Passes a copy of the bytes, so later writes to the file do not reach this reader.
  return std::make_unique<MemoryInputFile>(*bytes, read.byte, read.error_number, open_files_);
}

std::unique_ptr<ByteSource> MemoryFileSystem::OpenForRandomAccess(const std::filesystem::path& file,
                                                                  IoError& error) {
  ReadFault read{};
  const std::shared_ptr<std::string> bytes = FindForReading(file, read, error);
  if (!bytes) return nullptr;
  return std::make_unique<MemoryRandomAccessFile>(*bytes, read.byte, read.error_number,
                                                  open_files_);
}

std::unique_ptr<OutputFile> MemoryFileSystem::CreateForWriting(const std::filesystem::path& file,
                                                               IoError& error) {
  const std::filesystem::path key = Key(file);
  error = IoError{IoError::Kind::kCreate, file, 0, 0, OpenFault(key), 0};
  // The parent folder must already exist; unlike AddFile, this makes none.
  if (error.error_number == 0 && folders_.count(key.parent_path()) == 0) {
    error.error_number = ENOENT;
  }
  // Refusals return before the map is touched, so an existing file keeps its bytes.
  if (error.error_number != 0) return nullptr;
  // A reference to the map's slot: for a new name it starts null, and the assignment below fills
  // the map itself.
  std::shared_ptr<std::string>& bytes = files_[key];
  if (bytes) {
    bytes->clear();  // every name of the file sees it emptied
  } else {
    bytes = std::make_shared<std::string>();
  }
  const auto fault = write_faults_.find(key);
  const WriteFault write = fault == write_faults_.end() ? WriteFault{0, 0} : fault->second;
  const auto flush = flush_faults_.find(key);
  return std::make_unique<MemoryOutputFile>(bytes, write.nth, write.error_number,
                                            flush == flush_faults_.end() ? 0 : flush->second,
                                            open_files_);
}

// Faults play no part here, and `error` is written only when there is no such file.
std::optional<std::int64_t> MemoryFileSystem::Size(const std::filesystem::path& file,
                                                   IoError& error) {
  const std::shared_ptr<std::string> bytes = Find(file);
  if (bytes) return static_cast<std::int64_t>(bytes->size());
  error = IoError{IoError::Kind::kOpenRead, file, 0, 0, IsFolder(file) ? EISDIR : ENOENT, 0};
  return std::nullopt;
}

// Folders are compared by key, files by their shared bytes, so two links match. A missing file
// matches nothing, itself included.
bool MemoryFileSystem::IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::filesystem::path key_a = Key(a);
  const std::filesystem::path key_b = Key(b);
  if (folders_.count(key_a) != 0) return key_a == key_b;
  const std::shared_ptr<std::string> file = Find(key_a);
  return file && file == Find(key_b);
}

bool MemoryFileSystem::Exists(const std::filesystem::path& file) {
  return folders_.count(Key(file)) != 0 || Find(file) != nullptr;
}

bool MemoryFileSystem::IsFolder(const std::filesystem::path& file) {
  return folders_.count(Key(file)) != 0;
}

void MemoryFileSystem::FailFlush(const std::filesystem::path& file, int error_number) {
  flush_faults_[Key(file)] = error_number;
}

void MemoryFileSystem::FailRename(int nth, int error_number) {
  // `nth` counts from the creation of this object, not from this call. Only that one rename fails,
  // and a second call replaces the first.
  rename_fault_ = WriteFault{nth, error_number};
}

std::vector<std::filesystem::path> MemoryFileSystem::FileNames() const {
  std::vector<std::filesystem::path> names;
  for (const auto& [name, bytes] : files_) names.push_back(name);
  return names;
}

bool MemoryFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                              IoError& error) {
  // Counted before any check, so refused renames advance the number FailRename waits for.
  ++renames_;
  const std::filesystem::path from_key = Key(from), to_key = Key(to);
  error = IoError{IoError::Kind::kReplace, to, 0, 0, 0, 0};
  // A file held open by another program cannot be moved, nor moved over.
  for (const std::filesystem::path& key : {from_key, to_key}) {
    // Other open faults, such as EACCES, do not hinder a rename.
    if (const auto fault = open_faults_.find(key);
        fault != open_faults_.end() && fault->second == EBUSY) {
      error.error_number = EBUSY;
    }
  }
  if (renames_ == rename_fault_.nth) error.error_number = rename_fault_.error_number;
  // Only files are looked up, so renaming a folder ends here with ENOENT.
  if (error.error_number == 0 && files_.count(from_key) == 0) error.error_number = ENOENT;
  if (error.error_number == 0 && folders_.count(to_key) != 0) error.error_number = EISDIR;
  if (error.error_number != 0) return false;
  // The bytes are held before the old name goes, so renaming a file to itself keeps it. A file
  // replaced at `to` lives on under its other links.
  std::shared_ptr<std::string> bytes = files_[from_key];
  files_.erase(from_key);
  files_[to_key] = std::move(bytes);
  return true;
}

// Succeeds for a missing name as well. Only this name goes; other links and open handles keep the
// bytes, and folders are left alone.
bool MemoryFileSystem::Remove(const std::filesystem::path& file) {
  files_.erase(Key(file));
  return true;
}

}  // namespace sorubex
