// A designer on a workspace another one holds: the question it asks, and
// what read-only leaves alone.
#include "designer/workspace_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "designer/recovery.h"
#include "files/file_lock.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"
#include "toolkit/question.h"

namespace designer_test {
namespace {

// The run's start-up finds the workspace held (by this test, through a lock
// of its own) and asks.
void HeldAndAsked() {
  files::FileLock other;
  ASSERT_EQ(files::LockFile(designer::kWorkspaceLockFile, other), "");
  ASSERT_TRUE(designer::TakeWorkspace());
  files::UnlockFile(other);  // the run stays read-only all the same
  designer::AskOpenReadOnly();
}

TEST(WorkspaceLock, TheQuestionNamesTheOtherDesigner) {
  DesignerRun run("idle 5\n", HeldAndAsked);
  const toolkit::ToolkitState& tk = toolkit::Toolkit();
  ASSERT_EQ(toolkit::ActiveWindow(), 2);
  EXPECT_EQ(tk.WindowTitles[2], "Workspace in use");
  EXPECT_EQ(
      tk.LabelTexts[toolkit::kQuestionLabel],
      "This workspace is open in another designer (process " + std::to_string(::getpid()) + ")");
  EXPECT_EQ(tk.ButtonCaptions[designer::kOpenReadOnlyButton], "Open read-only");
  EXPECT_EQ(tk.ButtonCaptions[designer::kExitReadOnlyButton], "Exit");
  designer::LeaveWorkspace();
}

TEST(WorkspaceLock, ReadOnlyKeepsNoRecoveryCopyAndExitEndsTheRun) {
  {
    DesignerRun run("click 116 281\n" + AddDefault(12), HeldAndAsked);
    EXPECT_TRUE(designer::ReadOnlyWorkspace());
    EXPECT_EQ(machine::HostWindowTitle(),
              "new presentation * (read-only) - Norvane OS Presentations");
    EXPECT_FALSE(std::filesystem::exists(run.Space().Dir() / designer::kRecoveryFile));
    // Its screen saves lie in a folder of its own, outside the workspace.
    const std::string own = designer::Workspace().ownFolder;
    ASSERT_FALSE(own.empty());
    EXPECT_TRUE(std::filesystem::exists(own + "/TEMP20.BSV"));
    EXPECT_FALSE(std::filesystem::exists(run.Space().Dir() / "TEMP20.BSV"));
    EXPECT_NE(designer::SaveRefusal("talk.prs"), "");
    EXPECT_NE(designer::SaveRefusal("sub\\talk.prs"), "");
    EXPECT_EQ(designer::SaveRefusal(own + "/talk.prs"), "");
    designer::LeaveWorkspace();
    EXPECT_FALSE(std::filesystem::exists(own));
    EXPECT_EQ(designer::SaveRefusal("talk.prs"), "");
  }
  for (const char* answer : {"click 261 281\n", "key escape\n"}) {
    DesignerRun run(std::string(answer) + "click 301 56\n", HeldAndAsked);
    EXPECT_EQ(run.Ended().status, 0) << answer;
    EXPECT_EQ(toolkit::ActiveWindow(), 1) << answer << ": the run went on";
    designer::LeaveWorkspace();
  }
}

}  // namespace
}  // namespace designer_test
