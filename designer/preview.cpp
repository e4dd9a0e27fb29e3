#include "designer/preview.h"

#include <algorithm>

#include "designer/designer_state.h"
#include "designer/main_window.h"
#include "designer/selection.h"
#include "toolkit/controls.h"
#include "toolkit/paint.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

// The kinds the canvas shows, in the order the preview visits them.
constexpr presentation::Kind kShownKinds[] = {presentation::KindText, presentation::KindLine,
                                              presentation::KindCircle, presentation::KindBox,
                                              presentation::KindFilledBox};

// The layer an object's control paints in: its order number, so that within
// a kind the page's order decides what lies on top (filled boxes stay above
// boxes, as they always have); the page label and the selection frame on top.
int ObjectLayer(const presentation::Presentation& p, presentation::Kind kind, int slot) {
  const int order =
      std::clamp<int>(presentation::ObjectOrder(p, kind, slot), 0, kFilledBoxLayers - 2);
  return kind == presentation::KindFilledBox ? kFilledBoxLayers + order : order;
}

void ShowObject(const presentation::Presentation& p, presentation::Kind kind, int slot) {
  const int dx = kCanvasX, dy = kCanvasY;
  toolkit::LayerNewControls(ObjectLayer(p, kind, slot));
  switch (kind) {
    case presentation::KindText: {
      const presentation::TextRecord& t = p.PresTextTable[slot];
      toolkit::AddLabel(t.x + dx, t.y + dy, p.PresTextStrings[slot], t.colour, slot);
      break;
    }
    case presentation::KindLine: {
      const presentation::ShapeRecord& s = p.PresLineTable[slot];
      toolkit::AddLine(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, s.colour, slot);
      break;
    }
    case presentation::KindCircle: {
      const presentation::CircleRecord& c = p.PresCircleTable[slot];
      toolkit::AddCircle(c.x + dx, c.y + dy, c.radius, c.colour, slot);
      break;
    }
    case presentation::KindBox: {
      const presentation::ShapeRecord& s = p.PresBoxTable[slot];
      toolkit::AddRectangle(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, s.colour, 0, slot);
      break;
    }
    case presentation::KindFilledBox: {
      // Drawn as an outline too; its own rectangle id keeps a box of the same
      // slot on the canvas.
      const presentation::ShapeRecord& s = p.PresFilledBoxTable[slot];
      toolkit::AddRectangle(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, s.colour, 0,
                            kFilledBoxRectangleBase + slot);
      break;
    }
    default:
      break;
  }
}

// A blanked control stays in the tables, empty or of size zero, in colour 7.
void BlankObject(presentation::Kind kind, int slot) {
  toolkit::LayerNewControls(0);
  switch (kind) {
    case presentation::KindText:
      toolkit::AddLabel(0, 0, "", 7, slot);
      break;
    case presentation::KindLine:
      toolkit::AddLine(0, 0, 0, 0, 7, slot);
      break;
    case presentation::KindCircle:
      toolkit::AddCircle(0, 0, 0, 7, slot);
      break;
    case presentation::KindBox:
      toolkit::AddRectangle(0, 0, 0, 0, 7, 0, slot);
      break;
    case presentation::KindFilledBox:
      toolkit::AddRectangle(0, 0, 0, 0, 7, 0, kFilledBoxRectangleBase + slot);
      break;
    case presentation::KindBackdrop:
      toolkit::AddRectangle(0, 0, 0, 0, 7, 1, kBackdropRectangle);
      break;
    default:
      break;
  }
}

}  // namespace

CanvasOwner::CanvasOwner() {
  toolkit::AttachNewControlsTo(kMainWindow);
  toolkit::ClipNewControlsTo(kCanvasRectangle);
}

CanvasOwner::~CanvasOwner() {
  toolkit::LayerNewControls(0);
  toolkit::ClipNewControlsTo(0);
  toolkit::AttachNewControlsTo(0);
}

void ShowPagePreview() {
  const presentation::Presentation& p = Designer().pres;
  toolkit::RedrawBatch batch;
  {
    CanvasOwner owner;
    for (presentation::Kind kind : kShownKinds) {
      for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
        if (presentation::ObjectPage(p, kind, slot) == p.CurrentPage) ShowObject(p, kind, slot);
      }
    }
  }
  ShowSelectionFrame();
}

void ShowPageAndRedraw() {
  toolkit::RedrawBatch batch;
  ShowPagePreview();
  toolkit::RequestShapeRedraw();
}

void HidePagePreview(int page) {
  if (page < 1 || page > presentation::kPages) return;
  const presentation::Presentation& p = Designer().pres;
  toolkit::RedrawBatch batch;
  CanvasOwner owner;
  // Backdrops have no control of their own; each asks for the filled
  // rectangle 102 instead.
  for (presentation::Kind kind :
       {presentation::KindText, presentation::KindLine, presentation::KindCircle,
        presentation::KindBox, presentation::KindFilledBox, presentation::KindBackdrop}) {
    for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
      if (presentation::ObjectPage(p, kind, slot) == page) BlankObject(kind, slot);
    }
  }
}

void HideObjectPreview(presentation::Kind kind, int slot) {
  if (kind == presentation::KindBackdrop || slot < 1 || slot > presentation::kUsableSlots) return;
  toolkit::RedrawBatch batch;
  CanvasOwner owner;
  BlankObject(kind, slot);
}

void HideWholePreview() {
  // Labels 1..100 and the shapes of the canvas belong to the preview alone, so
  // they can simply go; the canvas itself (rectangle 101) stays.
  for (int id = 1; id <= presentation::kUsableSlots; ++id) {
    toolkit::RemoveLabel(id);
    toolkit::RemoveLine(id);
    toolkit::RemoveCircle(id);
    toolkit::RemoveRectangle(id);
    toolkit::RemoveRectangle(kFilledBoxRectangleBase + id);
  }
  toolkit::RemoveRectangle(kBackdropRectangle);
  toolkit::RemoveRectangle(kSelectionFrame);
}

void SetPageLabel() {
  CanvasOwner owner;
  toolkit::LayerNewControls(kTopLayer);
  toolkit::AddLabel(519, 415, toolkit::NumberText(Designer().pres.CurrentPage), 0, kPageLabel);
}

}  // namespace designer
