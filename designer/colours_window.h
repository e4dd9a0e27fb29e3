// The "Colours" window: the 16 colours of the standard palette in its order,
// four to a row, each a square with its number at its right.
#pragma once

namespace designer {

// Opens the window as the one above the active window, its top-left corner
// at (x, y) or as near as the screen allows, and runs the input pass until a
// colour is clicked (its number is the answer) or the window is put aside by
// its close box or Escape (-1). The screen it covered is put back.
int ChooseColour(int x, int y);

}  // namespace designer
