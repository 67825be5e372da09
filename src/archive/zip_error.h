// What went wrong with a zip archive or the member read from it, told so that the user can act
// on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sorubex {

struct ZipError {
  enum class Kind {
    // The archive as a whole.
    kRead,                 // a read failed (error_number); with a member when reading it
    kEmpty,                // 0 bytes
    kNotZip,               // no end record: not a zip archive, or its end is missing
    kSpanned,              // one part of an archive split over several files
    kBadDirectory,         // the directory of members lies outside the file or is broken
    kDirectoryTooLarge,    // more directory than is sensible to hold in memory
    kNoFile,               // no member that is a file (folders only, or nothing)
    kNoFittingFile,        // several files, none with the extension
    kSeveralFittingFiles,  // several files with the extension
    // One member.
    kEncrypted,
    kUnsupportedMethod,  // method
    kBadLocalHeader,     // the header in front of the member's data is missing or disagrees
    kCorruptData,        // the deflated data is not deflate
    kTruncatedData,      // the packed data ends before the deflated stream does
    kSizeMismatch,       // a size differs between the headers, or from what was unpacked
    kCrcMismatch,        // the unpacked bytes do not have the recorded CRC-32
    kBadDataDescriptor,  // the record after the data disagrees with the directory
  };
  Kind kind;
  std::filesystem::path archive{};
  std::u16string member{};              // empty where no member is concerned
  std::vector<std::u16string> files{};  // kNoFittingFile, kSeveralFittingFiles: the candidates
  std::u16string extension{};           // kNoFittingFile, kSeveralFittingFiles
  int error_number = 0;                 // kRead
  std::uint16_t method = 0;             // kUnsupportedMethod
};

// One or two Japanese sentences naming the archive, the member where there is one, and the
// cause, with what the user can do about it.
std::u16string ZipErrorMessage(const ZipError& error);

}  // namespace sorubex
