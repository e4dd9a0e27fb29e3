/*
 * Owns the one MachineState of the run and ties the display, mouse, keyboard and tones to the
 * backend in use. Input reads come through PollInput, which advances the input script when there
 * is no window and otherwise visits the window. A held close passes between CloseHostWindow and
 * the program through the closeRequested and closeTaken flags.
 */
#include "machine/machine.h"

#include <cstdio>
#include <utility>

#include "machine/display.h"
#include "machine/event_script.h"
#include "machine/input_poll.h"
#include "machine/keyboard.h"
#include "machine/machine_state.h"
#include "machine/mouse_driver.h"
#include "machine/run.h"
#include "machine/screen_link.h"
#include "machine/tone.h"

namespace machine {

namespace {

MachineState machine;

}  // namespace

MachineState& Machine() {
  return machine;
}

void ResetMachineState() {
  LeaveScreenLink();
  machine = MachineState{};
  ResetDisplay();
  ResetMouseDriver();
  ResetKeyboard();
  ResetTones();
  StartEventScript({});
}

void ResetMachineHeadless(std::string_view eventScript) {
  ResetMachineState();
  // Set after the reset, which replaces the options along with the rest of the state.
  machine.options.headless = true;
  std::vector<ScriptStep> steps;
  std::string error = ParseEventScript(eventScript, steps);
  if (!error.empty()) {
    std::string report = "event script: " + error;
    std::fprintf(stderr, "%s\n", report.c_str());
    throw RunEnded{2, report};
  }
  StartEventScript(std::move(steps));
}

void PollInput(InputRead read) {
  if (machine.window == nullptr) {
    if (machine.watcher != nullptr) machine.watcher->watchHeadless();
    TickEventScript();
  } else if (read == InputRead::Mouse) {
    machine.window->pollMouse();
  } else {
    machine.window->pollKeyboard();
  }
}

std::optional<std::string> TakeSelectAnswer() {
  if (std::optional<std::string> answer = TakeScriptSelect()) return answer;
  // The inherited answer is the fallback when the script has none to give; the exchange empties
  // it, so it is handed out once.
  return std::exchange(machine.inheritedSelect, std::nullopt);
}

void PrintLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void SetHostWindowTitle(std::string_view title) {
  machine.title = title;
  if (machine.window != nullptr) machine.window->setTitle(title);
}

const std::string& HostWindowTitle() {
  return machine.title;
}

void HoldHostWindowClose() {
  machine.holdClose = true;
}

bool HostWindowCloseRequested() {
  // A call that finds no new close also clears closeTaken, which counts the previous close as
  // answered. After one close the calls give true, then false, and from then on a held close is
  // merely noted again.
  machine.closeTaken = std::exchange(machine.closeRequested, false);
  return machine.closeTaken;
}

void ReturnHostWindowClose() {
  machine.closeRequested = true;
  machine.closeTaken = false;
}

void CloseHostWindow() {
  // A second close, while the first waits or is being answered, ends the run.
  if (!machine.holdClose || machine.closeRequested || machine.closeTaken) throw RunEnded{0, {}};
  machine.closeRequested = true;
}

const MachineOptions& Options() {
  return machine.options;
}
const std::vector<std::string>& ProgramArguments() {
  return machine.arguments;
}

}  // namespace machine
