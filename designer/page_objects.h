// The objects of the page in the page editor: where each lies on the screen
// as the show draws it, which one a press hits, and the selection's frame.
#pragma once

#include "designer/designer_state.h"
#include "designer/selection.h"

namespace designer {

// The rows a text's glyphs cover on the page.
constexpr int kGlyphRows = 13;

// Whether the page editor can select objects of the kind: every kind the
// page draws but backdrops.
bool SelectableKind(int kind);
// The bounds of an object as the show draws it (both corners included): a
// text, the box its glyphs cover in its own font; a bitmap or icon, its
// picture's rectangle. Valid after the page was drawn (DrawEditorPage).
Bounds PageObjectBounds(ObjectId id);
// The topmost object of the current page, in Save's order, whose hit area
// holds the point; kind 0 when none does.
ObjectId PageObjectAt(int x, int y);
// Whether the object still lies on the current page.
bool OnCurrentPage(ObjectId id);
// The dotted frame 2 pixels outside the selection's bounds, every other pixel
// white and black so that it shows on every backdrop.
void DrawSelectionFrame(ObjectId id);

}  // namespace designer
