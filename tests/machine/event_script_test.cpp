/*
 * Runs small text scripts on a machine without a window and checks what a program would read from
 * its mouse, keyboard and file selector. ResetMachineHeadless parses the script and starts the
 * machine afresh, so it comes before the first read. Each read then moves the script on by one
 * tick, and the read after the last step throws RunEnded with the exit status. The number of reads
 * is therefore the clock, and the expected tick numbers follow from the lengths of the steps.
 */
#include "machine/event_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/run.h"
#include "tests/support/workspace.h"

namespace machine {
namespace {

// One read of the mouse as "x,y" with " down" while the left button is down.
std::string ReadOnce() {
  int left = 0, right = 0, x = 0, y = 0;
  ReadMouse(left, right, x, y);
  return std::to_string(x) + "," + std::to_string(y) + (left ? " down" : "");
}

// Reads until the run ends; the reads, one line each where the state changed,
// as "tick: state".
std::string ReadUntilTheEnd() {
  std::string log, last;
  // The loop has no exit condition: it is left through the exception of a read, so a script that
  // did not end would hang the test. The read that throws is counted too, so steps filling 150
  // ticks give an end at 151.
  for (int tick = 1;; tick++) {
    std::string now;
    try {
      now = ReadOnce();
    } catch (const RunEnded& end) {
      return log + std::to_string(tick) + ": end " + std::to_string(end.status);
    }
    // `last` starts empty and a read yields at least "x,y", so tick 1 is logged whatever the state
    // is.
    if (now != last) log += std::to_string(tick) + ": " + now + "\n";
    last = now;
  }
}

// A click is a move, a press and a release: reads 1 to 50 see the pointer in place, 51 to 100 the
// button down, 101 to 150 the button up.
TEST(EventScript, EachStepStandsFiftyTicksAndTheRunEndsAfterTheLast) {
  ResetMachineHeadless("click 10 20");
  EXPECT_EQ(ReadUntilTheEnd(),
            "1: 10,20\n"
            "51: 10,20 down\n"
            "101: 10,20\n"
            "151: end 0");
}

// The pointer is placed and pressed at the start point, then each of the eight moves adds an
// eighth of the distance: 80 / 8 = 10 in x. The y values would run from -5 to -40, so clamping
// holds them at 0. The release follows at 451 + 50 = 501.
TEST(EventScript, DragMovesInEightStepsWhilePressed) {
  ResetMachineHeadless("drag 0 0 80 -40\nmove 5 5");
  EXPECT_EQ(ReadUntilTheEnd(),
            "1: 0,0\n"
            "51: 0,0 down\n"
            "101: 10,0 down\n151: 20,0 down\n201: 30,0 down\n251: 40,0 down\n"
            "301: 50,0 down\n351: 60,0 down\n401: 70,0 down\n451: 80,0 down\n"
            "501: 80,0\n"
            "551: 5,5\n"
            "601: end 0");
}

// Comments, blank lines and a carriage return at a line's end add no ticks. The pointer starts at
// 320,240 for ticks 1 to 3; the clamped move stands from 4 to 53, and "idle 0" takes no tick, so
// the next move begins at 54. It lasts to 103, and seven idle ticks lead to the end at 111.
TEST(EventScript, MovesAreClampedAndIdleStandsItsTicks) {
  ResetMachineHeadless("# a comment\n\n   \nidle 3\r\nmove 9999 -3\nidle 0\nmove 1 2\nidle 7");
  EXPECT_EQ(ReadUntilTheEnd(),
            "1: 320,240\n"
            "4: 639,0\n"
            "54: 1,2\n"
            "111: end 0");
}

TEST(EventScript, WithoutStepsTheFirstReadEndsTheRun) {
  ResetMachineHeadless();
  EXPECT_EQ(ReadUntilTheEnd(), "1: end 0");
  ResetMachineHeadless("# nothing but a comment");
  EXPECT_THROW(ReadKey(), RunEnded);
}

TEST(EventScript, KeysWaitInTheBufferInOrder) {
  ResetMachineHeadless(
      "key enter\nkey backspace\nkey escape\nkey tab\nkey up\nkey down\nkey left\nkey right\n"
      "key delete\nkey Q\nkey  \nkey #\ntype a, b\nidle 100");
  std::string keys;
  // Twelve key lines of fifty ticks put the typed text at tick 601, inside the 700 reads. The
  // closing idle keeps the run alive, since a read past the end would throw out of the test.
  for (int tick = 0; tick < 700; tick++) {
    std::string key = ReadKey();
    // A key without a character arrives as one two-byte string, so its 0 and scan code share a
    // group between bars. An empty string means that no key was waiting.
    for (unsigned char c : key) keys += std::to_string(c) + " ";
    if (!key.empty()) keys += "| ";
  }
  EXPECT_EQ(keys,
            "13 | 8 | 27 | 9 | 0 72 | 0 80 | 0 75 | 0 77 | 0 83 | 81 | 32 | 35 | "
            "97 | 44 | 32 | 98 | ");
}

// The PC keyboard's codes: Ctrl with a letter is 1..26, keys without a
// character are 0 and the scan code. Names are read in any letter case.
TEST(EventScript, KeyNamesGiveThePcKeyboardCodes) {
  struct Case {
    std::string name;
    std::string codes;
  };
  const Case cases[] = {
      {"space", "32"},    {"ctrl+a", "1"},       {"CTRL+S", "19"},      {"ctrl+z", "26"},
      {"f1", "0 59"},     {"F5", "0 63"},        {"f10", "0 68"},       {"home", "0 71"},
      {"up", "0 72"},     {"pageup", "0 73"},    {"left", "0 75"},      {"right", "0 77"},
      {"end", "0 79"},    {"down", "0 80"},      {"PageDown", "0 81"},  {"insert", "0 82"},
      {"delete", "0 83"}, {"shift+tab", "0 15"}, {"Shift+Tab", "0 15"},
  };
  for (const Case& c : cases) {
    // The key is the script's first step, so a single read both puts it in effect and fetches it.
    ResetMachineHeadless("key " + c.name);
    std::string key = ReadKey();
    std::string codes;
    for (unsigned char k : key) codes += (codes.empty() ? "" : " ") + std::to_string(k);
    EXPECT_EQ(codes, c.codes) << c.name;
  }
}

TEST(EventScript, DoubleClickAndClose) {
  // Two presses 20 ticks apart, after the move's 50.
  std::vector<ScriptStep> steps;
  ASSERT_EQ(ParseEventScript("doubleclick 5 6\nclose\n", steps), "");
  // Stops here on a wrong count, because the checks below index the vector up to 5.
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].kind, StepKind::Move);
  EXPECT_EQ(steps[0].ticks, kStepTicks);
  const StepKind clicks[] = {StepKind::Press, StepKind::Release, StepKind::Press,
                             StepKind::Release};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(steps[1 + i].kind, clicks[i]);
    // The first press and release each stand kDoubleClickTicks, so the second press comes two of
    // those after the first. Only the last release stands a full step.
    EXPECT_EQ(steps[1 + i].ticks, i < 3 ? kDoubleClickTicks : kStepTicks);
  }
  EXPECT_EQ(steps[5].kind, StepKind::Close);

  // Closing the host window ends a run that does not hold the close, and is
  // noted once for one that does.
  ResetMachineHeadless("close\n");
  EXPECT_THROW(ReadKey(), RunEnded);
  ResetMachineHeadless("close\nidle 5\n");
  // The hold has to come after the reset and before the read that puts the close in effect;
  // otherwise that read would end the run, as above. Asking for the request also clears it, so the
  // second question answers false.
  HoldHostWindowClose();
  ReadKey();
  EXPECT_TRUE(HostWindowCloseRequested());
  EXPECT_FALSE(HostWindowCloseRequested());
}

TEST(EventScript, ABadLineIsReportedWithItsNumberBeforeAnythingRuns) {
  struct Case {
    std::string script;
    std::string message;
  };
  // Blank lines count towards the line number. Step names must match in case, unlike key names.
  // 4294967296 is 2 to the 32nd, which would become 0 if cut to 32 bits, so it has to be refused
  // and not shortened.
  const Case cases[] = {
      {"move 1 2\njump 3", "line 2: unknown step \"jump\""},
      {"move 1", "line 1: \"move\" needs X Y"},
      {"move 1 2 3", "line 1: \"move\" takes only X Y"},
      {"\n\nclick 1 x", "line 3: \"click\": \"x\" is not a whole number"},
      {"drag 1 2 3", "line 1: \"drag\" needs X1 Y1 X2 Y2"},
      {"idle", "line 1: \"idle\" needs a number of ticks"},
      {"idle -1", "line 1: \"idle\" needs a number of ticks of 0 or more"},
      {"idle 1.5", "line 1: \"idle\": \"1.5\" is not a whole number"},
      {"press 1", "line 1: \"press\" takes no values"},
      {"key", "line 1: \"key\" needs one key"},
      {"key f13", "line 1: \"key\" needs one key"},
      {"key f0", "line 1: \"key\" needs one key"},
      {"key f01", "line 1: \"key\" needs one key"},
      {"key f11", "line 1: \"key\" needs one key"},
      {"key ctrl+1", "line 1: \"key\" needs one key"},
      {"key ctrl+ab", "line 1: \"key\" needs one key"},
      {"type", "line 1: \"type\" needs the text after one blank"},
      {"shot", "line 1: \"shot\" needs a file name"},
      {"doubleclick 1", "line 1: \"doubleclick\" needs X Y"},
      {"close now", "line 1: \"close\" takes nothing after it"},
      {"Move 1 2", "line 1: unknown step \"Move\""},
      {"idle 99999999999999999999", "line 1: \"idle\": \"99999999999999999999\" is too large"},
      {"idle 4294967296", "line 1: \"idle\": \"4294967296\" is too large"},
      // Control characters are escaped, and a long line is cut.
      {"ju\x1b[2Jmp\x7f 1", "line 1: unknown step \"ju\\x1B[2Jmp\\x7F\""},
      {std::string(10'000'000, 'x'), "line 1: unknown step \"" + std::string(40, 'x') + "...\""},
  };
  for (const Case& c : cases) {
    try {
      ResetMachineHeadless(c.script);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const RunEnded& end) {
      EXPECT_EQ(end.status, 2) << c.script.substr(0, 40);
      EXPECT_LT(end.message.size(), 300u) << "one readable line";
      // Compares only the start of the message, so text may follow the expected part.
      EXPECT_EQ(end.message.find("event script: " + c.message), 0u)
          << c.script.substr(0, 40) << "\ngave: " << end.message;
    }
  }
}

TEST(EventScript, ShotWritesThePictureWhenItTakesEffect) {
  testing_support::Workspace workspace(false);
  // The idle covers reads 1 and 2, and read 3 writes the first picture. That step stands until
  // read 52, so the last of the fifty further reads, number 53, writes the second. Blanks around a
  // file name are dropped, those inside it are kept.
  ResetMachineHeadless("idle 2\nshot first.png\nshot  my picture.png \t");
  ReadOnce();
  ReadOnce();
  EXPECT_FALSE(std::filesystem::exists("first.png"));
  ReadOnce();
  EXPECT_TRUE(std::filesystem::exists("first.png"));
  for (int tick = 0; tick < 50; tick++) ReadOnce();
  EXPECT_TRUE(std::filesystem::exists("my picture.png"));
}

// An answer comes from the last select in effect or, failing that, from a select that is the very
// next step, and it can be taken once. The fallback "none" tells a missing answer from an empty
// one.
TEST(SelectAnswer, TheLastStepInEffectOrTheNextOne) {
  // Before the click that opens the selector.
  ResetMachineHeadless("select a.prs\nclick 1 1");
  EXPECT_EQ(TakeSelectAnswer().value_or("none"), "a.prs");  // the next step, not yet in effect
  EXPECT_EQ(TakeSelectAnswer().value_or("none"), "none");
  for (int tick = 0; tick < 60; tick++) ReadOnce();
  EXPECT_EQ(TakeSelectAnswer().value_or("none"), "none");  // taken before it took effect

  // After the click: the selector opens once the release has taken effect.
  ResetMachineHeadless("click 1 1\nselect  My File.prs\nselect\nidle 10");
  EXPECT_EQ(TakeSelectAnswer().value_or("none"), "none");
  // After 101 reads the release has just taken effect and the select is the next step. Only one
  // blank after the word is dropped, so the name keeps its leading blank. A hundred reads later,
  // at 201, the bare select is in effect.
  for (int tick = 0; tick < 101; tick++) ReadOnce();
  EXPECT_EQ(TakeSelectAnswer().value_or("none"), " My File.prs");
  for (int tick = 0; tick < 100; tick++) ReadOnce();
  EXPECT_EQ(TakeSelectAnswer().value_or("none"), "");  // a bare select answers empty
  EXPECT_EQ(TakeSelectAnswer().value_or("none"), "none");
}

}  // namespace
}  // namespace machine
