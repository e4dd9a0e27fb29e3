// The question a start-up asks about a recovery copy left in the workspace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "designer/designer_state.h"
#include "designer/recovery.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"
#include "toolkit/question.h"

namespace designer_test {
namespace {

// Leaves a recovery copy in the workspace as an earlier run would, then asks about it. The script
// in it holds one wait on page 1, which the tests look for in slot 1.
void CopyAndOffer(const std::string& name) {
  FILE* f = std::fopen(designer::kRecoveryFile, "wb");
  const std::string text = designer::RecoveryText(name, "2026-12-24 14:32",
                                                  "usemouse\r\npage\r\n1\r\nwait\r\npagesplit\r\n");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  // The file has to be closed first: until then the text may still be in the stream's buffer and
  // not in the file.
  designer::OfferRecovery();
}

TEST(RecoveryQuestion, NamesTheFileAndTheTime) {
  struct Case {
    std::string name;
    const char* text;
  };
  const Case cases[] = {
      {"talk.prs", "Recover unsaved work of talk.prs from 2026-12-24 14:32?"},
      {"", "Recover unsaved work of the new presentation from 2026-12-24 14:32?"},
  };
  for (const Case& c : cases) {
    // The script only lets time pass, so the question is still open when its window, text and
    // buttons are checked.
    DesignerRun run("idle 5\n", [&c] { CopyAndOffer(c.name); });
    const toolkit::ToolkitState& tk = toolkit::Toolkit();
    ASSERT_EQ(toolkit::ActiveWindow(), 2);
    EXPECT_EQ(tk.WindowTitles[2], "Unsaved work");
    EXPECT_EQ(tk.WindowTable[2].x1, 20);
    EXPECT_EQ(tk.WindowTable[2].y1, 180);
    EXPECT_EQ(tk.WindowTable[2].x2, 620);
    EXPECT_EQ(tk.WindowTable[2].y2, 300);
    EXPECT_EQ(tk.LabelTexts[toolkit::kQuestionLabel], c.text);
    EXPECT_EQ(tk.ButtonCaptions[31], "Recover");
    EXPECT_EQ(tk.ButtonCaptions[32], "Discard");
  }
}

TEST(RecoveryQuestion, RecoverLoadsTheWorkAsUnsavedChangesOfItsFile) {
  // The first click is on "Recover", and the last is 13 pixels in from the window's top-left
  // corner. Escape and that click must recover as well, so that only "Discard" gives the work up.
  for (const char* answer : {"click 89 281\n", "key escape\n", "click 33 193\n"}) {
    DesignerRun run(answer, [] { CopyAndOffer("talk.prs"); });
    EXPECT_EQ(designer::Designer().FileName, "talk.prs") << answer;
    EXPECT_EQ(designer::Designer().pres.PresWaitTable[1].page, 1) << answer;
    // The star marks unsaved changes: the recovered work is not yet in talk.prs, which is also why
    // the copy must still be there.
    EXPECT_EQ(machine::HostWindowTitle(), "talk.prs * - Norvane OS Presentations") << answer;
    EXPECT_NE(run.Space().Read(designer::kRecoveryFile), "") << answer;
  }
  DesignerRun discarded("click 194 281\n", [] { CopyAndOffer("talk.prs"); });
  EXPECT_EQ(designer::Designer().FileName, "");
  EXPECT_EQ(designer::Designer().pres.PresWaitTable[1].page, 0);
  EXPECT_EQ(discarded.Space().Read(designer::kRecoveryFile), "");
}

TEST(RecoveryQuestion, ALinkAtTheCopysNameIsNeverOffered) {
  DesignerRun run("idle 5\n", [] {
    const std::string text =
        designer::RecoveryText("talk.prs", "2026-12-24 14:32", "usemouse\r\npage\r\n1\r\n");
    FILE* f = std::fopen("elsewhere.dat", "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    // The link leads to a complete copy under another name, so a missing or unreadable text cannot
    // be the reason that no question appears.
    ASSERT_EQ(symlink("elsewhere.dat", designer::kRecoveryFile), 0);
    designer::OfferRecovery();
  });
  EXPECT_NE(toolkit::ActiveWindow(), 2);
  EXPECT_EQ(designer::Designer().FileName, "");
}

}  // namespace
}  // namespace designer_test
