// The canvas preview: one toolkit control per text, line, circle, box and
// filled box of the current page, always attached to the main window.
#pragma once

#include "presentation/presentation.h"

namespace designer {

constexpr int kCanvasX = 10;  // a presentation point (x, y) is control position (x + 10, y + 65)
constexpr int kCanvasY = 65;
constexpr int kFilledBoxRectangleBase = 110;  // filled box s is rectangle 110 + s
// Paint layers of the canvas's controls: objects by order number, filled boxes
// from kFilledBoxLayers on, the page label and the selection frame on top.
constexpr int kFilledBoxLayers = 16384;
constexpr int kTopLayer = 32767;

// While it lives, new controls belong to the main window and are clipped to
// the canvas's inside, even while a dialog lies over it. No redraw may happen
// meanwhile (it would paint the dialog's window over itself without the
// canvas), hence the redraw batch every user opens before this scope and
// closes after it.
class CanvasOwner {
 public:
  CanvasOwner();
  ~CanvasOwner();
  CanvasOwner(const CanvasOwner&) = delete;
  CanvasOwner& operator=(const CanvasOwner&) = delete;
};

// The controls of the current page's objects, and the selection's frame.
void ShowPagePreview();
// ShowPagePreview, then one full redraw however many shapes it added (done
// when the outermost redraw batch ends).
void ShowPageAndRedraw();
void HidePagePreview(int page);
// Blanks the canvas control of one object (a deleted object leaves the canvas
// at once); kinds without a control are left alone.
void HideObjectPreview(presentation::Kind kind, int slot);
// Blanks every canvas control of every page (New, Open).
void HideWholePreview();
// Re-creates the page label (label 103) for CurrentPage.
void SetPageLabel();

}  // namespace designer
