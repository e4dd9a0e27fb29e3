// The question before unsaved changes are lost, asked by Exit, New, Open, the
// main window's close box and the host window's close, and each of its answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "designer/designer_state.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"
#include "toolkit/question.h"

namespace designer_test {
namespace {

using designer::Designer;

constexpr Point kSaveAnswer{177, 281}, kDiscardAnswer{294, 281}, kCancelAnswer{415, 281};
constexpr Point kQuestionCloseBox{133, 193}, kMainCloseBox{23, 23};
const std::string kChange = AddDefault(10);  // an action wait
const std::string kOneWait = "usemouse\r\npage\r\n1\r\nwait\r\npagesplit\r\n";

bool Exists(const DesignerRun& run, const char* name) {
  return std::filesystem::exists(run.Space().Dir() / name);
}

TEST(UnsavedChanges, TheQuestionWindow) {
  DesignerRun run(kChange + Click(kExit));
  const toolkit::ToolkitState& tk = toolkit::Toolkit();
  // The script ended with the question open, above the main window.
  ASSERT_EQ(toolkit::ActiveWindow(), 2);
  const toolkit::WindowRecord& w = tk.WindowTable[2];
  EXPECT_EQ(tk.WindowTitles[2], "Unsaved changes");
  EXPECT_EQ(w.x1, 120);
  EXPECT_EQ(w.y1, 180);
  EXPECT_EQ(w.x2, 520);
  EXPECT_EQ(w.y2, 300);
  EXPECT_EQ(tk.LabelTexts[toolkit::kQuestionLabel], "Save changes to the new presentation?");
  EXPECT_EQ(tk.LabelTable[toolkit::kQuestionLabel].x, 15);
  EXPECT_EQ(tk.LabelTable[toolkit::kQuestionLabel].y, 30);
  struct Expected {
    int id;
    const char* caption;
    int x;
  };
  for (const Expected& b :
       {Expected{31, "Save", 15}, Expected{32, "Discard", 120}, Expected{33, "Cancel", 245}}) {
    EXPECT_EQ(tk.ButtonCaptions[b.id], b.caption);
    EXPECT_EQ(tk.ButtonTable[b.id].x, b.x);
    EXPECT_EQ(tk.ButtonTable[b.id].y, 60);
    EXPECT_EQ(tk.ButtonTable[b.id].window, 2);
  }
}

TEST(UnsavedChanges, EveryWayOutAsksAndEveryAnswerIsHeard) {
  struct Case {
    const char* what;
    std::string leave;   // the step that would lose the changes
    std::string answer;  // and the answer to the question
    bool ended;          // the run ended right there
    bool waitKept;       // the presentation still holds the wait
  };
  const std::string discard = Click(kDiscardAnswer);
  const std::string cancel = Click(kCancelAnswer);
  const Case cases[] = {
      {"Exit, Discard", Click(kExit), discard, true, true},
      {"Exit, Cancel", Click(kExit), cancel, false, true},
      {"Exit, the question's close box", Click(kExit), Click(kQuestionCloseBox), false, true},
      {"Exit, Escape", Click(kExit), "key escape\n", false, true},
      {"the main window's close box, Discard", Click(kMainCloseBox), discard, true, true},
      {"the main window's close box, Cancel", Click(kMainCloseBox), cancel, false, true},
      {"the host window closed, Discard", "close\n", discard, true, true},
      {"the host window closed, Cancel", "close\n", cancel, false, true},
      {"New, Discard", Click(kNew), discard, false, false},
      {"New, Cancel", Click(kNew), cancel, false, true},
      {"Open, Discard", Click(kOpen), discard + "select other.prs\n", false, false},
      {"Open, Cancel", Click(kOpen), cancel, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramsOnPath programs;
    DesignerRun run(kChange + "shot before.png\n" + c.leave + c.answer + "shot after.png\n", [] {
      FILE* f = std::fopen("other.prs", "wb");
      std::fputs("usemouse\r\npage\r\n1\r\npagesplit\r\n", f);
      std::fclose(f);
    });
    EXPECT_EQ(run.Ended().status, 0) << run.Ended().message;
    EXPECT_EQ(Exists(run, "after.png"), !c.ended);
    EXPECT_EQ(Designer().pres.PresWaitTable[1].page == 1, c.waitKept);
    if (!c.ended && c.waitKept) {
      // Back in the designer with nothing of the question left on the screen.
      EXPECT_EQ(toolkit::ActiveWindow(), 1);
      EXPECT_FALSE(run.Space().Read("before.png").empty());
      EXPECT_EQ(run.Space().Read("before.png"), run.Space().Read("after.png"));
    }
  }
}

TEST(UnsavedChanges, SaveSavesFirstAndGoesOnOnlyWhenSaved) {
  ProgramsOnPath programs;
  {
    // A new presentation asks the selector for its name.
    DesignerRun run(kChange + Click(kExit) + Click(kSaveAnswer) + "select new.prs\n" +
                    "shot after.png\n");
    EXPECT_EQ(run.Space().Read("new.prs"), kOneWait);
    EXPECT_FALSE(Exists(run, "after.png"));
  }
  {
    // The selector cancelled: nothing is saved and the designer carries on.
    DesignerRun run(kChange + Click(kExit) + Click(kSaveAnswer) + "select\n" + "shot after.png\n");
    EXPECT_TRUE(Exists(run, "after.png"));
    EXPECT_EQ(Designer().pres.PresWaitTable[1].page, 1);
    EXPECT_EQ(machine::HostWindowTitle(), "new presentation * - Norvane OS Presentations");
  }
  {
    // A presentation with a name is saved under it at once, and New goes on.
    DesignerRun run("select talk.prs\n" + Click(kSave) + kChange + Click(kNew) +
                    Click(kSaveAnswer) + "shot after.png\n");
    EXPECT_EQ(run.Space().Read("talk.prs"), kOneWait);
    EXPECT_TRUE(Exists(run, "after.png"));
    EXPECT_EQ(Designer().pres.PresWaitTable[1].page, 0);
    EXPECT_EQ(Designer().FileName, "");
  }
  {
    // The save fails (the file opened is read-only): the message, then the
    // designer carries on with the changes.
    DesignerRun run(
        "select talk.prs\n" + Click(kOpen) + kChange + Click(kExit) + Click(kSaveAnswer) +
            Click(kMessageOk) + "shot after.png\n",
        [] {
          FILE* f = std::fopen("talk.prs", "wb");
          std::fputs("usemouse\r\npage\r\n1\r\npagesplit\r\n", f);
          std::fclose(f);
          std::filesystem::permissions("talk.prs", std::filesystem::perms::owner_read);
        },
        true);
    EXPECT_TRUE(Exists(run, "after.png"));
    EXPECT_NE(run.Stderr().find("talk.prs was not saved: the file is read-only"), std::string::npos)
        << run.Stderr();
    EXPECT_EQ(Designer().pres.PresWaitTable[1].page, 1);
    EXPECT_EQ(toolkit::ActiveWindow(), 1);
  }
}

TEST(UnsavedChanges, ASecondCloseWhileTheQuestionIsOpenEndsAtOnce) {
  DesignerRun run(kChange + "close\nshot asked.png\nclose\nshot after.png\n");
  EXPECT_EQ(run.Ended().status, 0) << run.Ended().message;
  EXPECT_TRUE(Exists(run, "asked.png"));
  EXPECT_FALSE(Exists(run, "after.png"));
  EXPECT_EQ(toolkit::Toolkit().WindowTitles[2], "Unsaved changes");
  // The recovery copy keeps the work.
  EXPECT_TRUE(Exists(run, "RECOVER.DAT"));

  // After Cancel the designer asks again at the next close.
  DesignerRun again(kChange + "close\n" + Click(kCancelAnswer) + "close\nshot after.png\n");
  EXPECT_TRUE(Exists(again, "after.png"));
  EXPECT_EQ(toolkit::ActiveWindow(), 2);
}

TEST(UnsavedChanges, NothingUnsavedAsksNothing) {
  ProgramsOnPath programs;
  for (const std::string& leave : {Click(kExit), std::string("close\n"), Click(kMainCloseBox)}) {
    // Saved, and a change taken back: nothing to ask.
    DesignerRun run("select talk.prs\n" + Click(kSave) + kChange + Click({147, 432}) + leave +
                    "shot after.png\n");
    EXPECT_FALSE(Exists(run, "after.png")) << leave;
  }
}

}  // namespace
}  // namespace designer_test
