// The file selector's window, driven by the headless event script in this
// process: picking, typing, OK and Cancel, and where the window stands.
#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "platform/run.h"
#include "tests/support/workspace.h"
#include "toolkit/controls.h"
#include "tools/fselect/selector.h"
#include "tools/fselect/selector_window.h"

namespace {

// Screen points of the window's controls when it stands at (135, 115).
constexpr const char* kClickNameField = "click 200 335\n";
constexpr const char* kClickOk = "click 440 175\n";
constexpr const char* kClickCancel = "click 440 215\n";
constexpr const char* kClickFirstRow = "click 200 178\n";
constexpr const char* kClickSecondRow = "click 200 196\n";

struct WindowRun {
  std::string answer;
  bool ended = false;  // the script ran out before OK or Cancel
};

WindowRun RunWindow(const std::string& request, const std::string& script) {
  fselect::ResetSelector();
  fselect::SelectorState& state = fselect::Selector();
  EXPECT_EQ(fselect::ParseSelectorRequest(request, state.request), "");
  fselect::ListMatchingFiles(state.request.directory, state.request.pattern, state);
  platform::ResetMachineHeadless(script);
  WindowRun run;
  try {
    run.answer = fselect::RunSelectorWindow();
  } catch (const platform::RunEnded&) {
    run.ended = true;
  }
  return run;
}

class FileSelectorWindow : public ::testing::Test {
 protected:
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
      {"picking after typing takes the row",
       std::string(kClickNameField) + "type other\nkey enter\n" + kClickFirstRow + kClickOk,
       "b.prs"},
      {"Cancel", std::string(kClickSecondRow) + kClickCancel, ""},
  };
  for (const Case& c : cases) {
    WindowRun run = RunWindow(kOpen, c.script);
    EXPECT_FALSE(run.ended) << c.what;
    EXPECT_EQ(run.answer, c.answer) << c.what;
  }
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
  EXPECT_FALSE(platform::RecordedTones().empty());
}

}  // namespace
