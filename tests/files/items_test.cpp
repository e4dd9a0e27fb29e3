/*
 * Checks the reading of numbers, texts and whole lines from a text through a cursor that moves
 * forward and counts lines. Most cases go through a helper that turns a series of reads into one
 * string, so a table row can state values, failures and line numbers together. The other tests
 * call the line functions directly on a cursor of their own.
 */
#include "files/items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using files::ItemCursor;
using files::ItemStatus;

// Reads items by a pattern of 'n' (number) and 't' (text) and describes each
// as "n:<value>", "t:<text>" or the failing status, each with its line.
std::string ReadItems(std::string_view text, std::string_view pattern) {
  ItemCursor cursor{text};
  std::string out;
  for (char kind : pattern) {
    ItemStatus status;
    std::string item;
    if (kind == 'n') {
      // The description is built before the status is looked at, and is dropped when the read
      // failed.
      int16_t n = 0;
      status = files::ReadNumberItem(cursor, n);
      item = "n:" + std::to_string(n);
    } else {
      status = files::ReadTextItem(cursor, item);
      item = "t:" + item;
    }
    if (!out.empty()) out += ' ';
    switch (status) {
      case ItemStatus::Ok:
        out += item;
        break;
      case ItemStatus::EndOfInput:
        out += "end";
        break;
      case ItemStatus::NotANumber:
        out += "nan";
        break;
      case ItemStatus::OutOfRange:
        out += "range";
        break;
    }
    out += "@" + std::to_string(cursor.line);
    // The first failure ends the string, so "1,,3" read as three numbers gives "n:1@1 nan@1" and
    // the 3 is not tried.
    if (status != ItemStatus::Ok) break;
  }
  return out;
}

TEST(Items, FieldsReadByTheSharedRules) {
  struct Case {
    std::string_view text, pattern, expected;
  };
  // An empty field is an error for a number but an empty text for a text. Range goes by value and
  // not by digit count, so 12 behind twenty zeros is fine. Unquoted text loses leading spaces and
  // keeps trailing ones. A quoted text without its closing quote stops at the line end, and a CR
  // without LF belongs to the text.
  const Case cases[] = {
      {"1,2,3", "nnn", "n:1@1 n:2@1 n:3@1"},
      {"1 ,2", "nn", "n:1@1 n:2@1"},
      {"  -7 , +8,010", "nnn", "n:-7@1 n:8@1 n:10@1"},
      {"1 2", "nn", "n:1@1 n:2@1"},
      {"1\r\n2\n3", "nnn", "n:1@1 n:2@2 n:3@3"},
      {"1,\r\n\r\n  2", "nn", "n:1@1 n:2@3"},
      {"1,,3", "nnn", "n:1@1 nan@1"},
      {"12abc,3", "n", "nan@1"},
      {"-,3", "n", "nan@1"},
      {"1.5", "n", "nan@1"},
      {"32767,-32768", "nn", "n:32767@1 n:-32768@1"},
      {"32768", "n", "range@1"},
      {"-32769", "n", "range@1"},
      {"99999999999999999999", "n", "range@1"},
      {"0000000000000000000012", "n", "n:12@1"},
      {"1,2", "nnn", "n:1@1 n:2@1 end@1"},
      {"1\r\n  \r\n", "nn", "n:1@1 end@3"},
      {"\"a, b\",5", "tn", "t:a, b@1 n:5@1"},
      {"\"a\" ,5", "tn", "t:a@1 n:5@1"},
      {"\"a\"b,5", "ttn", "t:a@1 t:b@1 n:5@1"},
      {"  plain text ,5", "tn", "t:plain text @1 n:5@1"},
      {"ab\"c,5", "tn", "t:ab\"c@1 n:5@1"},
      {"\"open\r\n5", "tn", "t:open@1 n:5@2"},
      {",5", "tn", "t:@1 n:5@1"},
      {"\"\",5", "tn", "t:@1 n:5@1"},
      {"x\ry,5", "tn", "t:x\ry@1 n:5@1"},
      {"name\r\n", "tt", "t:name@1 end@2"},
      {"end\r", "t", "t:end\r@1"},
      {"\"open\r", "t", "t:open\r@1"},
      {"\"a\nb\"", "tt", "t:a@1 t:b\"@2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadItems(c.text, c.pattern), c.expected) << "input: " << c.text;
  }
}

TEST(Items, LinesReadTheSameWithEveryLineEnd) {
  // The blank line in the middle counts as a line, a last line without a line end is still read,
  // and a final line end adds no empty line after it.
  for (std::string_view text : {"a\r\n\r\nb c\r\n", "a\n\nb c\n", "a\n\nb c"}) {
    ItemCursor cursor{text};
    std::vector<std::string> lines;
    while (!files::AtEndOfInput(cursor)) lines.emplace_back(files::ReadLineItem(cursor));
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b c"})) << "input: " << text;
  }
}

TEST(Items, TheRestOfALineIsSkippedAfterItsLastItem) {
  ItemCursor cursor{"1,2,3\r\nnext\r\n"};
  int16_t n = 0;
  ASSERT_EQ(files::ReadNumberItem(cursor, n), ItemStatus::Ok);
  // The cursor stands behind the 1. The skip drops ",2,3" together with its line end, which is why
  // the count is already 2 before the next read.
  files::SkipRestOfLine(cursor);
  EXPECT_EQ(cursor.line, 2);
  EXPECT_EQ(files::ReadLineItem(cursor), "next");
  EXPECT_TRUE(files::AtEndOfInput(cursor));
}

}  // namespace
