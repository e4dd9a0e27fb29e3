#include "toolkit/redraw.h"

#include <vector>

#include "machine/mouse.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/windows.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

// Window 1 at (100, 100)-(400, 300); the client area has the window colour 7.
class RedrawTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    UseFont(DotFont());
    Fill(3);
    OpenWindow(100, 100, 400, 300, "W", 1);
  }
};

TEST_F(RedrawTest, NothingIsPaintedWithoutAnActiveTitledWindow) {
  for (int window : {0, 1}) {
    SCOPED_TRACE(window);
    ResetToolkit();
    if (window == 1) {
      Toolkit().WindowTable[1] = {100, 100, 400, 300, 1};  // active, but no title
      AddLabel(5, 5, "A", 0, 1);
    }
    Fill(3);
    const bool visible = machine::MousePointerVisible();
    RedrawScreen();
    EXPECT_TRUE(BoxIs(0, 0, 639, 479, 3));
    EXPECT_EQ(machine::MousePointerVisible(), visible);
  }
}

TEST_F(RedrawTest, LiveTestsDecideWhatIsPainted) {
  AddLabel(0, 0, "A", 14, 1);        // label at 0,0: painted over the frame
  AddCheckBox(0, 60, 1, 1);          // check box at x = 0: not painted
  AddNumberField(40, 0, 0, 9, 1);    // number field at y = 0: not painted
  AddOptionButton(0, 100, 0, 0, 1);  // option without group at x = 0: not painted
  AddOptionButton(0, 140, 0, 3, 2);  // with a group: painted
  AddTextField("", 0, 0, 0, 1);      // width 0: not painted
  AddButton("", 100, 50, 1);         // empty caption: not painted
  std::vector<std::string> items = {"", "", "later"};
  AddList(150, 50, 250, 2, 2, items, 1);  // entry 1 empty: not painted
  RedrawScreen();
  EXPECT_EQ(Pixel(101, 100), 14);
  EXPECT_EQ(Pixel(101, 161), 15);  // the frame's lit edge, not the box's black inner edge
  EXPECT_EQ(Pixel(142, 102), 1);   // the title bar
  EXPECT_EQ(Pixel(108, 208), 7);
  EXPECT_EQ(Pixel(108, 248), 15);  // the option's white centre
  EXPECT_TRUE(BoxIs(200, 150, 240, 180, 7));
  EXPECT_TRUE(BoxIs(250, 148, 350, 190, 7));
}

TEST_F(RedrawTest, ShapesAndTheirFilledField) {
  AddRectangle(10, 30, 20, 40, 2, 0, 1);
  AddRectangle(30, 30, 40, 40, 2, 1, 2);
  AddRectangle(50, 30, 60, 40, 2, 2, 3);     // filled 2: not painted
  AddRectangle(70, 30, 80, 40, 12, 1, 160);  // the filled boxes' slots beyond 110
  AddLine(90, 30, 110, 40, 5, 110);          // any direction
  AddCircle(150, 50, 10, 13, 1);
  ExpectArea(110, 130, {"22222222222", "27777777772"});
  EXPECT_TRUE(BoxIs(130, 130, 140, 140, 2));
  EXPECT_TRUE(BoxIs(150, 130, 160, 140, 7));
  EXPECT_TRUE(BoxIs(170, 130, 180, 140, 12));
  EXPECT_EQ(Pixel(190, 130), 5);
  EXPECT_EQ(Pixel(210, 140), 5);
  EXPECT_EQ(Pixel(260, 150), 13);
  EXPECT_EQ(Pixel(250, 150), 7);
}

TEST_F(RedrawTest, LaterKindsAndHigherIdentifiersPaintOver) {
  AddButton("OK", 0, 0, 1);
  AddLabel(10, 40, "A", 0, 2);
  std::vector<std::string> items = {"", "x"};
  AddList(5, 30, 60, 1, 1, items, 1);  // the list covers the label
  AddRectangle(50, 30, 70, 50, 2, 1, 5);
  AddRectangle(60, 30, 80, 50, 9, 1, 4);  // lower id: under rectangle 5
  AddLine(65, 30, 65, 50, 10, 1);         // lines are under rectangles
  AddCircle(70, 40, 3, 14, 1);            // circles over everything
  EXPECT_EQ(Pixel(111, 140), 15);         // the label is under the list's white well
  EXPECT_EQ(Pixel(165, 140), 2);
  EXPECT_EQ(Pixel(175, 140), 9);
  EXPECT_EQ(Pixel(173, 140), 14);
  EXPECT_EQ(Pixel(103, 126), 15);  // the button at (x + 3, y + 26), raised
}

TEST_F(RedrawTest, ControlsOfOtherWindowsAreNotPainted) {
  AddLabel(150, 150, "A", 0, 1);
  OpenWindow(100, 100, 400, 300, "W2", 2);
  AddLabel(150, 160, "A", 0, 2);
  RedrawScreen();
  EXPECT_EQ(Pixel(251, 250), 7);
  EXPECT_EQ(Pixel(251, 260), 0);
}

TEST_F(RedrawTest, ListWithSelectionAndScrolledTop) {
  std::vector<std::string> items = {"", "A", "AA", "AAA", "AAAA"};
  AddList(10, 30, 110, 2, 4, items, 1);
  Toolkit().ListTable[1].top = 2;
  Toolkit().ListTable[1].selected = 3;
  RedrawScreen();
  ExpectArea(115, 134, {"F0F0FFF"});  // entry 2 in the first row
  EXPECT_EQ(Pixel(113, 149), 1);      // entry 3 selected in the second row
  ExpectArea(115, 152, {"1F1F1F1"});
  Toolkit().ListTable[1].selected = 1;  // above the visible rows: the bar is above the list
  RedrawScreen();
  EXPECT_EQ(Pixel(113, 113), 1);
}

TEST_F(RedrawTest, RedrawingTwiceGivesTheSamePixels) {
  AddButton("OK", 10, 10, 1);
  AddOptionButton(30, 80, 1, 1, 1);
  AddCheckBox(60, 80, 1, 1);
  AddTextField("AB", 10, 120, 8, 1);
  AddNumberField(120, 120, -5, 100, 1);
  RedrawScreen();
  const std::vector<uint8_t> once = Screen();
  RedrawScreen();
  EXPECT_EQ(Screen(), once);
}

// A full redraw reads the font file again when it changed, after the frame and
// before the title; texts between redraws draw in the font held.
TEST_F(RedrawTest, EachRedrawReadsAChangedFontFile) {
  AddLabel(10, 40, "A", 0, 1);
  RedrawScreen();
  EXPECT_EQ(Pixel(111, 140), 0);
  WriteFont(FontBytes({{'A', {0x0001}}}));  // the dot moves to the bottom row
  DrawFontText(DesktopFont(), "A", 300, 400, 0);
  EXPECT_TRUE(SpotsAre({{301, 400, 0}, {301, 412, 3}}));
  RedrawScreen();
  EXPECT_TRUE(SpotsAre({{111, 140, 7}, {111, 152, 0}}));
  WriteFont("");
  Fill(3);
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunEndReport([] { RedrawScreen(); }), "Can't load fonts\\verdana.fon");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't load fonts\\verdana.fon\n");
  EXPECT_TRUE(SpotsAre({{100, 100, 15}, {400, 300, 4}, {111, 140, 7}}));  // the frame, no label
}

}  // namespace
}  // namespace toolkit_test
