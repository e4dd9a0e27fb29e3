// The file selector's own logic: the request, pattern matching, the listing,
// the chosen name and the answer.
#include <gtest/gtest.h>

#include <string>

#include "programs/fselect/selector.h"
#include "tests/support/workspace.h"

namespace {

using fselect::SelectorRequest;

// One well-formed line fills the whole request: four quoted texts, then the window's corner as two
// bare numbers. The directory is a lone backslash, so a backslash inside the quotes stands for
// itself and does not escape the closing quote.
TEST(FileSelectorLogic, ReadsTheRequestLine) {
  SelectorRequest request;
  ASSERT_EQ(fselect::ParseSelectorRequest("\"Open\",\"C:\",\"\\\",\"*.prs\",135,115\r\n", request),
            "");
  EXPECT_EQ(request.caption, "Open");
  EXPECT_EQ(request.drive, "C:");
  EXPECT_EQ(request.directory, "\\");
  EXPECT_EQ(request.pattern, "*.prs");
  EXPECT_EQ(request.x, 135);
  EXPECT_EQ(request.y, 115);

  // An empty line, a line without the second coordinate and one with a letter for a coordinate.
  // The last two have a good caption before the fault, so a parser that filled the request as it
  // went along would overwrite "kept".
  for (const char* bad :
       {"", "\"Open\",\"C:\",\"\\\",\"*.prs\",135", "\"Save\",\"C:\",\"\\\",\"*.prs\",x,1"}) {
    SelectorRequest untouched;
    untouched.caption = "kept";
    EXPECT_NE(fselect::ParseSelectorRequest(bad, untouched).find("line 1"), std::string::npos)
        << bad;
    EXPECT_EQ(untouched.caption, "kept") << bad;
  }
}

TEST(FileSelectorLogic, MatchesPatternsWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // In "abcabd.prs" the star has to try again after "ab" has matched and "c" has not. "*.bmp;"
  // does not match the name "a.bmp;" because the semicolon separates patterns and is not compared
  // with the name, and the empty pattern after it matches nothing.
  const Case cases[] = {
      {"talk.prs", "*.prs", true},
      {"TALK.PRS", "*.prs", true},
      {"Talk.Prs", "*.PRS", true},
      {".prs", "*.prs", true},
      {"talk.prs.bak", "*.prs", false},
      {"talk.bmp", "*.prs", false},
      {"prs", "*.prs", false},
      {"a.prs", "?.prs", true},
      {"ab.prs", "?.prs", false},
      {"abcabd.prs", "*abd.prs", true},
      {"anything", "*", true},
      {"x.prs", "*.*", true},
      // Several patterns, separated by ';' (blanks around each are dropped).
      {"a.PNG", "*.bmp;*.png", true},
      {"a.bmp", "*.bmp; *.png", true},
      {"a.gif", "*.bmp;*.png", false},
      {"a.jpeg", "*.bmp;;*.jpeg", true},
      {"a.bmp;", "*.bmp;", false},
      {"a.b.prs", "*.prs", true},
      {"plan2.prs", "plan?.prs", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fselect::MatchesPattern(c.name, c.pattern), c.matches)
        << c.name << " against " << c.pattern;
  }
}

TEST(FileSelectorLogic, ListsMatchingFilesSorted) {
  testing_support::Workspace ws(false);
  for (const char* name : {"b.prs", "A.PRS", "c.txt", "notes.prs.txt", "q\"uote.prs", "C.prs"}) {
    ws.Write(name, "usemouse\r\n");
  }
  std::filesystem::create_directory(ws.Dir() / "folder.prs");
  ws.Write("sub/inner.prs", "");

  fselect::SelectorState& state = fselect::Selector();
  fselect::ResetSelector();
  fselect::ListMatchingFiles("\\", "*.prs", state);
  ASSERT_EQ(state.fileCount, 3);
  EXPECT_EQ(state.files[1], "A.PRS");
  EXPECT_EQ(state.files[2], "b.prs");
  EXPECT_EQ(state.files[3], "C.prs");
  EXPECT_EQ(state.files[4], "");

  // The second listing replaces the first, and the directory "\SUB" finds the folder "sub", so the
  // case of folder names does not count either.
  fselect::ListMatchingFiles("\\SUB", "*.PRS", state);
  ASSERT_EQ(state.fileCount, 1);
  EXPECT_EQ(state.files[1], "inner.prs");
}

// The list's order, both ways round: letters without regard to case, a name
// before the longer names it starts, names differing only in case capitals
// first, characters past ASCII before all others (they count as negative).
TEST(FileSelectorLogic, ListedBeforeOrdersNamesWithoutRegardToCase) {
  struct Case {
    const char *a, *b;
    bool aFirst;
  };
  // "a_b" before "aab" fixes that letters are compared as small ones: "_" is 95 and "a" is 97,
  // while a capital "A" would be 65 and turn the order round. The byte e9 counts as 233 - 256 =
  // -23, so it comes before "e".
  const Case cases[] = {
      {"apple.prs", "Banana.prs", true},
      {"ABC", "abd", true},
      {"abc", "ABCD", true},
      {"ABC", "abc", true},
      {"aBc", "abC", true},
      {"a_b", "aab", true},
      {"A_b", "a[b", false},
      {"\xe9t\xe9", "ete", true},
      {"same", "same", false},
      {"", "a", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fselect::ListedBefore(c.a, c.b), c.aFirst) << c.a << " / " << c.b;
    // Two different names must give opposite results when swapped. Equal names are left out, since
    // neither is listed before the other.
    if (std::string(c.a) != c.b) {
      EXPECT_EQ(fselect::ListedBefore(c.b, c.a), !c.aFirst) << c.b << " / " << c.a;
    }
  }
}

// The names are written from f129.prs down to f000.prs, so keeping the first hundred found would
// be noticed: the list must hold the lowest hundred, f000 to f099, while matchingFiles still
// counts 130.
TEST(FileSelectorLogic, KeepsTheFirstHundredOfManyFiles) {
  testing_support::Workspace ws(false);
  for (int i = 0; i < 130; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.prs", 129 - i);
    ws.Write(name, "");
  }
  fselect::SelectorState& state = fselect::Selector();
  fselect::ListMatchingFiles("\\", "*.prs", state);
  EXPECT_EQ(state.fileCount, fselect::kMaxFiles);
  EXPECT_EQ(state.matchingFiles, 130);
  EXPECT_EQ(state.files[1], "f000.prs");
  EXPECT_EQ(state.files[100], "f099.prs");
}

TEST(FileSelectorLogic, ChosenNameGetsTheEndingAndTheDirectory) {
  SelectorRequest root;
  root.directory = "\\";
  root.pattern = "*.prs";
  SelectorRequest sub = root;
  sub.directory = "\\TALKS";
  SelectorRequest quoted = root;  // a folder the answer could not carry
  quoted.directory = "\\say \"hi\"";
  struct Case {
    const SelectorRequest* request;
    const char* typed;
    const char* chosen;
  };
  // The pattern's ending is added when the last part of the name has no dot, so the dot in the
  // folder "v1.2" does not count. An empty result means there is no usable name: nothing but
  // blanks, a quote, or a name ending in a backslash.
  const Case cases[] = {
      {&root, "talk", "talk.prs"},
      {&root, "  talk  ", "talk.prs"},
      {&root, "talk.prs", "talk.prs"},
      {&root, "talk.txt", "talk.txt"},
      {&root, "my talk, part 2", "my talk, part 2.prs"},
      {&root, "v1.2\\talk", "v1.2\\talk.prs"},
      {&root, "", ""},
      {&root, "   ", ""},
      {&root, "say \"hi\"", ""},
      {&root, "dir\\", ""},
      {&sub, "talk", "TALKS\\talk.prs"},
      {&quoted, "talk", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fselect::ChosenName(c.typed, *c.request), c.chosen) << "typed: [" << c.typed << "]";
  }
}

// QuotedAnswer puts the quotes on itself, which keeps a comma inside the name. ScriptedAnswer
// passes the text on as given and adds just the line end. With no text both give nothing, not even
// a line end.
TEST(FileSelectorLogic, AnswerText) {
  EXPECT_EQ(fselect::QuotedAnswer("my talk, part 2.prs"), "\"my talk, part 2.prs\"\r\n");
  EXPECT_EQ(fselect::QuotedAnswer(""), "");
  EXPECT_EQ(fselect::ScriptedAnswer("\"a,b.prs\""), "\"a,b.prs\"\r\n");
  EXPECT_EQ(fselect::ScriptedAnswer("plain.prs"), "plain.prs\r\n");
  EXPECT_EQ(fselect::ScriptedAnswer(""), "");
}

}  // namespace
