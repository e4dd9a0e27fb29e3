#include "designer/colours_window.h"

#include <algorithm>
#include <string>

#include "designer/outline_trace.h"
#include "machine/display.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/screen_save.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/input.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

// Colour c is the square of kSize pixels at (kLeft + kPitchX * (c % 4),
// kTop + kPitchY * (c / 4)) of the window, outlined in black, with its number
// 4 pixels right of it.
constexpr int kLeft = 12, kTop = 30, kSize = 20, kPitchX = 46, kPitchY = 26;
constexpr int kWidth = 200, kHeight = 140;

void PaintColours(const toolkit::WindowPlace& w) {
  machine::HideMouse();
  for (int c = 0; c < 16; ++c) {
    const int x = w.x1 + kLeft + kPitchX * (c % 4), y = w.y1 + kTop + kPitchY * (c / 4);
    machine::DrawLine(x, y, x + kSize - 1, y + kSize - 1, c, machine::LineKind::FilledBox);
    machine::DrawLine(x, y, x + kSize - 1, y + kSize - 1, 0, machine::LineKind::Box);
    toolkit::DrawFontText(toolkit::DesktopFont(), std::to_string(c), x + kSize + 4, y + 4, 0);
  }
  machine::ShowMouse();
}

int ColourAt(const toolkit::FreePressRecord& press) {
  for (int c = 0; c < 16; ++c) {
    const int x = kLeft + kPitchX * (c % 4), y = kTop + kPitchY * (c / 4);
    if (press.x >= x && press.x < x + kSize && press.y >= y && press.y < y + kSize) return c;
  }
  return -1;
}

bool Escaped() {
  bool escaped = false;
  while (machine::KeyWaiting()) escaped |= machine::ReadKey() == std::string(1, machine::kEscape);
  return escaped;
}

}  // namespace

int ChooseColour(int x, int y) {
  const int below = toolkit::ActiveWindow();
  if (below < 1 || below >= toolkit::kSmallTable) return -1;
  const int id = below + 1;
  const int x1 = std::clamp(x, 0, machine::kScreenWidth - 1 - kWidth);
  const int y1 = std::clamp(y, 0, machine::kScreenHeight - 1 - kHeight);
  toolkit::RemoveWindowControls(id);
  toolkit::OpenWindow(x1, y1, x1 + kWidth, y1 + kHeight, "Colours", id);
  toolkit::RedrawScreen();
  toolkit::WindowPlace painted = toolkit::WindowPlaceOf(id);
  PaintColours(painted);

  int chosen = -1;
  for (;;) {
    toolkit::ProcessInput();
    // Put aside through its close box, which puts back the screen it covered.
    if (toolkit::ActiveWindow() != id) return -1;
    // Dragged: the toolkit painted the window afresh at its new place.
    const toolkit::WindowPlace now = toolkit::WindowPlaceOf(id);
    if (now.x1 != painted.x1 || now.y1 != painted.y1) {
      painted = now;
      PaintColours(painted);
    }
    const toolkit::FreePressRecord press = toolkit::TakeFreePress();
    if (press.window == id && (chosen = ColourAt(press)) >= 0) {
      WaitForRelease();
      break;
    }
    if (Escaped()) break;
  }
  toolkit::RemoveWindowControls(id);
  machine::HideMouse();
  machine::RestoreScreen("TEMP" + std::to_string(id));
  machine::ShowMouse();
  toolkit::CloseWindow(id);
  return chosen;
}

}  // namespace designer
