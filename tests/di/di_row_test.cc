/*
 * Builds the CSV row of one record: Start opens it with the reading key, an empty second field and
 * the name line, Append adds further quoted lines, and the two key setters rewrite field one or
 * two later without moving the rest.
 */
#include "di/di_row.h"

#include <gtest/gtest.h>

#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string U(std::string_view utf8) { return FromUtf8(utf8); }
std::string S(std::u16string_view text) { return ToUtf8(text); }

TEST(DiRow, KeysGoIntoTheFirstTwoFieldsOfAStartedRow) {
  DiRow row;
  row.Start(U("さんぷる"), U("L100!"));
  EXPECT_EQ(S(row.Text()), "\"さんぷる\",\"\",\"L100!\"");
  row.Append(U("L101"));
  row.Append(U("L108"));
  row.SetGeneralNameKey(U("ぶどうとう"));
  row.Append(U("L110"));
  row.SetReadingKey(U("ぶどう"));
  EXPECT_EQ(S(row.Text()), "\"ぶどう\",\"ぶどうとう\",\"L100!\",\"L101\",\"L108\",\"L110\"");
  row.SetReadingKey(U(""));
  EXPECT_EQ(S(row.Text()), "\"\",\"ぶどうとう\",\"L100!\",\"L101\",\"L108\",\"L110\"");
}

TEST(DiRow, ANewNameLineDropsWhatTheRowHeld) {
  DiRow row;
  row.Start(U("a"), U("L100"));
  row.Append(U("L101"));
  row.Start(U("b"), U("L100b"));
  EXPECT_EQ(S(row.Text()), "\"b\",\"\",\"L100b\"");
}

TEST(DiRow, LinesBeforeAnyNameLineFollowAnEmptyFirstField) {
  DiRow row;
  EXPECT_EQ(S(row.Text()), "");
  row.Append(U("L101"));
  EXPECT_EQ(S(row.Text()), ",\"L101\"");
  // As splitting ",\"L108\"" at its commas gives two fields, the key takes the second.
  row.SetGeneralNameKey(U("key"));
  // The appended line was the second of two fields here, so the key overwrites it.
  EXPECT_EQ(S(row.Text()), ",\"key\"");
}

}  // namespace
}  // namespace sorubex
