// The scans of one input pass and the mouse sampling they share. Internal to
// the input pass (input.cpp, input_controls.cpp, input_window.cpp).
#pragma once

namespace toolkit::input {

// What one pass knows: the active window, its origin, and the pointer as the
// pass last read it with ReadMouse.
struct Pass {
  int window = 0;
  int wx = 0, wy = 0;
  int px = 0, py = 0;
  bool taken = false;  // a scan that goes on has handled the press
};

enum class AfterScan { GoOn, EndPass };

// One ReadMouse for the pass: keeps the position and answers whether the left
// button is down.
bool ReadLeftDown(Pass& pass);
// ReadMouse until the left button is up, wherever the pointer is.
void WaitForRelease(Pass& pass);
// The hit test: reads the pointer afresh; both edges belong to the rectangle.
bool PointerIn(int left, int top, int width, int height);
// Repeats ReadMouse and the hit test until the button is up or the pointer
// has left the rectangle.
void HoldWhileInside(Pass& pass, int left, int top, int width, int height);

// Paints a number field's value over its digits, as after an arrow click.
void RepaintNumber(int x, int y, int max, int value);

// Whether the point lies where a click starts the entry of text field f, or of
// number field f (its digits, where no later field's box lies over them), of
// the pass's window.
bool OnTextField(const Pass& pass, int f, int x, int y);
bool OnNumberDigits(const Pass& pass, int f, int x, int y);

AfterScan ScanButtons(Pass& pass);
AfterScan ScanTextFields(Pass& pass);
AfterScan ScanNumberFields(Pass& pass);
AfterScan ScanCheckBoxes(Pass& pass);
AfterScan ScanOptionButtons(Pass& pass);
AfterScan ScanLists(Pass& pass);
AfterScan ScanCloseBox(Pass& pass);
AfterScan ScanTitleStrip(Pass& pass);

}  // namespace toolkit::input
