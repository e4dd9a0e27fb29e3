// One designer per workspace, with real processes: a second designer on a
// workspace another one holds opens it read-only or not at all, writes none
// of the workspace's own files, and after `kill -9` of both the first one's
// work is still there to recover.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/programs/designer_scripts.h"
#include "tests/support/command.h"
#include "tests/support/workspace.h"

namespace {

namespace fs = std::filesystem;

using designer_scripts::kAddWait;
using designer_scripts::kOneWait;
using designer_scripts::kTwoWaits;
// The buttons of the question about a workspace in use, and of a message.
const std::string kOpenReadOnly = "click 116 281\n";
const std::string kExitQuestion = "click 261 281\n";
const std::string kMessageOk = "click 320 259\n";

std::string Designer() {
  return testing_support::ProgramPath("norvane-designer");
}

std::string WithPrograms() {
  return "PATH=\"" + std::string(NORVANE_BIN_DIR) + ":$PATH\"; export PATH\n";
}

// A shell line that writes a sum of the workspace's own files to the file
// named after it, to show that nothing touched them.
const std::string kSumOwnFiles =
    "cat RECOVER.DAT FSELECT.INI FSELECT.DAT TEMP0.BSV TEMP1.BSV TEMP2.BSV TEMP3.BSV | md5sum >";

// The first designer with one change made and its recovery copy written,
// left running; the shell script's lines that start it ($first).
std::string StartFirst(const testing_support::Workspace& ws) {
  ws.Write("first.txt", kAddWait + "idle 1000000000\n");
  return WithPrograms() + Designer() +
         " --headless --events first.txt 2>first.err &\n"
         "first=$!\n"
         "for i in $(seq 1 1000); do [ -f RECOVER.DAT ] && break; sleep 0.01; done\n"
         "sleep 0.2\n";
}

TEST(WorkspaceLock, ASecondDesignerIsReadOnlyAndNothingIsLostAfterKillingBoth) {
  testing_support::Workspace elsewhere(false);
  testing_support::Workspace ws;
  const fs::path away = elsewhere.Dir() / "away.prs";
  // The second designer: read-only, one more change, a Save into the
  // workspace (refused), a Save in the other folder; then it waits.
  ws.Write("second.txt", kOpenReadOnly + kAddWait + kAddWait +
                             "select mine.prs\nkey ctrl+s\nshot refused.png\n" + kMessageOk +
                             "select " + away.string() + "\nkey ctrl+s\nidle 1000000000\n");
  ws.Write("both.sh", StartFirst(ws) + kSumOwnFiles +
                          "before.txt\n"
                          "TMPDIR='" +
                          elsewhere.Dir().string() + "' " + Designer() +
                          " --headless --events second.txt 2>second.err &\n"
                          "second=$!\n"
                          "for i in $(seq 1 1000); do [ -f '" +
                          away.string() +
                          "' ] && break; sleep 0.01; done\n"
                          "sleep 0.2\n"
                          "kill -0 $first && kill -0 $second && echo both running >running.txt\n"
                          "kill -9 $first $second\n"
                          "wait $first $second\n" +
                          kSumOwnFiles + "after.txt\n");
  testing_support::RunCommand("sh both.sh");
  EXPECT_EQ(ws.Read("running.txt"), "both running\n") << ws.Read("second.err");
  EXPECT_EQ(ws.Read("before.txt"), ws.Read("after.txt")) << "the second designer wrote the "
                                                            "workspace's own files";
  EXPECT_EQ(elsewhere.Read("away.prs"), kTwoWaits);
  EXPECT_FALSE(fs::exists(ws.Dir() / "mine.prs"));

  // Both killed: the next designer holds the workspace, asks nothing about
  // it and recovers the first one's work.
  ws.Write("third.txt", "click 89 281\nselect talk.prs\nkey ctrl+s\n");
  EXPECT_EQ(
      testing_support::RunCommand(WithPrograms() + Designer() + " --headless --events third.txt"),
      0);
  EXPECT_EQ(ws.Read("talk.prs"), kOneWait);
  EXPECT_EQ(ws.Read("RECOVER.DAT"), "");
}

TEST(WorkspaceLock, ExitLeavesTheWorkspaceAsItWasAndShowAndPrsTakeNoLock) {
  testing_support::Workspace ws;
  ws.Write("talk.prs", kTwoWaits);
  ws.Write("second.txt", "shot question.png\n" + kExitQuestion + "shot after.png\n");
  ws.Write("exit.sh", StartFirst(ws) + kSumOwnFiles + "before.txt\n" + Designer() +
                          " --headless --events second.txt >second.out 2>&1\n"
                          "echo $? >second.status\n" +
                          testing_support::ProgramPath("prs") +
                          " list talk.prs >list.out 2>&1; echo $? >list.status\n" +
                          testing_support::ProgramPath("norvane-show") +
                          " talk.prs --export pages >show.out 2>&1; echo $? >show.status\n" +
                          kSumOwnFiles + "after.txt\nkill -9 $first; wait $first\n");
  testing_support::RunCommand("sh exit.sh");
  EXPECT_EQ(ws.Read("second.status"), "0\n") << ws.Read("second.out");
  EXPECT_TRUE(fs::exists(ws.Dir() / "question.png"));
  EXPECT_FALSE(fs::exists(ws.Dir() / "after.png")) << "the run went on after Exit";
  EXPECT_EQ(ws.Read("before.txt"), ws.Read("after.txt"));
  EXPECT_EQ(ws.Read("list.status"), "0\n") << ws.Read("list.out");
  EXPECT_EQ(ws.Read("show.status"), "0\n") << ws.Read("show.out");
  EXPECT_TRUE(fs::exists(ws.Dir() / "pages" / "page-01.png")) << ws.Read("show.out");
}

}  // namespace
