// The page editor's Tools window: a button per tool with the current one
// marked, and the 16 colour swatches with the current colour marked.
#pragma once

#include "toolkit/controls.h"

namespace designer {

// Button ids of the tools, in the order of the Tool values.
constexpr int kFirstToolButton = 41;

// Opens the window (where it last lay) over the screen as it is, which it
// keeps as what lies beneath, and paints it.
void OpenToolsWindow();
// Takes the window off the screen, putting back what it covered.
void HideToolsWindow();
// Whether the Tools window is open (its close box also closes it).
bool ToolsWindowOpen();
// Paints the window again over the screen as it is now, which it keeps as
// what lies beneath.
void RepaintToolsWindow();
// Whether the screen point lies on the open Tools window.
bool OnToolsWindow(int x, int y);
// A press on the window that no control took: the swatch under it, or -1.
int SwatchAt(const toolkit::FreePressRecord& press);
// A press on the window's close box (hides it) or title strip (drags it),
// taken here before the input pass: true when it was one.
bool TakeToolsHandlePress(int x, int y);
// After an input pass over the open window: should the pass itself have
// dragged or closed it (the pointer reached a handle between two reads), the
// page comes back from what the window keeps and the window is painted anew.
void SettleToolsWindow();
// The marks follow the current tool and colour.
void MarkToolAndColour();

}  // namespace designer
