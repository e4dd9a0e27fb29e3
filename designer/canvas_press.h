// Pressing on the canvas: a press selects the topmost object under the
// pointer (or clears the selection), dragging moves it, and a click on the
// object already selected (or Enter) opens its property window to change it.
#pragma once

#include "toolkit/controls.h"

namespace designer {

// After each input pass: acts on a press on the canvas that no control took
// (TakeFreePress).
void HandleCanvasPress(const toolkit::FreePressRecord& press);

// The selection's own operations, each one change of the presentation.
void MoveSelectedObject(int dx, int dy);
void DeleteSelectedObject();
// The property window of the selected object, to change it.
void EditSelectedObject();

}  // namespace designer
