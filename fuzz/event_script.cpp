// The headless input script from an arbitrary file: parsing never fails other
// than by a report, and a parsed script runs (for as long as forty steps
// stand) with the pointer on the surface, ending only normally.
#include "machine/event_script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<machine::ScriptStep> steps;
  if (!machine::ParseEventScript(text, steps).empty()) return 0;
  for (const machine::ScriptStep& step : steps) {
    if (step.kind == machine::StepKind::Shot) return 0;  // no files from the fuzzer
  }
  // A fresh machine running the steps already parsed: the same state as
  // ResetMachineHeadless(text), without reading the script twice.
  machine::ResetMachineHeadless({});
  machine::StartEventScript(std::move(steps));
  try {
    // Forty steps' worth of ticks: a script that stands longer only idles.
    for (int tick = 0; tick < 2000; tick++) {
      int left = 0, right = 0, x = 0, y = 0;
      machine::ReadMouse(left, right, x, y);
      if (x < 0 || x > 639 || y < 0 || y > 479) __builtin_trap();
      machine::ReadKey();
      machine::TakeSelectAnswer();
    }
  } catch (const machine::RunEnded& end) {
    if (end.status != 0) __builtin_trap();
  }
  return 0;
}
