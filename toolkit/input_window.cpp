// The active window's own handles in the input pass: the close box and the
// title strip by which the window is dragged.
#include <string>

#include "machine/display.h"
#include "machine/mouse.h"
#include "machine/run.h"
#include "machine/screen_save.h"
#include "toolkit/controls.h"
#include "toolkit/input_scans.h"
#include "toolkit/paint.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace toolkit::input {
namespace {

// The picture OpenWindow saved beneath the window; window 1 lies on the bare
// screen saved at start-up.
std::string BackgroundName(int w) {
  return w == 1 ? "TEMP" : "TEMP" + std::to_string(w);
}

void CloseActiveWindow(int w) {
  ToolkitState& tk = Toolkit();
  for (int b = 1; b <= kSmallTable; ++b) tk.ButtonTable[b].focused = 0;
  RemoveWindowControls(w);
  for (int i = 1; i <= kSmallTable; ++i) tk.WindowTable[i].active = 0;
  tk.WindowTable[w - 1].active = 1;
  tk.FocusedButton = 0;
  // The screen from before the window opened goes back first, so nothing of
  // the closed window stays beside a smaller window below.
  machine::HideMouse();
  machine::RestoreScreen(BackgroundName(w));
  machine::ShowMouse();
  RedrawScreen();
}

// A press no control took is left for the program, where the window has it.
void RecordFreePress(const Pass& pass) {
  auto word = [](int v) { return static_cast<int16_t>(v); };
  Toolkit().freePress = {word(pass.window), word(pass.px - pass.wx), word(pass.py - pass.wy),
                         word(pass.px), word(pass.py)};
}

}  // namespace

AfterScan ScanCloseBox(Pass& pass) {
  const WindowRecord& window = Toolkit().WindowTable[pass.window];
  const int x1 = window.x1;
  const int y1 = window.y1;
  if (!PointerIn(x1 + 4, y1 + 4, 19, 19)) return AfterScan::GoOn;

  machine::HideMouse();
  DrawCloseBox(x1, y1, 1);
  machine::ShowMouse();
  HoldWhileInside(pass, x1 + 4, y1 + 4, 19, 19);
  machine::HideMouse();
  DrawCloseBox(x1, y1, 0);
  machine::ShowMouse();

  if (ActiveWindow() == 1) {
    if (!Toolkit().holdMainClose) machine::EndProgram();
    Toolkit().mainCloseRequested = true;
    return AfterScan::EndPass;
  }
  CloseActiveWindow(pass.window);
  // The closed window's record stays in the table; going on to its title
  // strip would drag a window that is gone, so the pass ends here.
  return AfterScan::EndPass;
}

AfterScan ScanTitleStrip(Pass& pass) {
  WindowRecord& window = Toolkit().WindowTable[pass.window];
  if (!PointerIn(window.x1 + 5, window.y1 + 5, window.x2 - window.x1 - 20, 20)) {
    if (!pass.taken) RecordFreePress(pass);
    return AfterScan::EndPass;
  }
  const int dx = pass.px - window.x1;
  const int dy = pass.py - window.y1;
  const int width = window.x2 - window.x1;
  const int height = window.y2 - window.y1;
  // Each step leaves its white outline on the screen; the restore below wipes
  // the whole trail at once.
  bool held = true;
  while (held) {
    held = ReadLeftDown(pass);
    const int nx = pass.px - dx;
    const int ny = pass.py - dy;
    machine::DrawLine(nx, ny, nx + width, ny + height, 15, machine::LineKind::Box);
    window.x1 = static_cast<int16_t>(nx);
    window.y1 = static_cast<int16_t>(ny);
    window.x2 = static_cast<int16_t>(nx + width);
    window.y2 = static_cast<int16_t>(ny + height);
  }
  machine::RestoreScreen(BackgroundName(ActiveWindow()));
  RedrawScreen();
  return AfterScan::EndPass;
}

}  // namespace toolkit::input
