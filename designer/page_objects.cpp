/*
 * Finds where objects lie on the full-screen page, which one is under the pointer, and draws the
 * frame round the selected one. Text and pictures are measured by the sizes the show reports,
 * while lines, boxes and circles use the shared bounds and hit tests. Both the hit test and the
 * frame are limited to selectable objects on the current page.
 */
#include "designer/page_objects.h"

#include <algorithm>

#include "machine/display.h"
#include "show/show.h"

namespace designer {

namespace {

constexpr int kFrameMargin = 2;

bool Inside(const Bounds& b, int x, int y, int margin) {
  return x >= b.x1 - margin && x <= b.x2 + margin && y >= b.y1 - margin && y <= b.y2 + margin;
}

}  // namespace

bool SelectableKind(int kind) {
  return kind == presentation::KindText || kind == presentation::KindLine ||
         kind == presentation::KindBox || kind == presentation::KindFilledBox ||
         kind == presentation::KindCircle || kind == presentation::KindBitmap ||
         kind == presentation::KindIcon;
}

Bounds PageObjectBounds(ObjectId id) {
  const presentation::Presentation& p = Designer().pres;
  switch (id.kind) {
    case presentation::KindText: {
      const presentation::TextRecord& t = p.PresTextTable[id.slot];
      const int width = show::ShownTextWidth(t.font, p.PresTextStrings[id.slot]);
      // Corners are inclusive: a text 40 wide at x 100 ends at 139. An empty text counts as one
      // pixel wide, so it can still be clicked.
      return {t.x, t.y, t.x + std::max(width, 1) - 1, t.y + kGlyphRows - 1};
    }
    case presentation::KindBitmap:
    case presentation::KindIcon: {
      const bool bitmap = id.kind == presentation::KindBitmap;
      const int x = bitmap ? p.PresBitmapTable[id.slot].x : p.PresIconTable[id.slot].x;
      const int y = bitmap ? p.PresBitmapTable[id.slot].y : p.PresIconTable[id.slot].y;
      int width = 0, height = 0;
      show::ShownPictureSize(static_cast<presentation::Kind>(id.kind), id.slot, width, height);
      return {x, y, x + std::max(width, 1) - 1, y + std::max(height, 1) - 1};
    }
    default:
      return ObjectBounds(p, id);
  }
}

ObjectId PageObjectAt(int x, int y) {
  const presentation::Presentation& p = Designer().pres;
  ObjectId found;
  // Runs through the whole list without stopping at a hit, so the topmost object wins where
  // several overlap. No hit leaves the default id.
  for (const presentation::ObjectRef& o : presentation::ObjectsInPageOrder(p)) {
    if (o.page != p.CurrentPage || !SelectableKind(o.kind)) continue;
    const ObjectId id{o.kind, o.slot};
    const bool hit = o.kind == presentation::KindText || o.kind == presentation::KindBitmap ||
                             o.kind == presentation::KindIcon
                         ? Inside(PageObjectBounds(id), x, y, 0)
                         : ObjectHit(p, id, x, y);
    if (hit) found = id;  // later ones lie on top
  }
  return found;
}

bool OnCurrentPage(ObjectId id) {
  const presentation::Presentation& p = Designer().pres;
  // The kind and slot tests come first, so ObjectPage is not called for an empty selection.
  return SelectableKind(id.kind) && id.slot >= 1 && id.slot <= presentation::kUsableSlots &&
         presentation::ObjectPage(p, static_cast<presentation::Kind>(id.kind), id.slot) ==
             p.CurrentPage;
}

void DrawSelectionFrame(ObjectId id) {
  if (!OnCurrentPage(id)) return;
  Bounds b = PageObjectBounds(id);
  // An object from 10 to 20 gets a frame from 8 to 22, clear of its own pixels.
  b = {b.x1 - kFrameMargin, b.y1 - kFrameMargin, b.x2 + kFrameMargin, b.y2 + kFrameMargin};
  // Alternating 15 and 0 by the parity of x + y keeps the dots visible on light and dark ground.
  // The covered pixels are not kept, so it takes a redraw of the page to remove the frame.
  auto dot = [](int x, int y) { machine::SetPixel(x, y, (x + y) % 2 == 0 ? 15 : 0); };
  for (int x = b.x1; x <= b.x2; ++x) {
    dot(x, b.y1);
    dot(x, b.y2);
  }
  for (int y = b.y1 + 1; y < b.y2; ++y) {
    dot(b.x1, y);
    dot(b.x2, y);
  }
}

}  // namespace designer
