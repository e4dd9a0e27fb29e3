// What the page editor shows: the page as the show draws it, the grid while
// it is on, the selection's frame, and the Tools window over them.
#pragma once

namespace designer {

// The whole screen drawn afresh (one draw of the page by the show).
void DrawEditorPage();
// While the grid is on, a coordinate held to the nearest multiple of 8 (a
// half rounds up); else the coordinate itself.
int GridPoint(int v);
// The colour of the page's last backdrop, 0 when it has none.
int BackdropColour();

}  // namespace designer
