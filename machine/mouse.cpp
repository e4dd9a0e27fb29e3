/*
 * Keeps one driver state for the whole process, changed from two sides. The input side moves the
 * pointer and sets the buttons directly; the program goes through MouseCall, which the wrappers at
 * the end fill with register values. Moves and range changes finish in ConfineToRange, so the
 * pointer stays within the range. ResetMouseDriver has to come first, because a default state has
 * the range 0..0 and would pin the pointer to the corner.
 */
#include "machine/mouse.h"

#include <algorithm>
#include <utility>

#include "machine/display.h"
#include "machine/input_poll.h"
#include "machine/mouse_driver.h"
#include "machine/screen_link.h"

namespace machine {

namespace {

MouseDriverState driver;

void ConfineToRange() {
  driver.x = std::clamp(driver.x, driver.minX, driver.maxX);
  driver.y = std::clamp(driver.y, driver.minY, driver.maxY);
}

// Functions 7 and 8 take the two limits in either order and confine the
// pointer to the surface as well.
void SetRange(int& low, int& high, int a, int b, int surfaceLast) {
  // The swap keeps low <= high, which std::clamp in ConfineToRange requires: limits 500 and 100
  // become 100..500.
  if (a > b) std::swap(a, b);
  low = std::clamp(a, 0, surfaceLast);
  high = std::clamp(b, 0, surfaceLast);
  ConfineToRange();
}

}  // namespace

const MouseDriverState& MouseDriver() {
  return driver;
}

void ResetMouseDriver() {
  driver = MouseDriverState{};
  driver.x = kScreenWidth / 2;
  driver.y = kScreenHeight / 2;
  driver.maxX = kScreenWidth - 1;
  driver.maxY = kScreenHeight - 1;
}

void MoveMouseTo(int x, int y) {
  driver.x = x;
  driver.y = y;
  ConfineToRange();
}

void SetMouseButtons(bool left, bool right) {
  driver.left = left;
  driver.right = right;
}

void RestoreMouseCounters(const MouseDriverState& saved) {
  driver.visibility = saved.visibility;
  driver.minX = saved.minX;
  driver.maxX = saved.maxX;
  driver.minY = saved.minY;
  driver.maxY = saved.maxY;
  ConfineToRange();
}

void MouseCall(int16_t& a, int16_t& b, int16_t& c, int16_t& d) {
  switch (a) {
    case 0: {
      // A program started on its parent's screen finds the pointer where the
      // host's pointer is (the parent's pointer), not in the middle.
      const int x = driver.x, y = driver.y;
      ResetMouseDriver();
      // The reset has just centred the pointer, so the position saved before it is put back,
      // within the fresh full range.
      if (StartedOnParentScreen()) MoveMouseTo(x, y);
      a = -1;  // a driver is present
      b = 2;   // with two buttons
      break;
    }
    case 1:
      // Capped at 0, so surplus shows are not saved up: after a reset (-1) two shows give 0, and
      // one hide hides again.
      driver.visibility = std::min(driver.visibility + 1, 0);
      break;
    case 2:
      driver.visibility -= 1;
      break;
    case 3:
      // Polled before the registers are filled, so that this answer includes whatever input the
      // poll brings in.
      PollInput(InputRead::Mouse);
      b = static_cast<int16_t>((driver.left ? 1 : 0) | (driver.right ? 2 : 0));
      c = static_cast<int16_t>(driver.x);
      d = static_cast<int16_t>(driver.y);
      break;
    case 4:
      MoveMouseTo(c, d);
      break;
    case 7:
      SetRange(driver.minX, driver.maxX, c, d, kScreenWidth - 1);
      break;
    case 8:
      SetRange(driver.minY, driver.maxY, c, d, kScreenHeight - 1);
      break;
    default:
      break;  // functions the machine does not have leave the registers alone
  }
}

namespace {

void CallFunction(int16_t function, int16_t c = 0, int16_t d = 0) {
  int16_t a = function, b = 0;
  MouseCall(a, b, c, d);
}

// Values outside 16 bits wrap: 40000 becomes -25536, which function 4 then confines to the low
// limit.
int16_t Register(int v) {
  return static_cast<int16_t>(v);
}

}  // namespace

int ResetMouse() {
  int16_t a = 0, b = 0, c = 0, d = 0;
  MouseCall(a, b, c, d);
  return a;
}

void ShowMouse() {
  CallFunction(1);
}
void HideMouse() {
  CallFunction(2);
}

void ReadMouse(int& leftDown, int& rightDown, int& x, int& y) {
  int16_t a = 3, b = 0, c = 0, d = 0;
  MouseCall(a, b, c, d);
  leftDown = (b & 1) ? -1 : 0;
  rightDown = (b & 2) ? -1 : 0;
  x = c;
  y = d;
}

void SetMousePosition(int x, int y) {
  CallFunction(4, Register(x), Register(y));
}

void SetMouseRange(int x1, int y1, int x2, int y2) {
  CallFunction(7, Register(x1), Register(x2));
  CallFunction(8, Register(y1), Register(y2));
}

// Reads through function 3, so each test polls the input again.
int MouseInRect(int x, int y, int width, int height) {
  int left = 0, right = 0, px = 0, py = 0;
  ReadMouse(left, right, px, py);
  return (px >= x && px <= x + width && py >= y && py <= y + height) ? -1 : 0;
}

bool MousePointerVisible() {
  return driver.visibility == 0;
}

}  // namespace machine
