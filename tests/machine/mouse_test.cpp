#include "machine/mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/machine.h"
#include "machine/machine_state.h"

namespace machine {
namespace {

TEST(MouseVisibility, HidesNestAndAShowWithoutAHideChangesNothing) {
  struct Case {
    std::string calls;  // S show, H hide, in order
    bool visible;
  };
  const Case cases[] = {
      {"", false},  // hidden until the first show
      {"S", true},      {"SS", true},    {"SH", false},   {"SHS", true},
      {"SHHS", false},  {"SHHSS", true}, {"SSSH", false},  // extra shows are not saved up
      {"SHSSH", false}, {"HS", false},   {"HSS", true},
  };
  for (const Case& c : cases) {
    ResetMachineHeadless();
    for (char call : c.calls) call == 'S' ? ShowMouse() : HideMouse();
    EXPECT_EQ(MousePointerVisible(), c.visible) << "calls: \"" << c.calls << "\"";
  }
}

TEST(MouseInRect, AllFourEdgesAreInside) {
  struct Case {
    int x, y, width, height;
    int expected;
  };
  // The pointer stands at (100, 50).
  const Case cases[] = {
      {100, 50, 0, 0, -1},  {90, 40, 10, 10, -1}, {100, 50, 5, 5, -1},
      {0, 0, 639, 479, -1}, {101, 50, 5, 5, 0},   {100, 51, 5, 5, 0},
      {90, 40, 9, 10, 0},   {90, 40, 10, 9, 0},   {100, 60, 0, -20, 0},
  };
  for (const Case& c : cases) {
    ResetMachineHeadless("move 100 50");
    EXPECT_EQ(MouseInRect(c.x, c.y, c.width, c.height), c.expected)
        << "rect " << c.x << "," << c.y << " size " << c.width << "x" << c.height;
  }
}

TEST(MouseCall, KeepsTheRegisterContract) {
  ResetMachineHeadless("move 30 40\npress");
  int16_t a = 0, b = 0, c = 0, d = 0;
  MouseCall(a, b, c, d);
  EXPECT_EQ(a, -1);  // driver present
  EXPECT_EQ(b, 2);   // two buttons

  a = 3;
  MouseCall(a, b, c, d);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 30);
  EXPECT_EQ(d, 40);
  for (int tick = 0; tick < 50; tick++) {
    a = 3;
    MouseCall(a, b, c, d);
  }
  EXPECT_EQ(b, 1);  // bit 0: left button down

  int left = 0, right = 0, x = 0, y = 0;
  ReadMouse(left, right, x, y);
  EXPECT_EQ(left, -1);
  EXPECT_EQ(right, 0);

  a = 99, b = 5, c = 6, d = 7;  // a function the driver does not have
  MouseCall(a, b, c, d);
  EXPECT_EQ((std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
             std::to_string(d)),
            "99 5 6 7");
}

// A program started on its parent's screen draws its pointer where the
// parent's was from its first frame; alone, a reset puts it in the middle.
TEST(MouseCall, AResetOnTheParentsScreenKeepsThePointerWhereItIs) {
  for (const bool onParent : {false, true}) {
    SCOPED_TRACE(onParent ? "on the parent's screen" : "alone");
    ResetMachineHeadless("idle 100");
    Machine().insideParent = onParent;
    SetMousePosition(400, 300);
    EXPECT_EQ(ResetMouse(), -1);
    int left = 0, right = 0, x = 0, y = 0;
    ReadMouse(left, right, x, y);
    EXPECT_EQ(x, onParent ? 400 : 320);
    EXPECT_EQ(y, onParent ? 300 : 240);
    Machine().insideParent = false;
  }
}

TEST(MouseCall, PositionAndRangeConfineThePointer) {
  ResetMachineHeadless("idle 1\nmove 0 479\nmove 639 0");
  SetMousePosition(700, -5);
  int left = 0, right = 0, x = 0, y = 0;
  // The range's corners may come in either order; the pointer moves inside at once.
  SetMouseRange(300, 200, 100, 50);
  ReadMouse(left, right, x, y);
  EXPECT_EQ(std::to_string(x) + "," + std::to_string(y), "300,50");
  SetMousePosition(150, 100);
  ReadMouse(left, right, x, y);  // the script's move to (0, 479) is confined too
  EXPECT_EQ(std::to_string(x) + "," + std::to_string(y), "100,200");
  ResetMouse();  // the whole surface again, pointer in the middle and hidden
  EXPECT_FALSE(MousePointerVisible());
  SetMousePosition(639, 479);
  for (int tick = 0; tick < 50; tick++) ReadMouse(left, right, x, y);
  EXPECT_EQ(std::to_string(x) + "," + std::to_string(y), "639,0");
}

}  // namespace
}  // namespace machine
