// The file selector's window, driven by the headless event script in this
// process: picking, typing, OK and Cancel, and where the window stands.
#include <gtest/gtest.h>

#include <string>

#include "machine/machine.h"
#include "machine/run.h"
#include "programs/fselect/selector.h"
#include "programs/fselect/selector_window.h"
#include "tests/support/workspace.h"
#include "toolkit/controls.h"
#include "toolkit/question.h"

namespace {

// Screen points of the window's controls when it stands at (135, 115).
constexpr const char* kClickNameField =
    "click 380 335\n";  // right of the name: the caret at its end
// These are screen points, not offsets: OK lies 305,60 from the corner, so 135 + 305 = 440 and 115
// + 60 = 175. A request with another corner needs other points.
constexpr const char* kClickOk = "click 440 175\n";
constexpr const char* kClickCancel = "click 440 215\n";
// Rows are 18 pixels apart. With the fixture's files the first row is b.prs and the second
// Intro.prs, as the list is sorted without regard to case.
constexpr const char* kClickFirstRow = "click 200 178\n";
constexpr const char* kClickSecondRow = "click 200 196\n";

struct WindowRun {
  std::string answer;
  bool ended = false;  // the script ran out before OK or Cancel
};

// Takes the steps in the order they depend on each other: the state shared between runs is
// cleared, the request is read into it, the listing uses that request's directory and pattern, and
// the machine gets its script before the window starts to read events.
WindowRun RunWindow(const std::string& request, const std::string& script) {
  fselect::ResetSelector();
  fselect::SelectorState& state = fselect::Selector();
  EXPECT_EQ(fselect::ParseSelectorRequest(request, state.request), "");
  fselect::ListMatchingFiles(state.request.directory, state.request.pattern, state);
  machine::ResetMachineHeadless(script);
  WindowRun run;
  // Cancel and a script that runs out both leave the answer empty. The exception tells them apart,
  // so tests of an empty answer look at ended as well.
  try {
    run.answer = fselect::RunSelectorWindow();
  } catch (const machine::RunEnded&) {
    run.ended = true;
  }
  return run;
}

class FileSelectorWindow : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so files that one test adds are written on
  // top of just these three. The picture is there to be left out by "*.prs".
  FileSelectorWindow() {
    ws_.Write("Intro.prs", "usemouse\r\npage\r\n1\r\npagesplit\r\n");
    ws_.Write("b.prs", "usemouse\r\npage\r\n1\r\npagesplit\r\n");
    ws_.Write("picture.bmp", "BM");
  }
  testing_support::Workspace ws_;
};

const std::string kOpen = "\"Open\",\"C:\",\"\\\",\"*.prs\",135,115\r\n";

TEST_F(FileSelectorWindow, AnswersWhatWasPickedOrTyped) {
  struct Case {
    const char* what;
    std::string script;
    std::string answer;
  };
  // The backspaces are counted: five of them empty a field holding "b.prs". Where x is typed after
  // a picked name, "b.prs" becomes "b.prsx" and gets no second ending, because it already has a
  // dot. Enter in the field answers at once, so a click on OK after it is not needed for the
  // answer.
  const Case cases[] = {
      {"a picked row", std::string(kClickSecondRow) + kClickOk, "Intro.prs"},
      {"a typed name gets the ending",
       std::string(kClickNameField) + "type new talk\nkey enter\n" + kClickOk, "new talk.prs"},
      {"typing after picking edits the picked name",
       std::string(kClickFirstRow) + kClickNameField +
           "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\ntype c\nkey "
           "enter\n" +
           kClickOk,
       "c.prs"},
      {"Enter in the name field answers as OK does",
       std::string(kClickFirstRow) + kClickNameField + "type x\nkey enter\n", "b.prsx"},
      {"the name field takes keys from the start", "type talk\nkey enter\n", "talk.prs"},
      {"Tab goes back into the field",
       std::string(kClickSecondRow) + "key tab\ntype x\nkey enter\n", "Intro.prsx"},
      {"Enter outside the field too", std::string(kClickFirstRow) + "key enter\n", "b.prs"},
      {"a double click on a row answers with it", "doubleclick 200 196\n", "Intro.prs"},
      {"Escape", std::string(kClickSecondRow) + "key escape\n", ""},
      {"Escape while typing a name", std::string(kClickNameField) + "type new\nkey escape\n", ""},
      {"Cancel", std::string(kClickSecondRow) + kClickCancel, ""},
  };
  for (const Case& c : cases) {
    WindowRun run = RunWindow(kOpen, c.script);
    EXPECT_FALSE(run.ended) << c.what;
    EXPECT_EQ(run.answer, c.answer) << c.what;
  }
}

TEST_F(FileSelectorWindow, TwoSlowClicksOnARowAreNoDoubleClick) {
  // Two clicks stand 150 ticks apart: the row is chosen, nothing answered.
  WindowRun run = RunWindow(kOpen, std::string(kClickSecondRow) + kClickSecondRow);
  EXPECT_TRUE(run.ended);
  // The toolkit's state outlives the run, so the field can still be read after the script has
  // ended.
  EXPECT_EQ(toolkit::Toolkit().TextFieldTexts[1], "Intro.prs");
}

// The second line is the current file's name in quotes, which the name field starts with.
const std::string kSaveTalk = "\"Save\",\"C:\",\"\\\",\"*.prs\",135,115\r\n\"talk.prs\"\r\n";
// "Replace NAME?" over the selector: Yes and No.
constexpr const char* kClickYes = "click 188 282\n";
// Both points belong to a question whose corner is at 135,181, which the test below checks; if it
// moves, these clicks miss.
constexpr const char* kClickNo = "click 289 282\n";

TEST_F(FileSelectorWindow, ASaveStartsWithTheCurrentNameAndAsksBeforeReplacingAnother) {
  // The current file has to exist here. Otherwise an unasked save to it would show no more than
  // that there was nothing to replace. In the list it comes third, so the two row clicks keep
  // their meaning.
  ws_.Write("talk.prs", "usemouse\r\npage\r\n1\r\npagesplit\r\n");
  struct Case {
    const char* what;
    std::string script;
    std::string answer;
    bool asked;  // the question was shown
  };
  // Eight backspaces empty "talk.prs". In the last case the question comes up twice: first for the
  // typed Intro, which No turns down, then for b.prs, which Yes accepts.
  const Case cases[] = {
      {"OK saves to the current file, unasked", kClickOk, "talk.prs", false},
      {"a new name, unasked",
       std::string(kClickNameField) + "key backspace\nkey backspace\nkey backspace\nkey "
                                      "backspace\nkey backspace\nkey backspace\nkey backspace\nkey "
                                      "backspace\ntype new\nkey enter\n",
       "new.prs", false},
      {"another file, Yes", std::string(kClickSecondRow) + kClickOk + kClickYes, "Intro.prs", true},
      {"another file, No, then Cancel",
       std::string(kClickSecondRow) + kClickOk + kClickNo + kClickCancel, "", true},
      {"a double click on another file asks too", std::string("doubleclick 200 178\n") + kClickYes,
       "b.prs", true},
      // No keeps the typed name in the field; a click on the row chosen before
      // puts its name back, and that is the answer.
      {"the chosen row clicked again",
       std::string(kClickFirstRow) + kClickNameField +
           "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey "
           "backspace\ntype Intro\nkey enter\n" +
           kClickNo + kClickFirstRow + kClickOk + kClickYes,
       "b.prs", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowRun run = RunWindow(kSaveTalk, c.script);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.answer, c.answer);
    // The question is window 2 and bears the request's caption. Its title can still be read after
    // it has been answered, which is how a finished run shows that it was asked.
    EXPECT_EQ(toolkit::Toolkit().WindowTitles[2] == "Save", c.asked);
  }
  // The question itself, left open when the script ends.
  WindowRun open = RunWindow(kSaveTalk, std::string(kClickSecondRow) + kClickOk);
  EXPECT_TRUE(open.ended);
  const toolkit::ToolkitState& tk = toolkit::Toolkit();
  EXPECT_EQ(toolkit::ActiveWindow(), 2);
  EXPECT_EQ(tk.LabelTexts[toolkit::kQuestionLabel], "Replace Intro.prs?");
  EXPECT_EQ(tk.WindowTable[2].x1, 135);
  EXPECT_EQ(tk.WindowTable[2].y1, 181);
  EXPECT_EQ(tk.ButtonCaptions[3], "Yes");
  EXPECT_EQ(tk.ButtonCaptions[4], "No");
  EXPECT_EQ(tk.TextFieldTexts[1], "Intro.prs");
}

TEST_F(FileSelectorWindow, TheNameFieldStartsWithTheCurrentName) {
  WindowRun run = RunWindow(kSaveTalk, "idle 1\n");
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(toolkit::Toolkit().TextFieldTexts[1], "talk.prs");
  // Run after the save on purpose: the name from the earlier request must not stay behind in the
  // field.
  WindowRun open = RunWindow(kOpen, "idle 1\n");
  EXPECT_EQ(toolkit::Toolkit().TextFieldTexts[1], "");
}

TEST_F(FileSelectorWindow, ListsTheMatchingFilesUnderTheCaption) {
  WindowRun run = RunWindow("\"Save\",\"C:\",\"\\\",\"*.prs\",135,115\r\n", kClickCancel);
  EXPECT_FALSE(run.ended);
  const toolkit::ToolkitState& tk = toolkit::Toolkit();
  EXPECT_EQ(tk.WindowTitles[1], "Save");
  EXPECT_EQ(tk.WindowTable[1].x1, 135);
  EXPECT_EQ(tk.WindowTable[1].y1, 115);
  EXPECT_EQ(tk.ListTable[1].count, 2);
  EXPECT_EQ(tk.ListItems[1][1], "b.prs");
  EXPECT_EQ(tk.ListItems[1][2], "Intro.prs");
}

TEST_F(FileSelectorWindow, StaysWholeOnTheScreen) {
  // The window is 400 wide, so from x = 600 it would reach far past 639, the last column; the same
  // holds downwards. It has to be moved left and up, yet not beyond 0.
  WindowRun run = RunWindow("\"Open\",\"C:\",\"\\\",\"*.prs\",600,470\r\n", "idle 1\n");
  EXPECT_TRUE(run.ended);
  const toolkit::WindowRecord& w = toolkit::Toolkit().WindowTable[1];
  EXPECT_LE(w.x2, 639);
  EXPECT_LE(w.y2, 479);
  EXPECT_GE(w.x1, 0);
  EXPECT_GE(w.y1, 0);
}

TEST_F(FileSelectorWindow, OkWithoutANameSoundsAndWaits) {
  WindowRun run = RunWindow(kOpen, std::string(kClickOk) + kClickCancel);
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.answer, "");
  // Had OK closed the window with an empty answer, the two checks above would pass just the same.
  // The recorded tone is what shows that OK was refused and the window waited for Cancel.
  EXPECT_FALSE(machine::RecordedTones().empty());
}

}  // namespace
