/*
 * Finds the object under a point and keeps the dotted frame in step with Designer().selection.
 * ObjectAt runs ObjectHit over the current page's objects, and ObjectHit tests texts and boxes
 * against ObjectBounds but measures lines and circles itself. SelectObject and ClearSelection
 * change the shared selection, while ShowSelectionFrame checks it again before drawing.
 * Coordinates are presentation points until ShowSelectionFrame adds the canvas offset.
 */
#include "designer/selection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "designer/main_window.h"
#include "designer/preview.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

constexpr int kTextRows = 13;
constexpr int kReach = 2;        // how near a line or an outline a press must land
constexpr int kFrameMargin = 2;  // the frame lies this far outside the bounds

// The two stored corners may come in either order: (50,10) and (20,40) give 20,10,50,40. The tests
// below rely on x1 <= x2 and y1 <= y2.
Bounds Corners(const presentation::ShapeRecord& s) {
  return {std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)};
}

bool Inside(const Bounds& b, int x, int y, int margin) {
  return x >= b.x1 - margin && x <= b.x2 + margin && y >= b.y1 - margin && y <= b.y2 + margin;
}

// Within reach of the outline: inside the bounds grown by the reach, and not
// deeper inside than the reach.
bool NearOutline(const Bounds& b, int x, int y) {
  // For x from 10 to 30 the deep part is 13 to 27, so 12 still counts as outline. A box whose
  // sides differ by 5 or less has no deep part and is hit all over.
  const bool deepInside =
      x > b.x1 + kReach && x < b.x2 - kReach && y > b.y1 + kReach && y < b.y2 - kReach;
  return Inside(b, x, y, kReach) && !deepInside;
}

bool NearSegment(const presentation::ShapeRecord& s, int x, int y) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double length2 = dx * dx + dy * dy;
  // t is the press's projection along the line, 0 at the first end and 1 at the second. A line
  // whose ends coincide would divide by zero, so it is measured as a point.
  double t = length2 == 0 ? 0 : ((x - s.x1) * dx + (y - s.y1) * dy) / length2;
  // Keeps the nearest point on the line itself. For (0,0) to (10,0), a press at (12,0) gives t
  // 1.2, cut to 1, and distance 2, a hit; (13,0) misses.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy)) <= kReach;
}

}  // namespace

bool ShownOnCanvas(int kind) {
  return kind == presentation::KindText || kind == presentation::KindLine ||
         kind == presentation::KindBox || kind == presentation::KindFilledBox ||
         kind == presentation::KindCircle;
}

// The slot is not checked here; ObjectHit and ShowSelectionFrame check its range before they call.
Bounds ObjectBounds(const presentation::Presentation& p, ObjectId id) {
  const int slot = id.slot;
  switch (id.kind) {
    case presentation::KindText: {
      const presentation::TextRecord& t = p.PresTextTable[slot];
      const int width = toolkit::FontTextWidth(toolkit::DesktopFont(), p.PresTextStrings[slot],
                                               toolkit::kStylePlain);
      // Both corners are included, hence the -1: width 40 at x 100 ends at 139. A text measuring 0
      // still covers one column.
      return {t.x, t.y, t.x + std::max(width, 1) - 1, t.y + kTextRows - 1};
    }
    case presentation::KindLine:
    case presentation::KindBox:
    case presentation::KindFilledBox:
      return Corners(presentation::ShapeTable(p, static_cast<presentation::Kind>(id.kind))[slot]);
    case presentation::KindCircle: {
      const presentation::CircleRecord& c = p.PresCircleTable[slot];
      return {c.x - c.radius, c.y - c.radius, c.x + c.radius, c.y + c.radius};
    }
    default:
      return {0, 0, 0, 0};
  }
}

bool ObjectHit(const presentation::Presentation& p, ObjectId id, int x, int y) {
  if (!ShownOnCanvas(id.kind) || id.slot < 1 || id.slot > presentation::kUsableSlots) return false;
  switch (id.kind) {
    case presentation::KindText:
      return Inside(ObjectBounds(p, id), x, y, 0);
    case presentation::KindLine:
      return NearSegment(p.PresLineTable[id.slot], x, y);
    case presentation::KindBox:
      return NearOutline(ObjectBounds(p, id), x, y);
    case presentation::KindFilledBox:
      return Inside(ObjectBounds(p, id), x, y, kReach);
    case presentation::KindCircle: {
      const presentation::CircleRecord& c = p.PresCircleTable[id.slot];
      // Distance from the ring, not the centre: radius 20 is hit from 18 to 22 points out, and the
      // middle is not.
      return std::abs(std::hypot(x - c.x, y - c.y) - c.radius) <= kReach;
    }
    default:
      return false;
  }
}

ObjectId ObjectAt(const presentation::Presentation& p, int x, int y) {
  ObjectId found;
  for (const presentation::ObjectRef& o : presentation::ObjectsInPageOrder(p)) {
    if (o.page != p.CurrentPage) continue;
    const ObjectId id{o.kind, o.slot};
    if (ObjectHit(p, id, x, y)) found = id;  // later ones lie on top
  }
  return found;
}

void SelectObject(ObjectId id) {
  // Stored first, because ShowSelectionFrame reads it from there and clears it again if the object
  // is not on the current page.
  Designer().selection = id;
  toolkit::RedrawBatch batch;
  ShowSelectionFrame();
  toolkit::RequestShapeRedraw();
}

void ClearSelection() {
  // Read before the selection is emptied, so that clearing an empty selection asks for no redraw.
  const bool hadOne = Designer().selection.kind != 0;
  Designer().selection = {};
  toolkit::RemoveRectangle(kSelectionFrame);
  if (hadOne) toolkit::RequestShapeRedraw();
}

void ShowSelectionFrame() {
  DesignerState& d = Designer();
  const ObjectId id = d.selection;
  // The order matters: the slot's range is settled before ObjectPage looks the object up.
  const bool shown =
      ShownOnCanvas(id.kind) && id.slot >= 1 && id.slot <= presentation::kUsableSlots &&
      presentation::ObjectPage(d.pres, static_cast<presentation::Kind>(id.kind), id.slot) ==
          d.pres.CurrentPage;
  if (!shown) {
    d.selection = {};
    toolkit::RemoveRectangle(kSelectionFrame);
    return;
  }
  const Bounds b = ObjectBounds(d.pres, id);
  toolkit::RedrawBatch batch;
  CanvasOwner owner;
  toolkit::LayerNewControls(kTopLayer);
  // Bounds from 10 to 30 give a frame from 8 to 32, then moved by the canvas offset.
  toolkit::AddRectangle(b.x1 - kFrameMargin + kCanvasX, b.y1 - kFrameMargin + kCanvasY,
                        b.x2 + kFrameMargin + kCanvasX, b.y2 + kFrameMargin + kCanvasY, 0,
                        toolkit::kDottedOutline, kSelectionFrame);
}

}  // namespace designer
