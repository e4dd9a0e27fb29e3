// How many times one input pass reads the mouse: once for the button state,
// once per hit test, and once per round of a handler that waits. Programs
// driven by a script of ticks see every read, so the count is part of what
// the pass does.
#include <string>
#include <vector>

#include "machine/event_script.h"
#include "tests/toolkit/input_harness.h"

namespace {

using input_testing::InputTest;

long long TicksOf(const std::string& script) {
  std::vector<machine::ScriptStep> steps;
  EXPECT_EQ(machine::ParseEventScript(script, steps), "");
  long long ticks = 0;
  for (const machine::ScriptStep& step : steps) ticks += step.ticks;
  return ticks;
}

struct ReadsCase {
  const char* what;
  void (*setUp)();
  std::string script;
  long long reads;  // of the one pass that sees the button down
};

TEST_F(InputTest, OnePassReadsTheMouseAsItsScansAndHandlersSay) {
  // Each script presses once, at tick 51, and every handler below waits past
  // the release, so one pass sees the button down and every other pass reads
  // the mouse once: the reads of that pass follow from the number of passes.
  const ReadsCase cases[] = {
      // Button state, hit, 24 rounds of two reads, the round that sees the
      // release (two reads as well).
      {"push button", [] { toolkit::AddButton("OK", 100, 100, 1); }, "click 150 160", 52},
      {"close box of window 2", [] { toolkit::OpenWindow(100, 100, 300, 250, "Two", 2); },
       "click 110 110", 52},
      // Button state, hit, 49 reads waiting, close box, title strip.
      {"check box", [] { toolkit::AddCheckBox(200, 100, 0, 1); }, "click 225 125", 53},
      // Button state, up arrow, (down arrow,) then waiting until tick 101.
      {"number field up arrow", [] { toolkit::AddNumberField(100, 100, 0, 100, 1); },
       "click 158 125", 51},
      {"number field down arrow", [] { toolkit::AddNumberField(100, 100, 0, 100, 1); },
       "click 158 134", 51},
      // Button state, two arrows, row 0, 47 reads waiting, rows 1..5, close
      // box, title strip.
      {"list row",
       [] {
         const std::vector<std::string> items = {"", "a", "b"};
         toolkit::AddList(100, 100, 300, 6, 2, items, 1);
       },
       "click 200 130", 58},
      // Button state, close box, title strip, then the drag's own reads.
      {"title strip", [] {}, "click 200 30", 51},
      // Button state, hit, the entry's mouse reads until Enter arrives at
      // tick 151 and the key read that takes it, then two reads for a number
      // field elsewhere, close box, title strip.
      {"text field, then a number field",
       [] {
         toolkit::AddTextField("", 100, 100, 10, 1);
         toolkit::AddNumberField(300, 300, 0, 100, 1);
       },
       "click 130 130\nkey enter", 106},
  };
  for (const ReadsCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    c.setUp();
    toolkit::RedrawScreen();
    long long passes = 0;
    EXPECT_EQ(RunPasses([&] { ++passes; }).status, 0);
    // The run ends at read ticks + 1, inside a pass that does not return.
    EXPECT_EQ(TicksOf(c.script) + 1 - passes, c.reads);
  }
}

}  // namespace
