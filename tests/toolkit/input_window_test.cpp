// The close box and the title strip of the active window in the input pass.
#include <string>
#include <vector>

#include "tests/toolkit/input_harness.h"
#include "toolkit/paint.h"

namespace {

using input_testing::InputTest;
using input_testing::kWx;
using input_testing::kWy;

TEST_F(InputTest, CloseBoxOfWindowOneEndsTheRun) {
  // Button 1 would take the second click if the run went on.
  Start("click 30 30\nclick 150 160");
  toolkit::AddButton("OK", 100, 100, 1);
  toolkit::RedrawScreen();
  int clicks = 0;
  const machine::RunEnded end = RunPasses([&] { clicks += toolkit::ButtonPressed(1); });
  // Status 0 alone does not show that the close box ended the run, since the input sampling test
  // gets the same status from a script that runs out. The zero clicks below settle it.
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(clicks, 0);
  const int shadow = toolkit::ReadTheme().ShadowColor;
  EXPECT_EQ(Pixel(kWx + 9, kWy + 12), 15) << "close box repainted raised";
  EXPECT_EQ(Pixel(kWx + 19, kWy + 16), shadow);
}

// Windows 1, 2 (100, 100)-(500, 400) and 3 (150, 150)-(450, 350), each with
// controls. Window 3's close box covers 154..173; window 2's button "Two" at
// (20, 40) covers 123..193 by 166..196.
void OpenThreeWindows() {
  toolkit::AddButton("One", 10, 10, 1);
  toolkit::RedrawScreen();
  toolkit::OpenWindow(100, 100, 500, 400, "Two", 2);
  toolkit::AddButton("Two", 20, 40, 2);
  toolkit::RedrawScreen();
  toolkit::OpenWindow(150, 150, 450, 350, "Three", 3);
  toolkit::AddButton("Three", 20, 40, 3);
  // The last argument is the window number and also the index of the record: this is the first
  // text field added, yet the closing test looks for it at TextFieldTable[3].
  toolkit::AddTextField("text", 20, 100, 10, 3);
  toolkit::AddCheckBox(20, 150, 1, 3);
  const std::vector<std::string> items = {"", "a", "b"};
  toolkit::AddList(150, 80, 280, 3, 2, items, 3);
  toolkit::RedrawScreen();
}

TEST_F(InputTest, CloseBoxOfAnUpperWindowActivatesTheOneBelow) {
  struct Case {
    const char* what;
    const char* script;
  };
  // Both cases press at (160, 160) on window 3's close box. The second lets go at (300, 300), so
  // the window closes wherever the release falls. The later click at (130, 180) is on button
  // "Two", left of window 3.
  const Case cases[] = {
      {"click", "click 160 160\nclick 130 180"},
      {"press, slide off, release", "move 160 160\npress\nmove 300 300\nrelease\nclick 130 180"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    OpenThreeWindows();
    int clicks = 0;
    RunPasses([&] { clicks += toolkit::ButtonPressed(2); });
    const toolkit::ToolkitState& tk = toolkit::Toolkit();
    EXPECT_EQ(toolkit::ActiveWindow(), 2);
    EXPECT_EQ(clicks, 1) << "window 2 reacts afterwards";
    // An empty caption, width 0 or x 0 marks a control entry as unused. The window's coordinates
    // survive the close, so they do not tell whether it is open.
    EXPECT_EQ(tk.ButtonCaptions[3], "");
    EXPECT_EQ(tk.TextFieldTable[3].width, 0);
    EXPECT_EQ(tk.CheckBoxTable[3].x, 0);
    EXPECT_EQ(tk.ListItems[3][1], "");
    EXPECT_EQ(tk.WindowTable[3].x1, 150) << "the record stays";
    EXPECT_EQ(tk.ButtonCaptions[1], "One") << "window 1 keeps its controls";
    const int face = toolkit::ReadTheme().WindowColor;
    // These were window 3's frame corners. Both lie in window 2's client area, clear of its
    // button, so the plain face colour shows that no frame is left.
    EXPECT_EQ(Pixel(150, 150), face) << "window 2 repainted over window 3";
    EXPECT_EQ(Pixel(450, 350), face);
  }
}

// Window 2 at (100, 100)-(300, 250): its title strip covers 105..285 by
// 105..125; its button "Go" at (20, 40) covers 123..185 by 166..196.
TEST_F(InputTest, DraggingMovesTheWindowAndItsControls) {
  struct Case {
    const char* what;
    const char* script;
    int clicks;
  };
  // The drag moves the window by (+100, +50), which takes the button from 123..185 by 166..196 to
  // 223..285 by 216..246. So (230, 220) hits it, and (130, 170) hits only its old place.
  const Case cases[] = {
      {"the button at its new place", "drag 200 110 300 160\nclick 230 220", 1},
      {"nothing left at the old place", "drag 200 110 300 160\nclick 130 170", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    toolkit::AddCheckBox(400, 300, 1, 1);
    toolkit::RedrawScreen();
    // Taken before window 2 opens, so it holds window 1 and its check box alone, which is what the
    // vacated area must show again after the drag.
    const auto below = Screen();
    toolkit::OpenWindow(100, 100, 300, 250, "Two", 2);
    toolkit::AddButton("Go", 20, 40, 2);
    toolkit::RedrawScreen();
    int clicks = 0;
    RunPasses([&] { clicks += toolkit::ButtonPressed(2); });
    EXPECT_EQ(clicks, c.clicks);

    const toolkit::WindowRecord& window = toolkit::Toolkit().WindowTable[2];
    EXPECT_EQ(window.x1, 200);
    EXPECT_EQ(window.y1, 150);
    EXPECT_EQ(window.x2, 400);
    EXPECT_EQ(window.y2, 300);
    EXPECT_EQ(toolkit::Toolkit().ButtonTable[2].x, 20) << "controls keep their place in the window";
    ExpectScreen(below, "outside the moved window, window 1 as it was, trail gone", 200, 150, 400,
                 300);
    EXPECT_EQ(Pixel(200, 150), 15) << "frame painted at the new place";
  }
}

TEST_F(InputTest, DraggingWindowOneRestoresTheBareScreen) {
  Start("drag 200 30 250 60");
  toolkit::AddButton("OK", 100, 100, 1);
  toolkit::RedrawScreen();
  RunPasses();
  const toolkit::WindowRecord& window = toolkit::Toolkit().WindowTable[1];
  EXPECT_EQ(window.x1, kWx + 50);
  EXPECT_EQ(window.y1, kWy + 30);
  // Nothing lies under window 1, so the strip it leaves turns to colour 0 instead of another
  // window's picture.
  EXPECT_EQ(Pixel(kWx, kWy), 0) << "the old corner is bare again";
  EXPECT_EQ(Pixel(kWx + 50, kWy + 30), 15);
}

// Press and release fall on the same point of the strip, a drag of zero distance. No rectangle is
// left out of the comparison, so the button must come back too.
TEST_F(InputTest, ClickOnTheTitleStripLeavesTheWindowInPlace) {
  Start("click 200 110");
  toolkit::OpenWindow(100, 100, 300, 250, "Two", 2);
  toolkit::AddButton("Go", 20, 40, 2);
  toolkit::RedrawScreen();
  const auto before = Screen();
  RunPasses();
  EXPECT_EQ(toolkit::Toolkit().WindowTable[2].x1, 100);
  EXPECT_EQ(toolkit::Toolkit().WindowTable[2].y1, 100);
  ExpectScreen(before, "window repainted where it was");
}

}  // namespace
