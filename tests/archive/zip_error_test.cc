// The messages of archive faults: each names the archive, the member where one is concerned,
// and a cause of its own.
#include "archive/zip_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "text/utf.h"

namespace sorubex {
namespace {

using Kind = ZipError::Kind;

// Every kind is given the same archive and details, so two messages can differ only through the
// kind and the member. kRead comes twice because a read can fail with a member concerned or
// without one.
TEST(ZipErrorMessage, NamesTheArchiveTheMemberAndACauseOfItsOwn) {
  const struct {
    Kind kind;
    bool member_concerned;
  } kinds[] = {
      {Kind::kRead, false},
      {Kind::kEmpty, false},
      {Kind::kNotZip, false},
      {Kind::kSpanned, false},
      {Kind::kBadDirectory, false},
      {Kind::kDirectoryTooLarge, false},
      {Kind::kNoFile, false},
      {Kind::kNoFittingFile, false},
      {Kind::kSeveralFittingFiles, false},
      {Kind::kRead, true},
      {Kind::kEncrypted, true},
      {Kind::kUnsupportedMethod, true},
      {Kind::kBadLocalHeader, true},
      {Kind::kCorruptData, true},
      {Kind::kTruncatedData, true},
      {Kind::kSizeMismatch, true},
      {Kind::kCrcMismatch, true},
      {Kind::kBadDataDescriptor, true},
  };
  // Collects the messages so far; insert() reports false in `second` when a kind repeats the text
  // of an earlier one.
  std::set<std::u16string> messages;
  for (const auto& k : kinds) {
    ZipError e{.kind = k.kind,
               .archive = u8"ダウンロード/y_ALL20240521.zip",
               .member = k.member_concerned ? u"y_ALL20240521.csv" : u"",
               .files = {u"a.csv"},
               .extension = u".csv",
               .error_number = EIO,
               .method = 14};
    const std::u16string message = ZipErrorMessage(e);
    SCOPED_TRACE(ToUtf8(message));
    EXPECT_NE(message.find(u"「ダウンロード/y_ALL20240521.zip」"), std::u16string::npos);
    // Checked both ways: the member must be named where it is concerned and must not appear
    // elsewhere. The brackets and ".csv" keep the archive's own name, which has the same stem,
    // from matching.
    EXPECT_EQ(message.find(u"「y_ALL20240521.csv」") != std::u16string::npos, k.member_concerned);
    EXPECT_TRUE(messages.insert(message).second) << "the same message as another kind";
  }
}

// Method 12 has a name, which stands before its number. For 77 the expected text opens its bracket
// right before the number, so no name may come in between. The failed read must give the cause
// belonging to its error number, here EACCES.
TEST(ZipErrorMessage, NamesTheMethodAndTheCauseOfAFailedRead) {
  struct Case {
    ZipError error;
    const char* part;
  } cases[] = {
      {{.kind = Kind::kUnsupportedMethod, .archive = "y.zip", .member = u"y.csv", .method = 12},
       "BZIP2、方式番号 12"},
      {{.kind = Kind::kUnsupportedMethod, .archive = "y.zip", .member = u"y.csv", .method = 77},
       "（方式番号 77）"},
      {{.kind = Kind::kRead, .archive = "y.zip", .member = u"y.csv", .error_number = EACCES},
       "アクセスが許可されていません"},
  };
  for (const Case& c : cases) {
    const std::string message = ToUtf8(ZipErrorMessage(c.error));
    EXPECT_NE(message.find(c.part), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace sorubex
