// Push buttons in the input pass: clicks, the focus band, overlaps and slots
// that do not react.
#include <string>

#include "tests/toolkit/input_harness.h"

namespace {

using input_testing::InputTest;
using input_testing::kWx;
using input_testing::kWy;

// "OK" at (100, 100) in window 1: its rectangle starts 3 right and 26 down of
// that and is 8 * 2 + 46 wide and 30 tall, both edges included.
constexpr int kLeft = kWx + 100 + 3;  // 123
constexpr int kTop = kWy + 100 + 26;  // 146
constexpr int kRight = kLeft + 62;    // 185
constexpr int kBottom = kTop + 30;    // 176

struct ClickCase {
  const char* what;
  const char* script;
  int clicks;
};

TEST_F(InputTest, ButtonRegistersOneClickPerPress) {
  const ClickCase cases[] = {
      {"click inside", "click 150 160", 1},
      {"press, slide off, release elsewhere", "move 150 160\npress\nmove 400 400\nrelease", 1},
      {"bottom-right edge belongs", "click 185 176", 1},
      {"top-left edge belongs", "click 123 146", 1},
      {"one column past the right edge", "click 186 160", 0},
      {"one row below the bottom edge", "click 150 177", 0},
      {"held over empty space, then slid onto it", "move 400 400\npress\nmove 150 160\nrelease", 1},
      {"two clicks", "click 150 160\nclick 160 150", 2},
      {"click elsewhere", "click 400 400", 0},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    toolkit::AddButton("OK", 100, 100, 1);
    toolkit::RedrawScreen();
    int clicks = 0;
    EXPECT_EQ(RunPasses([&] { clicks += toolkit::ButtonPressed(1); }).status, 0);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(InputTest, ButtonLooksPressedWhileHeldAndRaisedWithFocusAfter) {
  // The script ends while the button is still held, inside the handler.
  Start("move 150 160\npress");
  toolkit::AddButton("OK", 100, 100, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(Pixel(kLeft, kTop), 0);          // pressed edge
  EXPECT_EQ(Pixel(kLeft + 1, kTop + 1), 8);  // pressed inner shade
  EXPECT_EQ(Pixel(kLeft + 5, kTop + 5), 8);  // band moved one down and right
  EXPECT_EQ(toolkit::Toolkit().ButtonTable[1].pressed, 0) << "no click before the release";

  Start("click 150 160");
  toolkit::AddButton("OK", 100, 100, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(Pixel(kLeft, kTop), 15);         // raised edge
  EXPECT_EQ(Pixel(kRight, kBottom), 0);      // shaded edge
  EXPECT_EQ(Pixel(kLeft + 4, kTop + 4), 8);  // focus band
  EXPECT_EQ(toolkit::Toolkit().FocusedButton, 1);
  EXPECT_EQ(toolkit::Toolkit().ButtonTable[1].focused, 1);
  EXPECT_EQ(toolkit::Toolkit().ButtonTable[1].pressed, 1);
}

TEST_F(InputTest, FocusBandMovesToTheButtonClickedLast) {
  // "A" at (10, 10) spans x 33..87, "B" at (100, 10) x 123..177; both y 56..86.
  Start("click 50 70\nclick 140 70");
  toolkit::AddButton("A", 10, 10, 1);
  toolkit::AddButton("B", 100, 10, 2);
  toolkit::RedrawScreen();
  std::string seen;
  RunPasses([&] {
    for (int id : {1, 2}) {
      if (toolkit::ButtonPressed(id)) seen += std::to_string(id);
    }
  });
  EXPECT_EQ(seen, "12");
  const toolkit::ToolkitState& tk = toolkit::Toolkit();
  EXPECT_EQ(tk.FocusedButton, 2);
  EXPECT_EQ(tk.ButtonTable[1].focused, 0);
  EXPECT_EQ(tk.ButtonTable[2].focused, 1);
  EXPECT_EQ(Pixel(33 + 4, 56 + 4), 7) << "A keeps no band";
  EXPECT_EQ(Pixel(123 + 4, 56 + 4), 8) << "B shows the band";
}

TEST_F(InputTest, OverlappingButtonsLowerIdWins) {
  // Button 5 is added first and lies under button 2 on the screen as well.
  Start("click 140 160");
  toolkit::AddButton("Five", 100, 100, 5);
  toolkit::AddButton("Two", 105, 105, 2);
  toolkit::RedrawScreen();
  int two = 0, five = 0;
  RunPasses([&] {
    two += toolkit::ButtonPressed(2);
    five += toolkit::ButtonPressed(5);
  });
  EXPECT_EQ(two, 1);
  EXPECT_EQ(five, 0);
}

TEST_F(InputTest, ButtonsThatCannotReactAreSkipped) {
  struct Case {
    const char* what;
    void (*setUp)();
  };
  const Case cases[] = {
      {"empty caption", [] { toolkit::AddButton("", 100, 100, 1); }},
      {"button of another window",
       [] {
         toolkit::AddButton("OK", 100, 100, 1);
         toolkit::Toolkit().ButtonTable[1].window = 2;
       }},
      {"no window active",
       [] {
         toolkit::AddButton("OK", 100, 100, 1);
         toolkit::Toolkit().WindowTable[1].active = 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start("click 150 160");
    c.setUp();
    const auto before = Screen();
    int clicks = 0;
    RunPasses([&] { clicks += toolkit::ButtonPressed(1); });
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(toolkit::Toolkit().ButtonTable[1].pressed, 0);
    ExpectScreen(before, "nothing may be drawn");
  }
}

}  // namespace
