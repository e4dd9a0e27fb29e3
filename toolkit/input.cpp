/*
 * Turns a press of the left button into actions on the active window's controls. ProcessInput
 * fills a Pass with the pointer, the window and its corner, then hands it to the scans in a fixed
 * order until one ends the pass. A scan finds the control under the pointer and handles it on the
 * spot, blocking while a button is held or a text is edited. Results stay in the toolkit's tables
 * as latches for the program to collect.
 */
#include "toolkit/input.h"

#include <chrono>
#include <string>
#include <utility>

#include "machine/event_script.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "toolkit/controls.h"
#include "toolkit/input_scans.h"
#include "toolkit/paint.h"
#include "toolkit/text_entry.h"

namespace toolkit {
namespace input {

// The button reads as -1 when down. Each call also refreshes the pointer position in the pass, so
// px and py move on while a caller waits.
bool ReadLeftDown(Pass& pass) {
  int left = 0, right = 0;
  machine::ReadMouse(left, right, pass.px, pass.py);
  return left == -1;
}

void WaitForRelease(Pass& pass) {
  while (ReadLeftDown(pass)) {
  }
}

bool PointerIn(int left, int top, int width, int height) {
  return machine::MouseInRect(left, top, width, height) == -1;
}

// Returns on release or as soon as the pointer leaves the rectangle, without telling the caller
// which.
void HoldWhileInside(Pass& pass, int left, int top, int width, int height) {
  // Every round reads the button and makes the hit test, also the round that
  // sees the release.
  for (;;) {
    const bool held = ReadLeftDown(pass);
    const bool inside = PointerIn(left, top, width, height);
    if (!held || !inside) return;
  }
}

namespace {

int ButtonWidth(const std::string& caption) {
  // The hit test and the hold in PressButton share this width, so they agree on the button's edge:
  // a two-character caption gives 62 pixels.
  return 8 * static_cast<int>(caption.size()) + 46;
}

void PressButton(Pass& pass, int b) {
  ToolkitState& tk = Toolkit();
  const ButtonRecord& button = tk.ButtonTable[b];
  const std::string& caption = tk.ButtonCaptions[b];
  const int bx = button.x + pass.wx + 3;
  const int by = button.y + pass.wy + 26;

  machine::HideMouse();
  DrawButton(bx, by, caption, 1, 1);
  machine::ShowMouse();

  HoldWhileInside(pass, bx, by, ButtonWidth(caption), 30);

  machine::HideMouse();
  // The old button is repainted before the new one, so pressing the button that already has the
  // focus still ends with it drawn focused.
  if (const int f = tk.FocusedButton; f != 0) {
    const ButtonRecord& old = tk.ButtonTable[f];
    DrawButton(old.x + pass.wx + 3, old.y + pass.wy + 26, tk.ButtonCaptions[f], 0, 0);
  }
  ClearFocus();
  tk.ButtonTable[b].focused = 1;
  tk.FocusedButton = static_cast<int16_t>(b);
  DrawButton(bx, by, caption, 0, 1);
  machine::ShowMouse();

  // Latched only after the hold, and also when the pointer slid off with the button still down.
  tk.ButtonTable[b].pressed = 1;
}

}  // namespace

AfterScan ScanButtons(Pass& pass) {
  ToolkitState& tk = Toolkit();
  for (int b = 1; b <= kSmallTable; ++b) {
    const ButtonRecord& button = tk.ButtonTable[b];
    const std::string& caption = tk.ButtonCaptions[b];
    // An empty caption marks an unused record. Where buttons overlap, the lowest id takes the
    // press.
    if (button.window != pass.window || caption.empty()) continue;
    if (PointerIn(button.x + pass.wx + 3, button.y + pass.wy + 26, ButtonWidth(caption), 30)) {
      PressButton(pass, b);
      return AfterScan::EndPass;
    }
  }
  return AfterScan::GoOn;
}

namespace {

bool Live(const TextFieldRecord& field, int window) {
  return field.window == window && field.width != 0;
}

}  // namespace

// Tests a given point rather than the live pointer, so it also works for a press that is already
// over. Both edges count: a width of 10 covers fx to fx + 86.
bool OnTextField(const Pass& pass, int f, int x, int y) {
  const TextFieldRecord& field = Toolkit().TextFieldTable[f];
  const int fx = field.x + pass.wx;
  const int fy = field.y + pass.wy;
  return Live(field, pass.window) && x >= fx && x <= fx + 8 * field.width + 6 && y >= fy &&
         y <= fy + 28;
}

AfterScan ScanTextFields(Pass& pass) {
  ToolkitState& tk = Toolkit();
  for (int f = 1; f <= kSmallTable; ++f) {
    const TextFieldRecord& field = tk.TextFieldTable[f];
    if (!Live(field, pass.window)) continue;
    if (PointerIn(field.x + pass.wx, field.y + pass.wy, 8 * field.width + 6, 28)) {
      pass.taken = true;
      // Blocks until the entry ends. Otherwise the loop goes on to higher ids, testing the pointer
      // where it is by then.
      EditTextField(f, pass.window, pass.px);
      // A press that ended the entry is the next pass's.
      if (tk.pressLeftByEntry) return AfterScan::EndPass;
    }
  }
  return AfterScan::GoOn;
}

}  // namespace input

// Clears flags only: nothing is repainted and FocusedButton keeps its value, which PressButton
// then sets itself.
void ClearFocus() {
  ToolkitState& tk = Toolkit();
  for (int i = 1; i <= kSmallTable; ++i) {
    tk.ButtonTable[i].focused = 0;
    tk.TextFieldTable[i].focused = 0;
  }
}

void ProcessInput() {
  using input::AfterScan;
  input::Pass pass;
  const bool down = input::ReadLeftDown(pass);
  // The exchange stands first so that the flag is cleared even when the button is down; behind the
  // && it could survive and start a second pass for the same press.
  if (!std::exchange(Toolkit().pressLeftByEntry, false) && !down) return;

  pass.window = ActiveWindow();
  const WindowRecord& window = Toolkit().WindowTable[pass.window];
  // With no active window the id is 0, and entry 0 of fresh tables has x2 0, so the pass stops
  // here.
  if (window.x2 == 0) return;
  pass.wx = window.x1;
  pass.wy = window.y1;

  // The order of the scans, and which of them end the pass, is part of what
  // programs rely on: a control handled by a scan that goes on can be followed
  // by a later control the pointer rests on once the button is up.
  using Scan = AfterScan (*)(input::Pass&);
  constexpr Scan kScans[] = {
      input::ScanButtons,    input::ScanTextFields,    input::ScanNumberFields,
      input::ScanCheckBoxes, input::ScanOptionButtons, input::ScanLists,
      input::ScanCloseBox,   input::ScanTitleStrip,
  };
  for (Scan scan : kScans) {
    if (scan(pass) == AfterScan::EndPass) return;
  }
}

// Script ticks when headless, otherwise milliseconds of a clock that never jumps back. Only the
// difference between two values has a meaning.
long long ClickTime() {
  if (machine::Options().headless) return machine::EventScriptTicks();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsDoubleClick(long long earlier, long long later) {
  constexpr long long kDoubleClickMilliseconds = 500;
  constexpr long long kDoubleClickTicks = 25;
  // The limit follows the same option as ClickTime's unit and is inclusive: 500 milliseconds apart
  // is a double click, 501 is not. The earlier time must come first, as a negative difference
  // would pass too.
  return later - earlier <=
         (machine::Options().headless ? kDoubleClickTicks : kDoubleClickMilliseconds);
}

}  // namespace toolkit
