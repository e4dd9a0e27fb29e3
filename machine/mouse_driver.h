// The emulated mouse driver's state, as the backends feed it and the window
// draws it. The program itself goes through mouse.h.
#pragma once

namespace machine {

struct MouseDriverState {
  int x = 0, y = 0;
  bool left = false, right = false;
  // The driver's visibility counter: 0 shown, below 0 hidden; never above 0.
  int visibility = -1;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;  // the pointer's range
};

const MouseDriverState& MouseDriver();
// Fresh driver: pointer hidden in the middle of the surface, range the whole surface.
void ResetMouseDriver();
// The pointer moves as the host or the input script says, confined to the range.
void MoveMouseTo(int x, int y);
void SetMouseButtons(bool left, bool right);
// Puts back the visibility counter and the range of `saved`; the pointer
// stays where it is, within the range.
void RestoreMouseCounters(const MouseDriverState& saved);

}  // namespace machine
