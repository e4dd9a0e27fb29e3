// The designer's keyboard outside text entry: each shortcut, keys that go
// nowhere instead of into a later field, and the clock of a script without
// keys left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "designer/commands.h"
#include "designer/designer_state.h"
#include "designer/main_window.h"
#include "designer/undo.h"
#include "machine/event_script.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;

const std::string kTwoPages = AddDefault(9) + OpenKind(11);  // a circle on page 1, page 2 shown

TEST(Shortcuts, EachKeyDoesWhatItsButtonDoes) {
  struct Case {
    const char* what;
    std::string script;
    int page;          // CurrentPage after it
    int circlePage;    // the circle's page (0: none)
    int activeWindow;  // 2: a question is open
  };
  const Case cases[] = {
      {"PgUp", kTwoPages + "key pageup\n", 1, 1, 1},
      {"PgUp, PgDn", kTwoPages + "key pageup\nkey pagedown\n", 2, 1, 1},
      {"Ctrl+Z twice", kTwoPages + "key ctrl+z\nkey ctrl+z\n", 1, 0, 1},
      {"Ctrl+Z twice, Ctrl+Y", kTwoPages + "key ctrl+z\nkey ctrl+z\nkey ctrl+y\n", 1, 1, 1},
      {"Ctrl+N asks first", kTwoPages + "key ctrl+n\n", 2, 1, 2},
      {"Ctrl+N without changes", "key ctrl+n\n", 1, 0, 1},
      {"a shortcut in a dialog goes nowhere", AddDefault(9) + Click(kToolbarAdd) + "key ctrl+z\n",
       1, 1, 2},
  };
  for (const Case& c : cases) {
    DesignerRun run(c.script);
    EXPECT_EQ(run.Ended().status, 0) << c.what;
    EXPECT_EQ(Designer().pres.CurrentPage, c.page) << c.what;
    EXPECT_EQ(Designer().pres.PresCircleTable[1].page, c.circlePage) << c.what;
    EXPECT_EQ(toolkit::ActiveWindow(), c.activeWindow) << c.what;
  }
}

TEST(Shortcuts, DeleteAndEscapeActOnTheSelection) {
  // A circle at (100, 100), radius 20: its ring passes the screen point (140, 175).
  auto circle = [] {
    presentation::CircleRecord& c = Designer().pres.PresCircleTable[MakeObject(9)];
    c.x = 100, c.y = 100, c.radius = 20, c.colour = 4;
    designer::StartHistory();  // as if opened
    designer::RefreshCanvas();
  };
  const std::string select = Click({140, 175});
  struct Case {
    const char* what;
    std::string keys;
    int circlePage;
    int selectedKind;
  };
  const Case cases[] = {
      {"selected", "", 1, 9},
      {"Delete", "key delete\n", 0, 0},
      {"Delete, Ctrl+Z", "key delete\nkey ctrl+z\n", 1, 0},
      {"Escape", "key escape\n", 1, 0},
      {"Escape, Delete", "key escape\nkey delete\n", 1, 0},
  };
  for (const Case& c : cases) {
    DesignerRun run(select + c.keys, circle);
    EXPECT_EQ(Designer().pres.PresCircleTable[1].page, c.circlePage) << c.what;
    EXPECT_EQ(Designer().selection.kind, c.selectedKind) << c.what;
  }
}

TEST(Shortcuts, F5PlaysTheShowFromTheCurrentPage) {
  DesignerRun run("key f5\nshot during.png\nkey escape\nshot after.png\n", [] {
    presentation::Presentation& p = Designer().pres;
    MakePage();  // page 2 shown, with a blue backdrop
    p.PresBackdropTable[MakeObject(presentation::KindBackdrop)].colour = 1;
  });
  EXPECT_EQ(run.Ended().status, 0) << run.Ended().message;
  testing_support::RgbImage during, after;
  std::string error;
  ASSERT_TRUE(testing_support::ReadPng((run.Space().Dir() / "during.png").string(), during, error))
      << error;
  EXPECT_EQ(during.At(320, 240), "0,0,170");
  ASSERT_TRUE(testing_support::ReadPng((run.Space().Dir() / "after.png").string(), after, error))
      << error;
  EXPECT_NE(after.At(320, 240), "0,0,170");
}

TEST(Shortcuts, CtrlSAndCtrlOGoThroughTheSelector) {
  ProgramsOnPath programs;
  DesignerRun saved(AddDefault(9) + "select one.prs\nkey ctrl+s\n");
  EXPECT_EQ(saved.Space().Read("one.prs"),
            "usemouse\r\npage\r\n1\r\ncircle\r\n0,0,1,0\r\npagesplit\r\n");
  EXPECT_EQ(Designer().FileName, "one.prs");

  DesignerRun opened("select two.prs\nkey ctrl+o\n", [] {
    FILE* f = std::fopen("two.prs", "wb");
    std::fputs("page\r\n1\r\nwait\r\n", f);
    std::fclose(f);
  });
  EXPECT_EQ(Designer().FileName, "two.prs");
  EXPECT_EQ(Designer().pres.PresWaitTable[1].page, 1);
}

TEST(Shortcuts, KeysTypedOutsideAFieldNeverReachALaterOne) {
  // Typed on the main window and in the Text window before its field is
  // clicked: the field gets only what was typed into it.
  const std::string script = "type lost\n" + OpenKind(2) + "type gone\nkey enter\n" +
                             Click({100, 88}) + "type Hello\nkey enter\n" + Click(kAddObject);
  DesignerRun run(script);
  EXPECT_EQ(run.Ended().status, 0);
  EXPECT_EQ(Designer().pres.PresTextStrings[1], "Hello");
}

TEST(Shortcuts, AMessageTakesEnterAndEscapeAndNoShortcut) {
  ProgramsOnPath programs;
  for (const char* key : {"enter", "escape"}) {
    // The message about the missing file; Ctrl+N typed in it goes nowhere.
    DesignerRun run(
        "select a.prs\n" + Click(kOpen) + "select nothere.prs\n" + Click(kOpen) +
            "key ctrl+n\nkey " + key + "\n",
        [] {
          FILE* f = std::fopen("a.prs", "wb");
          std::fputs("page\r\n1\r\nwait\r\n", f);
          std::fclose(f);
        },
        true);
    EXPECT_NE(run.Stderr().find("nothere.prs was not opened"), std::string::npos) << key;
    EXPECT_EQ(toolkit::ActiveWindow(), 1) << key;
    EXPECT_EQ(Designer().FileName, "a.prs") << key;
  }
}

TEST(Shortcuts, LookingForAShortcutCostsNoTickWhenNoKeyWaits) {
  testing_support::Workspace workspace;
  machine::ResetMachineHeadless("idle 10000\n");
  toolkit::ResetToolkit();
  designer::ResetDesigner();
  designer::StartDesigner();
  const long long before = machine::EventScriptTicks();
  for (int i = 0; i < 100; ++i) designer::RunCommandCycle();
  // One read of the mouse a cycle, nothing more.
  EXPECT_EQ(machine::EventScriptTicks() - before, 100);
}

}  // namespace
}  // namespace designer_test
