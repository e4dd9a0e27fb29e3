// Autorecovery as a user meets it: the designer is killed with unsaved
// changes (a real kill of a real process), and the next start offers the work.
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/designer_scripts.h"
#include "tests/support/command.h"
#include "tests/support/workspace.h"

namespace {

using designer_scripts::kAddWait;
using designer_scripts::kEmpty;
using designer_scripts::kOneWait;
// The question's buttons on the screen.
const std::string kRecover = "click 89 281\n";
const std::string kDiscard = "click 194 281\n";

std::string Designer() {
  return testing_support::ProgramPath("norvane-designer");
}

// Runs the designer on the script until the recovery copy is there, then
// kills it (SIGKILL: nothing of the designer runs after it). The exit status
// of the killed process, as the shell reports it.
int RunAndKill(const testing_support::Workspace& ws, const std::string& script) {
  ws.Write("work.txt", script + "idle 1000000000\n");
  ws.Write("kill.sh",
           "PATH=\"" + std::string(NORVANE_BIN_DIR) + ":$PATH\"; export PATH\n" + Designer() +
               " --headless --events work.txt 2>designer.err &\n"
               "pid=$!\n"
               "for i in $(seq 1 1000); do [ -f RECOVER.DAT ] && break; sleep 0.01; done\n"
               "kill -9 $pid\n"
               "wait $pid\n"
               "echo \"status $?\" >status.txt\n");
  testing_support::RunCommand("sh kill.sh");
  const std::string status = ws.Read("status.txt");
  return status.rfind("status ", 0) == 0 ? std::stoi(status.substr(7)) : -1;
}

int RunDesigner(const testing_support::Workspace& ws, const std::string& script) {
  ws.Write("next.txt", script);
  return testing_support::RunCommand("PATH=\"" + std::string(NORVANE_BIN_DIR) +
                                     ":$PATH\"; export PATH; " + Designer() +
                                     " --headless --events next.txt");
}

TEST(Recovery, WorkOfAKilledDesignerIsRecovered) {
  testing_support::Workspace ws;
  ws.Write("talk.prs", kEmpty);
  EXPECT_EQ(RunAndKill(ws, "select talk.prs\nclick 130 56\n" + kAddWait), 128 + 9);
  const std::string copy = ws.Read("RECOVER.DAT");
  ASSERT_NE(copy.find("\"talk.prs\",\""), std::string::npos) << copy;
  EXPECT_NE(copy.find(kOneWait), std::string::npos) << copy;
  EXPECT_EQ(ws.Read("talk.prs"), kEmpty);

  // Recover, then Ctrl+S: the selector is offered talk.prs, and OK saves there.
  EXPECT_EQ(RunDesigner(ws, kRecover + "shot recovered.png\nselect talk.prs\nkey ctrl+s\n"), 0);
  EXPECT_EQ(ws.Read("talk.prs"), kOneWait);
  EXPECT_EQ(ws.Read("FSELECT.INI"), "\"Save\",\"C:\",\"\\\",\"*.prs\",135,115\r\n\"talk.prs\"\r\n");
  // Saved: the copy is gone, and the next start asks nothing.
  EXPECT_EQ(ws.Read("RECOVER.DAT"), "");
}

TEST(Recovery, DiscardForgetsTheWork) {
  testing_support::Workspace ws;
  EXPECT_EQ(RunAndKill(ws, kAddWait), 128 + 9);
  ASSERT_NE(ws.Read("RECOVER.DAT"), "");
  EXPECT_EQ(RunDesigner(ws, kDiscard + "select new.prs\nkey ctrl+s\n"), 0);
  EXPECT_EQ(ws.Read("RECOVER.DAT"), "");
  EXPECT_EQ(ws.Read("new.prs"), kEmpty);
}

TEST(Recovery, NoCopyStaysOnceNothingIsUnsaved) {
  struct Case {
    const char* what;
    std::string script;
  };
  const Case cases[] = {
      {"saved", kAddWait + "select a.prs\nkey ctrl+s\n"},
      {"undone", kAddWait + "key ctrl+z\n"},
      {"discarded at Exit", kAddWait + "click 582 56\nclick 294 281\n"},
      {"replaced by New", kAddWait + "key ctrl+n\nclick 294 281\n"},
  };
  for (const Case& c : cases) {
    testing_support::Workspace ws;
    EXPECT_EQ(RunDesigner(ws, c.script + "shot end.png\n"), 0) << c.what;
    EXPECT_EQ(ws.Read("RECOVER.DAT"), "") << c.what;
  }
  // With the change still unsaved when the script ends, the copy stays.
  testing_support::Workspace ws;
  EXPECT_EQ(RunDesigner(ws, kAddWait), 0);
  EXPECT_NE(ws.Read("RECOVER.DAT"), "");
}

}  // namespace
