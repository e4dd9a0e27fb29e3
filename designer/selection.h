// The selection on the canvas: which object is selected, where each object's
// bounds and hit area lie, and the dotted frame that shows the selection.
#pragma once

#include "designer/designer_state.h"
#include "presentation/presentation.h"

namespace designer {

// An object's bounds in presentation points, both corners included.
struct Bounds {
  int x1, y1, x2, y2;
};

// The kinds that have a shape on the canvas: texts, lines, boxes, filled boxes, circles.
bool ShownOnCanvas(int kind);
// The bounds of an object shown on the canvas; a text covers its measured
// width and 13 rows.
Bounds ObjectBounds(const presentation::Presentation& p, ObjectId id);
// Whether the object's hit area holds the presentation point: a text's
// bounds; within 2 pixels of a line, a box's outline or a circle's ring; a
// filled box's outline within 2 pixels or anywhere inside.
bool ObjectHit(const presentation::Presentation& p, ObjectId id, int x, int y);
// The topmost object of the current page (the last the writer writes) whose
// hit area holds the point; kind 0 when none does.
ObjectId ObjectAt(const presentation::Presentation& p, int x, int y);

// Selects the object and shows its frame (one redraw).
void SelectObject(ObjectId id);
// Nothing selected; the frame goes.
void ClearSelection();
// The frame for the selection as it stands, or none; a selection that is no
// longer an object of the current page is cleared. Part of ShowPagePreview.
void ShowSelectionFrame();

}  // namespace designer
