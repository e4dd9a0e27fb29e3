#include "designer/canvas_press.h"

#include <algorithm>
#include <cstdint>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/preview.h"
#include "designer/selection.h"
#include "designer/undo.h"
#include "machine/display.h"
#include "machine/mouse.h"
#include "presentation/editing.h"
#include "toolkit/controls.h"
#include "toolkit/redraw.h"

namespace designer {

namespace {

// The canvas's inside in the main window's control coordinates: rectangle
// 101 without its outline.
constexpr Bounds kCanvasInside{11, 66, 604, 444};

bool InCanvas(int x, int y) {
  return x >= kCanvasInside.x1 && x <= kCanvasInside.x2 && y >= kCanvasInside.y1 &&
         y <= kCanvasInside.y2;
}

// The pixels an outline drawn during a drag covered, to be put back.
constexpr int kTraceLength = 2 * (machine::kScreenWidth + machine::kScreenHeight);
struct OutlineTrace {
  int count = 0;
  int16_t x[kTraceLength];
  int16_t y[kTraceLength];
  uint8_t colour[kTraceLength];
};

void PlotTraced(OutlineTrace& t, const Bounds& clip, int x, int y) {
  if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2 || t.count >= kTraceLength) return;
  t.x[t.count] = static_cast<int16_t>(x);
  t.y[t.count] = static_cast<int16_t>(y);
  t.colour[t.count] = static_cast<uint8_t>(machine::ReadPixel(x, y));
  ++t.count;
  machine::SetPixel(x, y, 0);
}

// The outline of b (screen pixels), only what lies inside clip.
void DrawTraced(OutlineTrace& t, Bounds b, const Bounds& clip) {
  const int x1 = std::max(b.x1, clip.x1 - 1), x2 = std::min(b.x2, clip.x2 + 1);
  const int y1 = std::max(b.y1, clip.y1 - 1), y2 = std::min(b.y2, clip.y2 + 1);
  for (int x = x1; x <= x2; ++x) {
    PlotTraced(t, clip, x, b.y1);
    if (b.y2 != b.y1) PlotTraced(t, clip, x, b.y2);
  }
  for (int y = y1; y <= y2; ++y) {
    if (y == b.y1 || y == b.y2) continue;
    PlotTraced(t, clip, b.x1, y);
    if (b.x2 != b.x1) PlotTraced(t, clip, b.x2, y);
  }
}

void PutBack(OutlineTrace& t) {
  for (int i = t.count - 1; i >= 0; --i) machine::SetPixel(t.x[i], t.y[i], t.colour[i]);
  t.count = 0;
}

struct Movement {
  int dx, dy;
};

// Follows the pointer until the button is up, one outline of the object's
// bounds at the pointer's movement; answers the movement at
// the release. Nothing of the outline stays.
Movement FollowPointer(const toolkit::FreePressRecord& press, Bounds bounds) {
  const int ox = press.screenX - press.x, oy = press.screenY - press.y;  // the window's origin
  const Bounds clip{ox + kCanvasInside.x1, oy + kCanvasInside.y1, ox + kCanvasInside.x2,
                    oy + kCanvasInside.y2};
  bounds = {bounds.x1 + ox + kCanvasX, bounds.y1 + oy + kCanvasY, bounds.x2 + ox + kCanvasX,
            bounds.y2 + oy + kCanvasY};
  static OutlineTrace trace;  // large; one drag at a time
  trace.count = 0;
  Movement shown{0, 0};
  for (;;) {
    int left = 0, right = 0, x = 0, y = 0;
    machine::ReadMouse(left, right, x, y);
    const Movement now{x - press.screenX, y - press.screenY};
    if (left != -1) {
      machine::HideMouse();
      PutBack(trace);
      machine::ShowMouse();
      return now;
    }
    if (now.dx == shown.dx && now.dy == shown.dy) continue;
    shown = now;
    machine::HideMouse();
    PutBack(trace);
    if (now.dx != 0 || now.dy != 0) {
      DrawTraced(trace,
                 {bounds.x1 + now.dx, bounds.y1 + now.dy, bounds.x2 + now.dx, bounds.y2 + now.dy},
                 clip);
    }
    machine::ShowMouse();
  }
}

void WaitForRelease() {
  int left = -1, right = 0, x = 0, y = 0;
  while (left == -1) machine::ReadMouse(left, right, x, y);
}

}  // namespace

void HandleCanvasPress(const toolkit::FreePressRecord& press) {
  if (press.window != kMainWindow || toolkit::ActiveWindow() != kMainWindow) return;
  if (!InCanvas(press.x, press.y)) return;
  DesignerState& d = Designer();
  const ObjectId hit = ObjectAt(d.pres, press.x - kCanvasX, press.y - kCanvasY);
  if (hit.kind == 0) {
    ClearSelection();
    WaitForRelease();
    return;
  }
  const bool wasSelected = hit == d.selection;
  if (!wasSelected) SelectObject(hit);
  const Movement m = FollowPointer(press, ObjectBounds(d.pres, hit));
  if (m.dx != 0 || m.dy != 0) {
    MoveSelectedObject(m.dx, m.dy);
  } else if (wasSelected) {
    EditSelectedObject();
  }
}

void MoveSelectedObject(int dx, int dy) {
  DesignerState& d = Designer();
  const ObjectId id = d.selection;
  if (id.kind == 0) return;
  presentation::MoveObject(d.pres, static_cast<presentation::Kind>(id.kind), id.slot, dx, dy);
  RecordChange();
  ShowPageAndRedraw();
}

void DeleteSelectedObject() {
  DesignerState& d = Designer();
  const ObjectId id = d.selection;
  if (id.kind == 0) return;
  toolkit::RedrawBatch batch;
  HideObjectPreview(static_cast<presentation::Kind>(id.kind), id.slot);
  presentation::DeleteObject(d.pres, static_cast<presentation::Kind>(id.kind), id.slot);
  RecordChange();
  ClearSelection();
  toolkit::RequestShapeRedraw();
}

void EditSelectedObject() {
  const ObjectId id = Designer().selection;
  if (id.kind != 0) OpenChangeWindow(id, kListWindow);
}

}  // namespace designer
