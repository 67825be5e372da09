/*
 * Turns a ZipError into the Japanese text told to the user. ZipErrorMessage first looks the kind
 * up in kFixedMessages, whose rows need nothing but a name in front of their sentence. Kinds whose
 * text depends on other fields of the error, such as the method, the extension or the candidate
 * files, are put together in the switch after it, with Method and FileList supplying the variable
 * parts.
 */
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

// A number without a row in kMethodNames is still told, by the number alone: 12 gives the name
// BZIP2 and the number, 50 just the number.
std::u16string Method(std::uint16_t method) {
  for (const MethodName& m : kMethodNames) {
    if (m.method == method) return std::u16string(m.name) + u"、方式番号 " + DecimalText(method);
  }
  return u"方式番号 " + DecimalText(method);
}

// The candidates, at most ten of them, so that an archive of thousands stays readable.
std::u16string FileList(const std::vector<std::u16string>& files) {
  constexpr std::size_t kShown = 10;
  std::u16string list;
  for (std::size_t i = 0; i < files.size() && i < kShown; ++i) list += u"「" + files[i] + u"」";
  // With 12 files, ten names are followed by a count of the 2 left out; with exactly ten, no count
  // is added.
  if (files.size() > kShown) list += u"ほか " + DecimalText(files.size() - kShown) + u" 件";
  return list;
}

// The causes told in a fixed sentence after the archive's or the member's name; most end by
// asking for the file anew, since a download cut short or garbled is their likeliest cause.
struct FixedMessage {
  ZipError::Kind kind;
  // True puts the archive's and the member's name before `text`, so an error of such a kind must
  // have `member` set, or the message shows empty quotes.
  bool of_member;
  std::u16string_view text;
  bool download_again;
};

constexpr FixedMessage kFixedMessages[] = {
    {ZipError::Kind::kEmpty, false, u"は空（0 バイト）です。", true},
    {ZipError::Kind::kNotZip, false, u"は ZIP 形式ではないか、末尾が欠けています。", true},
    {ZipError::Kind::kSpanned, false,
     u"は複数のファイルに分割された ZIP の一部のため読めません。"
     u"分割されていない ZIP を指定してください。",
     false},
    {ZipError::Kind::kBadDirectory, false,
     u"の中身の一覧が壊れています（ファイルが途中で切れているのかもしれません）。", true},
    {ZipError::Kind::kDirectoryTooLarge, false,
     u"は中身の一覧が大きすぎるため読めません。読むファイルを取り出して指定してください。", false},
    {ZipError::Kind::kNoFile, false, u"にはファイルが入っていません。", false},
    {ZipError::Kind::kEncrypted, true,
     u"はパスワードで暗号化されているため読めません。"
     u"パスワードを使って取り出してから指定してください。",
     false},
    {ZipError::Kind::kBadLocalHeader, true, u"のデータの前にある見出しが壊れています。", true},
    {ZipError::Kind::kCorruptData, true, u"の圧縮されたデータが壊れています。", true},
    {ZipError::Kind::kTruncatedData, true, u"のデータが途中で切れています。", true},
    {ZipError::Kind::kSizeMismatch, true,
     u"の大きさが、圧縮ファイルに記録された大きさと一致しません。", true},
    {ZipError::Kind::kCrcMismatch, true,
     u"の検査値（CRC-32）が記録と一致しません。データが壊れています。", true},
    {ZipError::Kind::kBadDataDescriptor, true,
     u"のデータの後にある記録が、中身の一覧と一致しません。", true},
};

}  // namespace

std::u16string ZipErrorMessage(const ZipError& e) {
  const std::u16string archive = u"圧縮ファイル「" + DisplayName(e.archive) + u"」";
  const std::u16string member = archive + u"の中の「" + e.member + u"」";
  for (const FixedMessage& m : kFixedMessages) {
    if (m.kind != e.kind) continue;
    return (m.of_member ? member : archive) + std::u16string(m.text) +
           (m.download_again ? u"ダウンロードし直してください。" : u"");
  }
  using Kind = ZipError::Kind;
  switch (e.kind) {
    case Kind::kRead: {
      const std::u16string cause = IoErrorMessage(
          IoError{.kind = IoError::Kind::kRead, .file = e.archive, .error_number = e.error_number});
      // Without a member the cause stands alone; with one, a sentence is added that this member
      // was not read to its end.
      if (e.member.empty()) return cause;
      return cause + u"中のファイル「" + e.member + u"」は最後まで読めていません。";
    }
    case Kind::kNoFittingFile:
      return archive + u"には " + e.extension + u" のファイルがありません（中身：" +
             FileList(e.files) + u"）。読むファイルを取り出して指定してください。";
    case Kind::kSeveralFittingFiles:
      return archive + u"には " + e.extension +
             u" のファイルが複数あり、どれを読むか決められません（" + FileList(e.files) +
             u"）。読むファイルを一つ取り出して指定してください。";
    case Kind::kUnsupportedMethod:
      return member + u"は対応していない方式（" + Method(e.method) +
             u"）で圧縮されているため読めません。取り出してから指定してください。";
    // Each present kind has a row or a case, so only a kind added without either gets here and
    // shows a bare archive name. Because of this default, compilers do not normally warn about the
    // forgotten case.
    default:
      return archive;
  }
}

}  // namespace sorubex
