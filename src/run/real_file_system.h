// The file seam on the disk, through std::FILE and std::filesystem. The one call that differs
// between platforms, opening a file by its name, is OpenRealFile (run/real_file_open.h).
#pragma once

#include "run/file_system.h"

namespace sorubex {

class RealFileSystem final : public FileSystem {
 public:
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
};

}  // namespace sorubex
