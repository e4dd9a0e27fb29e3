/*
 * Checks the text form of a presentation in both directions: WritePresentation and
 * SavePresentation turn the tables into script lines, and ReadPresentationText and
 * ReadPresentation rebuild the tables from them. Many reader tests go through Rewritten, which
 * reads text into a fresh start-up state and writes it again, so tolerant input is compared with
 * the one form the writer produces. Others look at the counters after a read, because later edits
 * depend on them. For refused input, the tests check the reported line and reason and that the
 * presentation loaded before still writes the same bytes.
 */
#include "presentation/script.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/presentation/describe.h"
#include "tests/support/workspace.h"

namespace {

using namespace presentation;
using script_test::Describe;

// Ends each line with CR LF, including the last, as the writer does.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::unique_ptr<presentation::Presentation> StartUp() {
  auto p = std::make_unique<presentation::Presentation>();
  presentation::SetStartUpState(*p);
  return p;
}

// Takes a non-const presentation because writing changes it: PageWriteOrder is zero afterwards.
std::string Written(presentation::Presentation& p) {
  std::string bytes;
  const presentation::ScriptResult result = presentation::WritePresentation(p, bytes);
  EXPECT_TRUE(result.ok) << result.Message();
  return bytes;
}

// Reads text into a fresh presentation and writes it out again.
std::string Rewritten(std::string_view text) {
  auto p = StartUp();
  const presentation::ScriptResult result = presentation::ReadPresentationText(*p, text);
  EXPECT_TRUE(result.ok) << result.Message() << "\ninput: " << text;
  return Written(*p);
}

TEST(ScriptWriter, TheExampleFile) {
  auto p = StartUp();
  int s = presentation::CreateObject(*p, presentation::KindFont);
  p->PresFontFiles[s] = "FONTS\\BIG.FON";
  p->PresFontTable[s].port = 10;
  s = presentation::CreateObject(*p, presentation::KindText);
  p->PresTextStrings[s] = "Welcome";
  p->PresTextTable[s].x = 100, p->PresTextTable[s].y = 50;
  p->PresTextTable[s].colour = 14, p->PresTextTable[s].font = 10;
  presentation::CreateObject(*p, presentation::KindWait);
  ASSERT_TRUE(presentation::CreatePage(*p));
  s = presentation::CreateObject(*p, presentation::KindBackdrop);
  p->PresBackdropTable[s].colour = 1;
  s = presentation::CreateObject(*p, presentation::KindCircle);
  p->PresCircleTable[s].x = 320, p->PresCircleTable[s].y = 240;
  p->PresCircleTable[s].radius = 50, p->PresCircleTable[s].colour = 12;
  // A leftover value in the writer's own bookkeeping. It must neither affect the output nor
  // survive the write.
  p->PageWriteOrder[2] = 7;

  // The font line stands ahead of the page's objects, and a backdrop is written under the keyword
  // "screen".
  const std::string example =
      Lines({"usemouse", "page", "1", "fopen", "\"FONTS\\BIG.FON\",10", "text",
             "100,50,\"Welcome\",14,10", "wait", "pagesplit", "page", "2", "screen", "1", "circle",
             "320,240,50,12", "pagesplit"});
  EXPECT_EQ(Written(*p), example);
  for (int page = 0; page <= presentation::kPages; ++page) EXPECT_EQ(p->PageWriteOrder[page], 0);

  auto back = StartUp();
  ASSERT_TRUE(presentation::ReadPresentationText(*back, example).ok);
  // Reading gives out order numbers as creation did: the font takes 1, so the text and the wait
  // after it get 2 and 3.
  EXPECT_EQ(presentation::ObjectOrder(*back, presentation::KindFont, 1), 1);
  EXPECT_EQ(presentation::ObjectOrder(*back, presentation::KindText, 1), 2);
  EXPECT_EQ(presentation::ObjectOrder(*back, presentation::KindWait, 1), 3);
  EXPECT_EQ(presentation::ObjectPage(*back, presentation::KindCircle, 1), 2);
  EXPECT_EQ(Describe(*back), Describe(*p));
  EXPECT_EQ(Written(*back), example);
}

TEST(ScriptWriter, AnEmptyPresentationIsFourLines) {
  EXPECT_EQ(Written(*StartUp()), Lines({"usemouse", "page", "1", "pagesplit"}));
  // Page 1 is written even when no page is declared (a file that was empty).
  EXPECT_EQ(Rewritten(""), Lines({"usemouse", "page", "1", "pagesplit"}));
}

// Numbers 1 to 6 go to line, text, line, font, box, line. With 1 deleted and 4 used by the font,
// the page's objects sit at 2, 3, 5 and 6, and the writer must not stop at either gap.
TEST(ScriptWriter, HolesFromFontsAndDeletionsAreSteppedOver) {
  auto p = StartUp();
  presentation::CreateObject(*p, presentation::KindLine);
  const int text = presentation::CreateObject(*p, presentation::KindText);
  presentation::CreateObject(*p, presentation::KindLine);
  presentation::DeleteObject(*p, presentation::KindLine, 1);
  presentation::CreateObject(*p,
                             presentation::KindFont);  // takes number 4, written ahead of the pages
  // Without a port the font line would be left out. The empty file name does not prevent it from
  // being written.
  p->PresFontTable[1].port = 12;
  presentation::CreateObject(*p, presentation::KindBox);
  presentation::CreateObject(*p, presentation::KindLine);
  p->PresTextStrings[text] = "a, b";
  EXPECT_EQ(Written(*p),
            Lines({"usemouse", "page", "1", "fopen", "\"\",12", "text", "0,0,\"a, b\",0,0", "line",
                   "0,0,0,0,0", "box", "0,0,0,0,0", "line", "0,0,0,0,0", "pagesplit"}));
}

// Fonts 1, 2, 4, 5 and 6 keep port 0 and disappear. Port -5 counts as a port, and slot 3 comes
// before slot 7 although its port was set later.
TEST(ScriptWriter, FontsWithoutAPortAreLeftOutAndOthersWrittenInSlotOrder) {
  auto p = StartUp();
  for (int i = 1; i <= 7; ++i) presentation::CreateObject(*p, presentation::KindFont);
  p->PresFontTable[7].port = 12;
  p->PresFontFiles[7] = "F7.FON";
  p->PresFontTable[3].port = -5;
  EXPECT_EQ(Written(*p), Lines({"usemouse", "page", "1", "fopen", "\"\",-5", "fopen",
                                "\"F7.FON\",12", "pagesplit"}));
}

TEST(ScriptWriter, EveryDeclaredOrOccupiedPageIsWrittenInOrder) {
  auto p = StartUp();
  // Waits are created from page 2 on, so the wait of page n has slot n - 1. The edits further down
  // rely on this.
  for (int page = 2; page <= 12; ++page) {
    ASSERT_TRUE(presentation::CreatePage(*p));
    presentation::CreateObject(*p, presentation::KindWait);
  }
  std::string bytes = Written(*p);
  // Page 12 comes last, which shows that pages are ordered by number and not as text.
  EXPECT_NE(bytes.find("\r\npage\r\n12\r\nwait\r\npagesplit\r\n"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("pagesplit\r\npage\r\n12\r\nwait\r\npagesplit\r\n")) << bytes;

  // A page that is not declared in between loses nothing after it; a page
  // that holds objects is written even when not declared.
  p->PageExists[5] = 0;
  p->PageExists[7] = 0;
  p->PresWaitTable[6].page = 0;  // the wait of page 7
  // Page 50 is declared without objects and page 49 has an object without a declaration; either is
  // enough for a page to be written. Page 2 is left with neither.
  p->PageExists[50] = 50;
  p->PresWaitTable[1].page = 49;  // the wait of page 2
  p->PageExists[2] = 0;
  bytes = Written(*p);
  EXPECT_EQ(bytes.find("page\r\n2\r\n"), std::string::npos);
  // Pages 4, 5, 6 and 8 follow one another directly: the missing page 7 leaves no empty block and
  // does not end the output.
  EXPECT_NE(bytes.find("pagesplit\r\npage\r\n4\r\nwait\r\npagesplit\r\npage\r\n5\r\nwait\r\n"
                       "pagesplit\r\npage\r\n6\r\nwait\r\npagesplit\r\npage\r\n8\r\n"),
            std::string::npos);
  EXPECT_TRUE(
      bytes.ends_with("page\r\n12\r\nwait\r\npagesplit\r\npage\r\n49\r\nwait\r\npagesplit\r\npage\r"
                      "\n50\r\npagesplit\r\n"))
      << bytes;
}

TEST(ScriptWriter, AStringWithAQuoteIsWrittenBareOrRefused) {
  auto p = StartUp();
  const int s = presentation::CreateObject(*p, presentation::KindBitmap);
  // A quote inside the string would end a quoted field early, so the writer falls back to the bare
  // form.
  p->PresBitmapFiles[s] = "say\"cheese\".bmp";
  EXPECT_EQ(Written(*p),
            Lines({"usemouse", "page", "1", "bitmap", "0,0,say\"cheese\".bmp", "pagesplit"}));

  // Without a quote in it, a string can go between quotes, where commas and leading blanks do no
  // harm. With one it must go bare, and then a comma would end the field, a leading blank would be
  // skipped and a leading quote would open a quoted field. A trailing blank survives in the bare
  // form. A line feed is refused.
  const struct {
    std::string_view text;
    bool writable;
  } cases[] = {
      {"", true},        {"a, b", true},   {" lead", true}, {"a\"b", true},    {"a\"b ", true},
      {"a\"b,c", false}, {" a\"b", false}, {"\"ab", false}, {"ab\ncd", false}, {"a\rb", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(presentation::ScriptStringWritable(c.text), c.writable) << "string: " << c.text;
  }

  // The quotes rule out the quoted form and the comma rules out the bare one.
  p->PresBitmapFiles[s] = "say \"hi\", then go";
  // Filled beforehand to show that a refused write leaves the output empty, not holding old or
  // partial bytes.
  std::string bytes = "old";
  const presentation::ScriptResult result = presentation::WritePresentation(*p, bytes);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.line, 0);
  EXPECT_NE(result.reason.find("Bitmap 1"), std::string::npos) << result.reason;
  EXPECT_EQ(bytes, "");
}

// Values may be spread over lines: in the "line" case 1, 2 and 3 come from one line, 4 from the
// next non-empty one and 5 from "+05", after which "6 7" is skipped. In the first case "text "
// with its trailing blank is not a keyword, so the value line below it is skipped too.
TEST(ScriptReader, ReadsEveryKeywordAndFieldForm) {
  const struct {
    // The expected side is the writer's form, not an echo of the input: lower-case keywords, CR
    // LF, "usemouse" first, fonts ahead of the other objects and quoted strings where possible.
    std::string input, expected;
  } cases[] = {
      // Keyword case; lines with blanks around a keyword and stray lines are skipped.
      {"Page\n1\nSCREEN\n1\nsCrEeN\n2\ntext \n1,2,\"a\",3,4\n\nrubbish\npagesplit\n",
       Lines({"usemouse", "page", "1", "screen", "1", "screen", "2", "pagesplit"})},
      // LF alone, CR LF and no line end after the last line read the same.
      {"page\r\n1\r\ncircle\r\n1,2,3,4",
       Lines({"usemouse", "page", "1", "circle", "1,2,3,4", "pagesplit"})},
      // A field ends at a comma or a line end, a number also at a blank; leading
      // zeros are decimal; values after a record's last field are skipped.
      {"line\n1 ,2 , 3,\n\n  4\n+05 6 7\nwait\n",
       Lines({"usemouse", "page", "1", "line", "1,2,3,4,5", "wait", "pagesplit"})},
      {"text\n-10\n010\n\"Hi, there\"\n14\n10\n",
       Lines({"usemouse", "page", "1", "text", "-10,10,\"Hi, there\",14,10", "pagesplit"})},
      {"icon\n1,2,  bare name ,3\nbitmap\n4,5,\"q\" ,9\nfopen\nx\"y.fon,7,8\n",
       Lines({"usemouse", "page", "1", "fopen", "x\"y.fon,7", "icon", "1,2,\"bare name \",3",
              "bitmap", "4,5,\"q\"", "pagesplit"})},
      // Objects ahead of the first page line belong to page 1, numbered from 1.
      {"circle\n1,2,3,4\npage\n1\nwait\n",
       Lines({"usemouse", "page", "1", "circle", "1,2,3,4", "wait", "pagesplit"})},
      // A page met again continues its numbering.
      {"page\n1\nline\n1,1,1,1,1\npage\n2\nbox\n2,2,2,2,2\npage\n1\ncircle\n3,3,3,3\n",
       Lines({"usemouse", "page", "1", "line", "1,1,1,1,1", "circle", "3,3,3,3", "pagesplit",
              "page", "2", "box", "2,2,2,2,2", "pagesplit"})},
      // Declared pages are kept even when empty or after a missing page.
      {"usemouse\npage\n3\nwait\npage\n5\n",
       Lines({"usemouse", "page", "1", "pagesplit", "page", "3", "wait", "pagesplit", "page", "5",
              "pagesplit"})},
      {"usemouse\npage\n1\npagesplit\n", Lines({"usemouse", "page", "1", "pagesplit"})},
  };
  for (const auto& c : cases) EXPECT_EQ(Rewritten(c.input), c.expected) << "input: " << c.input;
}

TEST(ScriptReader, CountersPointPastEverythingRead) {
  auto p = StartUp();
  // Reading must set each kind's counter anew. Circles do not occur in the text, so theirs has to
  // fall back to 1.
  p->NextSlot[presentation::KindCircle] = 40;  // left from an earlier presentation
  p->DeleteList[3] = "Text 1";
  ASSERT_TRUE(
      presentation::ReadPresentationText(*p,
                                         "page\n1\ntext\n0,0,a,0,0\ntext\n0,0,b,0,0\npage\n4\n"
                                         "wait\npage\n2\nfopen\nf,10\n")
          .ok);
  EXPECT_EQ(p->NextSlot[presentation::KindText], 3);
  EXPECT_EQ(p->NextSlot[presentation::KindWait], 2);
  EXPECT_EQ(p->NextSlot[presentation::KindFont], 2);
  EXPECT_EQ(p->NextSlot[presentation::KindCircle], 1);
  // The highest page number counts, not the number of declared pages: 1, 4 and 2 are declared, yet
  // the count is 4. The current page becomes 1 although the text ends on page 2.
  EXPECT_EQ(p->PageCount, 4);
  EXPECT_EQ(p->NextPageNumber, 5);
  EXPECT_EQ(p->CurrentPage, 1);
  EXPECT_EQ(p->PageExists[3], 0);
  // Indexed by page, with entry 0 unused. Two texts leave page 1 at 3; the wait on page 4 and the
  // font read under page 2 each move their counter to 2. Page 3 is undeclared but still starts at
  // 1, as does page 5, which CreatePage makes next.
  const int16_t nextOrder[] = {0, 3, 2, 1, 2, 1};
  for (int page = 1; page <= 5; ++page) EXPECT_EQ(p->PageNextOrder[page], nextOrder[page]) << page;
  EXPECT_EQ(p->TypeNames[presentation::KindText], "Text");
  // The delete list is not part of what a read replaces.
  EXPECT_EQ(p->DeleteList[3], "Text 1");

  // New objects neither overwrite loaded ones nor share their numbers.
  EXPECT_EQ(presentation::CreateObject(*p, presentation::KindText), 3);
  EXPECT_EQ(presentation::ObjectOrder(*p, presentation::KindText, 3), 3);
  ASSERT_TRUE(presentation::CreatePage(*p));
  EXPECT_EQ(p->CurrentPage, 5);

  // An empty text gives the start-up counters but, unlike the start-up state, leaves page 1
  // undeclared.
  ASSERT_TRUE(presentation::ReadPresentationText(*p, "").ok);
  EXPECT_EQ(p->PageExists[1], 0);
  EXPECT_EQ(p->PageNextOrder[1], 1);
  EXPECT_EQ(p->PageCount, 1);
  EXPECT_EQ(p->NextPageNumber, 2);
  EXPECT_EQ(p->NextSlot[presentation::KindText], 1);
}

TEST(ScriptReader, RefusesWhatItCannotHoldWholeAndKeepsThePresentation) {
  std::string hundredTexts;
  for (int i = 0; i < 100; ++i) hundredTexts += "text\r\n1,2,\"t\",3,4\r\n";
  const struct {
    std::string input;
    // A bad value is reported at its own line, with empty lines counted. A record cut off by the
    // end of the file is reported at its keyword, and so is an object beyond the limit.
    int line;
    std::string reason;
  } cases[] = {
      {"page\r\n51\r\n", 2, "page number 51 is outside 1..50"},
      {"page\r\n\r\n 0 \r\nwait\r\n", 3, "page number 0 is outside 1..50"},
      {"page\r\n-1", 2, "page number -1 is outside 1..50"},
      {"page\r\n1\r\ntext\r\n1,2,\"a\",x,5\r\n", 4, "\"x\" is not a whole number"},
      {"text\r\n1,2,\"a\",1.5,5\r\n", 2, "\"1.5\" is not a whole number"},
      {"line\r\n1\r\n2\r\n3x\r\n4\r\n5\r\n", 4, "\"3x\" is not a whole number"},
      {"box\r\n1,2,,4,5\r\n", 2, "a number is missing"},
      {"circle\r\n1,2,32768,1\r\n", 2, "32768 is outside the range -32768..32767"},
      {"screen\r\n-40000\r\n", 2, "-40000 is outside the range -32768..32767"},
      {"usemouse\r\npage\r\n1\r\nline\r\n1,2,3,4\r\n", 4,
       "the file ends before the values of \"line\" are complete"},
      {"wait\r\nSCREEN", 2, "the file ends before the values of \"screen\" are complete"},
      {"page\r\n\r\n", 1, "the file ends before the values of \"page\" are complete"},
      {"fopen\r\n", 1, "the file ends before the values of \"fopen\" are complete"},
      {hundredTexts + "page\r\n2\r\ntext\r\n1,2,\"t\",3,4\r\n", 203,
       "more than 100 texts; the designer holds at most 100 of each kind"},
  };
  // One presentation serves all cases, so damage from any refused read would show in the
  // comparison that follows it. Its backdrop makes it differ from a start-up state, so a mere
  // reset would be noticed as well.
  auto p = StartUp();
  const std::string loaded = Lines({"usemouse", "page", "1", "screen", "3", "pagesplit"});
  ASSERT_TRUE(presentation::ReadPresentationText(*p, loaded).ok);
  for (const auto& c : cases) {
    const presentation::ScriptResult result = presentation::ReadPresentationText(*p, c.input);
    EXPECT_FALSE(result.ok) << "input: " << c.input;
    EXPECT_EQ(result.line, c.line) << "input: " << c.input;
    EXPECT_EQ(result.reason, c.reason) << "input: " << c.input;
    EXPECT_EQ(Written(*p), loaded) << "input: " << c.input;
  }
  EXPECT_EQ(presentation::ReadPresentationText(*p, "page\r\n51\r\n").Message(),
            "line 2: page number 51 is outside 1..50");
  // Exactly 100 texts are still accepted.
  EXPECT_TRUE(presentation::ReadPresentationText(*p, hundredTexts).ok);
}

TEST(ScriptReader, CountsTheLinesItSkipsWithoutUnderstandingThem) {
  const struct {
    const char* what;
    std::string input;
    int skipped, first;
  } cases[] = {
      {"the writer's own form", Lines({"usemouse", "page", "1", "wait", "pagesplit"}), 0, 0},
      {"letter case, empty lines and blanks after the last value",
       "PAGE\n\n1\nCircle\n1,2,3,4  \nUseMouse\nPageSplit\n", 0, 0},
      {"unknown keywords", Lines({"page", "1", "frame", "animate", "wait"}), 2, 3},
      {"values after a record's last field",
       Lines({"page", "1", "circle", "1,2,3,4,5", "screen", "1 2"}), 2, 4},
      {"a keyword with a blank, and its values", Lines({"page", "1", "text ", "1,1,\"x\",0,0"}), 2,
       3},
      {"a value line out of place", Lines({"wait", "1,2,3", "page", "1"}), 1, 2},
  };
  for (const auto& c : cases) {
    auto p = StartUp();
    const presentation::ScriptResult result = presentation::ReadPresentationText(*p, c.input);
    EXPECT_TRUE(result.ok) << c.what << ": " << result.Message();
    EXPECT_EQ(result.skippedLines, c.skipped) << c.what;
    EXPECT_EQ(result.firstSkippedLine, c.first) << c.what;
  }
  // The message is built from these two fields alone, so no text has to be read for it.
  presentation::ScriptResult two;
  two.skippedLines = 2;
  two.firstSkippedLine = 3;
  EXPECT_EQ(presentation::SkippedLinesMessage(two, "talk.prs"),
            "2 lines of talk.prs were not understood (the first is line 3) and will not be saved");
}

TEST(ScriptReader, RefusesAFileOfWhichNoLineIsUnderstood) {
  const std::string loaded = Lines({"usemouse", "page", "1", "screen", "3", "pagesplit"});
  // Input with lines but no known keyword is refused even when the lines are blank, while a text
  // of no bytes is accepted below.
  for (const std::string input :
       {"Dear Anna,\nthe talk is on Friday.\n", "\n\n", "42\r\n", "{\"pages\": [1, 2]}"}) {
    auto p = StartUp();
    ASSERT_TRUE(presentation::ReadPresentationText(*p, loaded).ok);
    const presentation::ScriptResult result = presentation::ReadPresentationText(*p, input);
    EXPECT_FALSE(result.ok) << input;
    // The message carries no "line N:" prefix because the refusal concerns the file as a whole.
    EXPECT_EQ(result.Message(), "not a presentation script") << input;
    EXPECT_EQ(Written(*p), loaded) << input;
  }
  // An empty file is an empty presentation, as before.
  auto p = StartUp();
  EXPECT_TRUE(presentation::ReadPresentationText(*p, "").ok);
}

TEST(ScriptFiles, OpenAndSaveThroughFiles) {
  testing_support::Workspace workspace(false);
  auto p = StartUp();
  const presentation::ScriptResult missing = presentation::ReadPresentation(*p, "NOSUCH.PRS");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.line, 0);
  EXPECT_EQ(missing.Message(), "the file does not exist");

  presentation::CreateObject(*p, presentation::KindWait);
  ASSERT_TRUE(presentation::SavePresentation(*p, "SHOW.PRS").ok);
  const std::string saved = Lines({"usemouse", "page", "1", "wait", "pagesplit"});
  EXPECT_EQ(workspace.Read("SHOW.PRS"), saved);

  // A refused save leaves the file as it was.
  const int t = presentation::CreateObject(*p, presentation::KindText);
  // Neither form fits: it starts with a quote and also contains a comma.
  p->PresTextStrings[t] = "\"quoted\", comma";
  EXPECT_FALSE(presentation::SavePresentation(*p, "SHOW.PRS").ok);
  EXPECT_EQ(workspace.Read("SHOW.PRS"), saved);
  EXPECT_FALSE(presentation::SavePresentation(*p, "NODIR\\SHOW.PRS").ok);

  auto back = StartUp();
  ASSERT_TRUE(presentation::ReadPresentation(*back, "SHOW.PRS").ok);
  // The file still holds the first save, so the wait comes back on page 1.
  EXPECT_EQ(back->PresWaitTable[1].page, 1);
}

}  // namespace
