/*
 * Turns a press on the main window's canvas into selecting, moving or editing an object. The press
 * is converted to canvas coordinates to find the object, the pointer is then followed until
 * release, and the movement decides between a move and a click. The operations at the end work on
 * the shared selection in Designer() and do nothing when its kind is 0.
 */
#include "designer/canvas_press.h"

#include <algorithm>
#include <cstdint>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/outline_trace.h"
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

// Follows the pointer until the button is up, one outline of the object's
// bounds at the pointer's movement; answers the movement at
// the release. Nothing of the outline stays.
Movement FollowPointer(const toolkit::FreePressRecord& press, Bounds bounds) {
  // The press carries both screen and window coordinates; their difference is the window's corner.
  // Screen x 120 at window x 110 gives 10.
  const int ox = press.screenX - press.x, oy = press.screenY - press.y;  // the window's origin
  const Bounds clip{ox + kCanvasInside.x1, oy + kCanvasInside.y1, ox + kCanvasInside.x2,
                    oy + kCanvasInside.y2};
  // The bounds come in canvas coordinates, so they need the canvas offset as well as the window's.
  bounds = {bounds.x1 + ox + kCanvasX, bounds.y1 + oy + kCanvasY, bounds.x2 + ox + kCanvasX,
            bounds.y2 + oy + kCanvasY};
  return FollowWithBox(press.screenX, press.screenY, bounds, clip, 0);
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
  // Must be read before SelectObject changes the selection, or the first click on an object would
  // already open its property window.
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
  // Hidden while the object still exists; the selection is cleared afterwards so that it does not
  // keep naming a deleted slot.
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
