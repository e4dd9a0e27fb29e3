// The swatch at the right of a property window's colour field, and the
// "Colours" window a click on it opens.
#pragma once

#include "toolkit/controls.h"

namespace designer {

// The swatch's two rectangles: the colour, and its black outline over it.
constexpr int kSwatchFillRectangle = 104;
constexpr int kSwatchOutlineRectangle = 105;

// The swatch of number field fieldId at (x, y) of window windowId (the active
// one), whose highest value is max: a square of 13 pixels 6 pixels right of
// the field's box and 5 below its top, (x + 46, y + 5) for max 15.
void AddColourSwatch(int windowId, int fieldId, int x, int y, int max);
// The window being built has no colour field.
void ForgetColourSwatch();
// Once a command cycle: the swatch takes the field's colour when it changed.
void UpdateColourSwatch();
// A press on the swatch opens the Colours window; a click on one of its
// colours puts that colour into the field.
void HandleSwatchPress(const toolkit::FreePressRecord& press);

}  // namespace designer
