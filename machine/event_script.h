// The input script of a headless run: one step a line (move, press, release,
// click, doubleclick, drag, key, type, idle, select, shot, close). Every read of the mouse or the
// keyboard is one tick; each step stands 50 ticks (idle N: N ticks), and the
// read after the last step has stood its time ends the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace machine {

constexpr int kStepTicks = 50;
constexpr int kDragMoves = 8;
constexpr int kDoubleClickTicks = 10;  // each press and the release between them

enum class StepKind { Move, Press, Release, Keys, Idle, Select, Shot, Close };

struct ScriptStep {
  StepKind kind = StepKind::Idle;
  int line = 0;  // the script line it came from
  int x = 0, y = 0;
  long long ticks = kStepTicks;
  std::vector<KeyCode> keys;
  std::string text;    // the select answer, the shot's file
  bool taken = false;  // a select answer already handed out
};

// Where the script of the current run stands.
struct ScriptState {
  std::vector<ScriptStep> steps;
  size_t next = 0;            // the first step that has not taken effect
  long long tick = 0;         // reads so far
  long long dueTick = 1;      // when the next step takes effect (or the run ends)
  size_t untakenSelects = 0;  // select steps that have taken effect, not yet taken
};
ScriptState& EventScript();

// An empty string on success, else "line N: what is wrong". Nothing is kept
// from a script with a bad line.
std::string ParseEventScript(std::string_view script, std::vector<ScriptStep>& steps);

// Starts the clock: the first step takes effect at the next tick.
void StartEventScript(std::vector<ScriptStep> steps);
// One tick: the steps due take effect; past the end, the run ends normally.
void TickEventScript();
// The reads of the mouse and the keyboard so far (the ticks of the clock).
long long EventScriptTicks();
// The pending select answer: the last select step that has taken effect and
// not yet been taken; else the next step when it is a select.
std::optional<std::string> TakeScriptSelect();

}  // namespace machine
