// The mouse driver: a four-register call in the manner of the classic driver
// interface, emulated (functions 0, 1, 2, 3, 4, 7, 8), and the small wrappers the
// toolkit uses. In the results of the wrappers true is -1 and false is 0.
#pragma once

#include <cstdint>

namespace machine {

// AX = function; results come back in the same four registers.
void MouseCall(int16_t& a, int16_t& b, int16_t& c, int16_t& d);

int ResetMouse();  // -1: a driver is present
void ShowMouse();  // visible once every earlier hide has been matched by a show
void HideMouse();  // hides nest
// Driver function 3; one tick of the input script.
void ReadMouse(int& leftDown, int& rightDown, int& x, int& y);
void SetMousePosition(int x, int y);
void SetMouseRange(int x1, int y1, int x2, int y2);
// -1 when x <= pointer x <= x + width and y <= pointer y <= y + height.
int MouseInRect(int x, int y, int width, int height);

bool MousePointerVisible();  // for tests and the window backend's overlay

}  // namespace machine
