#include "archive/zip_error.h"

#include <iterator>
#include <string_view>

#include "text/io_error.h"
#include "text/utf.h"

namespace sorubex {
namespace {

struct MethodName {
  std::uint16_t method;
  std::u16string_view name;
};

// Methods that archivers are known to write, so that the user learns which one was used.
constexpr MethodName kMethodNames[] = {
    {1, u"Shrink"},     {6, u"Implode"}, {9, u"Deflate64"}, {12, u"BZIP2"},   {14, u"LZMA"},
    {93, u"Zstandard"}, {95, u"XZ"},     {96, u"JPEG"},     {97, u"WavPack"}, {98, u"PPMd"},
};

std::u16string Number(std::int64_t n) { return FromUtf8(std::to_string(n)); }

std::u16string Method(std::uint16_t method) {
  for (const MethodName& m : kMethodNames) {
    if (m.method == method) return std::u16string(m.name) + u"、方式番号 " + Number(method);
  }
  return u"方式番号 " + Number(method);
}

// The candidates, at most ten of them, so that an archive of thousands stays readable.
std::u16string FileList(const std::vector<std::u16string>& files) {
  constexpr std::size_t kShown = 10;
  std::u16string list;
  for (std::size_t i = 0; i < files.size() && i < kShown; ++i) list += u"「" + files[i] + u"」";
  if (files.size() > kShown) list += u"ほか " + Number(files.size() - kShown) + u" 件";
  return list;
}

constexpr std::u16string_view kDownloadAgain = u"ダウンロードし直してください。";

}  // namespace

std::u16string ZipErrorMessage(const ZipError& e) {
  const std::u16string archive = u"圧縮ファイル「" + DisplayName(e.archive) + u"」";
  const std::u16string member = archive + u"の中の「" + e.member + u"」";
  using Kind = ZipError::Kind;
  switch (e.kind) {
    case Kind::kRead: {
      const std::u16string cause =
          IoErrorMessage(IoError{IoError::Kind::kRead, e.archive, 0, 0, e.error_number, 0});
      if (e.member.empty()) return cause;
      return cause + u"中のファイル「" + e.member + u"」は最後まで読めていません。";
    }
    case Kind::kEmpty:
      return archive + u"は空（0 バイト）です。" + std::u16string(kDownloadAgain);
    case Kind::kNotZip:
      return archive + u"は ZIP 形式ではないか、末尾が欠けています。" +
             std::u16string(kDownloadAgain);
    case Kind::kSpanned:
      return archive + u"は複数のファイルに分割された ZIP の一部のため読めません。" +
             u"分割されていない ZIP を指定してください。";
    case Kind::kBadDirectory:
      return archive +
             u"の中身の一覧が壊れています（ファイルが途中で切れているのかもしれません）。" +
             std::u16string(kDownloadAgain);
    case Kind::kDirectoryTooLarge:
      return archive + u"は中身の一覧が大きすぎるため読めません。" +
             u"読むファイルを取り出して指定してください。";
    case Kind::kNoFile:
      return archive + u"にはファイルが入っていません。";
    case Kind::kNoFittingFile:
      return archive + u"には " + e.extension + u" のファイルがありません（中身：" +
             FileList(e.files) + u"）。読むファイルを取り出して指定してください。";
    case Kind::kSeveralFittingFiles:
      return archive + u"には " + e.extension +
             u" のファイルが複数あり、どれを読むか決められません（" + FileList(e.files) +
             u"）。読むファイルを一つ取り出して指定してください。";
    case Kind::kEncrypted:
      return member + u"はパスワードで暗号化されているため読めません。" +
             u"取り出してから指定してください。";
    case Kind::kUnsupportedMethod:
      return member + u"は対応していない方式（" + Method(e.method) +
             u"）で圧縮されているため読めません。取り出してから指定してください。";
    case Kind::kBadLocalHeader:
      return member + u"のデータの前にある見出しが壊れています。" + std::u16string(kDownloadAgain);
    case Kind::kCorruptData:
      return member + u"の圧縮されたデータが壊れています。" + std::u16string(kDownloadAgain);
    case Kind::kTruncatedData:
      return member + u"のデータが途中で切れています。" + std::u16string(kDownloadAgain);
    case Kind::kSizeMismatch:
      return member + u"の大きさが、圧縮ファイルに記録された大きさと一致しません。" +
             std::u16string(kDownloadAgain);
    case Kind::kCrcMismatch:
      return member + u"の検査値（CRC-32）が記録と一致しません。データが壊れています。" +
             std::u16string(kDownloadAgain);
    case Kind::kBadDataDescriptor:
      return member + u"のデータの後にある記録が、中身の一覧と一致しません。" +
             std::u16string(kDownloadAgain);
  }
  return archive;
}

}  // namespace sorubex
