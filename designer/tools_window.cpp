#include "designer/tools_window.h"

#include <string>

#include "designer/designer_state.h"
#include "designer/outline_trace.h"
#include "designer/page_editor.h"
#include "machine/display.h"
#include "machine/mouse.h"
#include "toolkit/paint.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

using machine::LineKind;

// Where the window opens first: the bottom right corner of the page.
constexpr toolkit::WindowPlace kFirstPlace{292, 360, 638, 478};

struct ToolButton {
  const char* caption;
  int x, y;  // control coordinates
};

// Two rows, in the order of the Tool values.
constexpr ToolButton kToolButtons[kToolCount] = {
    {"Select", 3, 0},      {"Text", 101, 0},    {"Line", 183, 0},     {"Box", 265, 0},
    {"Filled Box", 3, 32}, {"Circle", 133, 32}, {"Picture", 231, 32},
};

// Swatch c is the square of 16 pixels at (kSwatchX + c * kSwatchPitch,
// kSwatchY) of the window.
constexpr int kSwatchX = 8, kSwatchY = 94, kSwatchSize = 16, kSwatchPitch = 20;

// A button's outside on the screen, as the toolkit paints it.
constexpr int kButtonLeft = 3, kButtonTop = 26, kButtonHeight = 30;
int ButtonWidth(const char* caption) {
  return 8 * static_cast<int>(std::string(caption).size()) + 46;
}

toolkit::WindowPlace& Place() {
  toolkit::WindowPlace& place = Designer().editor.toolsPlace;
  if (place.x1 == 0 && place.x2 == 0) place = kFirstPlace;
  return place;
}

// What the toolkit does not paint: the swatches and both marks.
void PaintSwatchesAndMarks() {
  const toolkit::WindowPlace& w = Place();
  const PageEditorState& e = Designer().editor;
  const int face = toolkit::PaintTheme().WindowColor;
  machine::HideMouse();
  for (int c = 0; c < 16; ++c) {
    const int x = w.x1 + kSwatchX + c * kSwatchPitch, y = w.y1 + kSwatchY;
    machine::DrawLine(x, y, x + kSwatchSize - 1, y + kSwatchSize - 1, c, LineKind::FilledBox);
    machine::DrawLine(x - 2, y - 2, x + kSwatchSize + 1, y + kSwatchSize + 1,
                      c == e.colour ? 0 : face, LineKind::Box);
  }
  for (int t = 0; t < kToolCount; ++t) {
    const ToolButton& b = kToolButtons[t];
    const int x = w.x1 + b.x + kButtonLeft, y = w.y1 + b.y + kButtonTop;
    machine::DrawLine(x - 2, y - 2, x + ButtonWidth(b.caption) + 1, y + kButtonHeight + 1,
                      t == static_cast<int>(e.tool) ? 0 : face, LineKind::Box);
  }
  machine::ShowMouse();
}

// The window and its controls where Place() says, over the screen as it is.
void PaintToolsWindow() {
  const toolkit::WindowPlace& place = Place();
  toolkit::OpenWindowKeepingScreen(place.x1, place.y1, place.x2, place.y2, "Tools", kToolsWindow);
  PaintSwatchesAndMarks();
}

bool In(int x, int y, int x1, int y1, int x2, int y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

void ReadPointer(bool& down, int& x, int& y) {
  int left = 0, right = 0;
  machine::ReadMouse(left, right, x, y);
  down = left == -1;
}

// The close box as the toolkit's: pressed while the pointer stays on it; a
// release on it hides the window.
void PressCloseBox(const toolkit::WindowPlace& w) {
  machine::HideMouse();
  toolkit::DrawCloseBox(w.x1, w.y1, 1);
  machine::ShowMouse();
  bool down = true, inside = true;
  int x = 0, y = 0;
  while (down && inside) {
    ReadPointer(down, x, y);
    inside = In(x, y, w.x1 + 4, w.y1 + 4, w.x1 + 23, w.y1 + 23);
  }
  if (inside) return HideToolsWindow();
  machine::HideMouse();
  toolkit::DrawCloseBox(w.x1, w.y1, 0);
  machine::ShowMouse();
}

// Dragging by the title strip: the window's outline follows the pointer, and
// at the release the window is painted there over the page.
void DragByTitle(const toolkit::WindowPlace& w, int fromX, int fromY) {
  static OutlineTrace trace;  // large; one drag at a time
  trace.count = 0;
  const Bounds screen{0, 0, machine::kScreenWidth - 1, machine::kScreenHeight - 1};
  bool down = true;
  int x = fromX, y = fromY, shownX = fromX, shownY = fromY;
  while (down) {
    ReadPointer(down, x, y);
    if (!down || (x == shownX && y == shownY)) continue;
    shownX = x, shownY = y;
    machine::HideMouse();
    PutBack(trace);
    TraceBox(trace, {w.x1 + x - fromX, w.y1 + y - fromY, w.x2 + x - fromX, w.y2 + y - fromY},
             screen, kInvertedColour);
    machine::ShowMouse();
  }
  machine::HideMouse();
  PutBack(trace);
  if (x != fromX || y != fromY) {
    machine::RestoreSurface(Designer().editor.underTools);
    const int dx = x - fromX, dy = y - fromY;
    Place() = {w.x1 + dx, w.y1 + dy, w.x2 + dx, w.y2 + dy};
    PaintToolsWindow();
  }
  machine::ShowMouse();
}

}  // namespace

void OpenToolsWindow() {
  machine::CopySurface(Designer().editor.underTools);
  toolkit::RemoveWindowControls(kToolsWindow);
  // The buttons first, so that the window is painted once, with them.
  toolkit::AttachNewControlsTo(kToolsWindow);
  for (int t = 0; t < kToolCount; ++t) {
    const ToolButton& b = kToolButtons[t];
    toolkit::AddButton(b.caption, b.x, b.y, kFirstToolButton + t);
  }
  toolkit::AttachNewControlsTo(0);
  PaintToolsWindow();
}

bool ToolsWindowOpen() {
  return toolkit::ActiveWindow() == kToolsWindow;
}

void HideToolsWindow() {
  if (!ToolsWindowOpen()) return;
  toolkit::RemoveWindowControls(kToolsWindow);
  toolkit::CloseWindow(kToolsWindow);
  machine::HideMouse();
  machine::RestoreSurface(Designer().editor.underTools);
  machine::ShowMouse();
}

void RepaintToolsWindow() {
  if (!ToolsWindowOpen()) return;
  machine::HideMouse();
  machine::CopySurface(Designer().editor.underTools);
  PaintToolsWindow();
  machine::ShowMouse();
}

bool OnToolsWindow(int x, int y) {
  const toolkit::WindowPlace& w = Place();
  return ToolsWindowOpen() && In(x, y, w.x1, w.y1, w.x2, w.y2);
}

bool TakeToolsHandlePress(int x, int y) {
  if (!ToolsWindowOpen()) return false;
  const toolkit::WindowPlace w = Place();
  if (In(x, y, w.x1 + 4, w.y1 + 4, w.x1 + 23, w.y1 + 23)) {
    PressCloseBox(w);
    return true;
  }
  if (In(x, y, w.x1 + 5, w.y1 + 5, w.x2 - 15, w.y1 + 25)) {
    DragByTitle(w, x, y);
    return true;
  }
  return false;
}

int SwatchAt(const toolkit::FreePressRecord& press) {
  if (press.window != kToolsWindow) return -1;
  for (int c = 0; c < 16; ++c) {
    const int x = kSwatchX + c * kSwatchPitch;
    if (In(press.x, press.y, x, kSwatchY, x + kSwatchSize - 1, kSwatchY + kSwatchSize - 1))
      return c;
  }
  return -1;
}

void SettleToolsWindow() {
  const toolkit::WindowPlace now = toolkit::WindowPlaceOf(kToolsWindow);
  const toolkit::WindowPlace& was = Place();
  const bool moved = now.x1 != was.x1 || now.y1 != was.y1;
  if (ToolsWindowOpen() && !moved) return;
  machine::HideMouse();
  machine::RestoreSurface(Designer().editor.underTools);
  if (ToolsWindowOpen()) {
    Place() = now;
    PaintToolsWindow();
  }
  machine::ShowMouse();
}

void MarkToolAndColour() {
  if (ToolsWindowOpen()) PaintSwatchesAndMarks();
}

}  // namespace designer
