#include "designer/tools_window.h"

#include <string>

#include "designer/designer_state.h"
#include "designer/page_editor.h"
#include "machine/display.h"
#include "machine/mouse.h"
#include "machine/screen_save.h"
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

// Where the swatches were last painted.
toolkit::WindowPlace painted{};

toolkit::WindowPlace& Place() {
  toolkit::WindowPlace& place = Designer().editor.toolsPlace;
  if (place.x1 == 0 && place.x2 == 0) place = kFirstPlace;
  return place;
}

// What the toolkit does not paint: the swatches and both marks.
void PaintSwatchesAndMarks() {
  const toolkit::WindowPlace w = toolkit::WindowPlaceOf(kToolsWindow);
  const PageEditorState& e = Designer().editor;
  machine::HideMouse();
  for (int c = 0; c < 16; ++c) {
    const int x = w.x1 + kSwatchX + c * kSwatchPitch, y = w.y1 + kSwatchY;
    machine::DrawLine(x, y, x + kSwatchSize - 1, y + kSwatchSize - 1, c, LineKind::FilledBox);
    // The frame round the current colour, in the window's face elsewhere.
    const int frame = c == e.colour ? 0 : toolkit::PaintTheme().WindowColor;
    machine::DrawLine(x - 2, y - 2, x + kSwatchSize + 1, y + kSwatchSize + 1, frame, LineKind::Box);
  }
  for (int t = 0; t < kToolCount; ++t) {
    const ToolButton& b = kToolButtons[t];
    const int x = w.x1 + b.x + kButtonLeft, y = w.y1 + b.y + kButtonTop;
    const int frame = t == static_cast<int>(e.tool) ? 0 : toolkit::PaintTheme().WindowColor;
    machine::DrawLine(x - 2, y - 2, x + ButtonWidth(b.caption) + 1, y + kButtonHeight + 1, frame,
                      LineKind::Box);
  }
  machine::ShowMouse();
  painted = w;
}

bool SamePlace(const toolkit::WindowPlace& a, const toolkit::WindowPlace& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

}  // namespace

void OpenToolsWindow() {
  toolkit::RemoveWindowControls(kToolsWindow);
  toolkit::RedrawBatch batch;
  const toolkit::WindowPlace& place = Place();
  toolkit::OpenWindow(place.x1, place.y1, place.x2, place.y2, "Tools", kToolsWindow);
  for (int t = 0; t < kToolCount; ++t) {
    const ToolButton& b = kToolButtons[t];
    toolkit::AddButton(b.caption, b.x, b.y, kFirstToolButton + t);
  }
  toolkit::RedrawScreen();
  PaintSwatchesAndMarks();
}

bool ToolsWindowOpen() {
  return toolkit::ActiveWindow() == kToolsWindow;
}

void HideToolsWindow() {
  if (!ToolsWindowOpen()) return;
  Place() = toolkit::WindowPlaceOf(kToolsWindow);
  toolkit::RemoveWindowControls(kToolsWindow);
  toolkit::CloseWindow(kToolsWindow);
  machine::HideMouse();
  machine::RestoreScreen("TEMP" + std::to_string(kToolsWindow));
  machine::ShowMouse();
}

void RepaintToolsWindow() {
  if (!ToolsWindowOpen()) return;
  machine::HideMouse();
  machine::SaveScreen("TEMP" + std::to_string(kToolsWindow));
  toolkit::RedrawScreen();
  PaintSwatchesAndMarks();
  machine::ShowMouse();
}

bool OnToolsWindow(int x, int y) {
  if (!ToolsWindowOpen()) return false;
  const toolkit::WindowPlace w = toolkit::WindowPlaceOf(kToolsWindow);
  return x >= w.x1 && x <= w.x2 && y >= w.y1 && y <= w.y2;
}

int SwatchAt(const toolkit::FreePressRecord& press) {
  if (press.window != kToolsWindow) return -1;
  for (int c = 0; c < 16; ++c) {
    const int x = kSwatchX + c * kSwatchPitch;
    if (press.x >= x && press.x < x + kSwatchSize && press.y >= kSwatchY &&
        press.y < kSwatchY + kSwatchSize)
      return c;
  }
  return -1;
}

void MarkToolAndColour() {
  if (!ToolsWindowOpen()) return;
  Place() = toolkit::WindowPlaceOf(kToolsWindow);
  PaintSwatchesAndMarks();
}

void FollowToolsDrag() {
  if (ToolsWindowOpen() && !SamePlace(toolkit::WindowPlaceOf(kToolsWindow), painted))
    MarkToolAndColour();
}

}  // namespace designer
