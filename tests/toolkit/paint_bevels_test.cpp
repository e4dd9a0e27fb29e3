/*
 * Paints single arrows, frames, dotted rectangles and scroll bars onto a flat colour and checks
 * the result pixel by pixel. Each test first fills the surface with a colour the part does not
 * use, so a stray or missing pixel stands out. Small parts are compared with pictures that hold
 * one hex digit per pixel, larger ones by sampled boxes and points. The glyph and the single arrow
 * come first because the scroll bar is built from them.
 */
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/paint.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

class BevelTest : public ToolkitTest {};

TEST_F(BevelTest, ArrowGlyphPointsUpOrDownAndIgnoresOtherDirections) {
  // The glyph is 8 wide and 4 tall from its top left corner (20, 20). The pictures start at (19,
  // 19), so a border one pixel wide shows that nothing spills over.
  Fill(7);
  DrawArrowGlyph(20, 20, 1);
  ExpectArea(19, 19,
             {"7777777777",  //
              "7777007777",  //
              "7770000777",  //
              "7700000077",  //
              "7000000007",  //
              "7777777777"});
  Fill(7);
  DrawArrowGlyph(20, 20, 2);
  ExpectArea(19, 19,
             {"7777777777",  //
              "7000000007",  //
              "7700000077",  //
              "7770000777",  //
              "7777007777",  //
              "7777777777"});
  Fill(7);
  DrawArrowGlyph(20, 20, 0);
  DrawArrowGlyph(20, 20, 3);
  EXPECT_TRUE(BoxIs(19, 19, 28, 24, 7));
}

TEST_F(BevelTest, SunkenFrameStartsTwoRowsAboveItsTop) {
  Fill(3);
  DrawSunkenFrame(10, 12, 17, 18);
  // With a top of 12 the first painted row is 10. The white bottom edge lies on row 17, and row
  // 18, the given bottom, gets a dark line of its own.
  ExpectArea(9, 9,
             {"3333333333",  //
              "38888888F3",  //
              "38000007F3",  //
              "380FFFF7F3",  //
              "380FFFF7F3",  //
              "380FFFF7F3",  //
              "380FFFF7F3",  //
              "38777777F3",  //
              "3FFFFFFFF3",  //
              "3888888883",  //
              "3333333333"});
}

TEST_F(BevelTest, DottedRectangleDotsTheFarEdgeOnlyOnMultiplesOfTheStep) {
  Fill(7);
  DrawDottedRect(10, 10, 14, 14, 0, 2);
  ExpectArea(10, 10, {"07070", "77777", "07770", "77777", "07070"});
  Fill(7);
  DrawDottedRect(10, 10, 14, 14, 0, 3);
  // The far edges are 4 away, no multiple of 3, so the bottom right corner stays blank. The top
  // right corner still gets a dot, because the walk down the right edge starts there.
  ExpectArea(10, 10, {"07700", "77777", "77777", "07770", "07707"});
  Fill(7);
  DrawDottedRect(10, 10, 14, 14, 0, 0);  // no step: nothing rather than an endless walk
  EXPECT_TRUE(BoxIs(10, 10, 14, 14, 7));
}

TEST_F(BevelTest, ScrollArrowRaised) {
  Fill(3);
  DrawScrollArrow(30, 40, 1, 0);
  std::vector<std::string> rows = {"777777777777777", "7FFFFFFFFFFF807"};
  // Thirteen plain face rows, four of which the glyph then replaces; with two rows above and two
  // below they make 17.
  for (int r = 2; r <= 14; ++r) rows.push_back("7F7777777777807");
  rows[6] = "7F7777007777807";  // the glyph at (x+3, y+6), tip first
  rows[7] = "7F7770000777807";
  rows[8] = "7F7700000077807";
  rows[9] = "7F7000000007807";
  rows.push_back("788888888888807");
  rows.push_back("700000000000007");
  ExpectArea(30, 40, rows);
  EXPECT_EQ(Pixel(45, 48), 3);  // 15 wide
  EXPECT_EQ(Pixel(37, 57), 3);  // 17 tall
}

TEST_F(BevelTest, PressedArrowsDarkenOnlyTheLitEdge) {
  struct Case {
    int pressed;
    int lit;
  };
  for (const Case c : {Case{1, 8}, Case{2, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.pressed);
    Fill(3);
    DrawScrollArrow(30, 40, 1, c.pressed);
    EXPECT_TRUE(BoxIs(31, 41, 41, 41, c.lit));
    EXPECT_TRUE(BoxIs(31, 41, 31, 54, c.lit));
    // The tip covers x 36..37 on row 46. A glyph shifted down would leave (36, 46) grey, and one
    // shifted up would blacken (37, 45).
    EXPECT_EQ(Pixel(36, 46), 0);  // the glyph does not move
    EXPECT_EQ(Pixel(37, 45), 7);
  }
}

TEST_F(BevelTest, SpinArrowIsNinePixelsTall) {
  Fill(3);
  DrawSpinArrow(50, 60, 2, 0);
  // The edges match the scroll arrow's, but the glyph starts three rows down instead of six. The
  // tenth picture row is background and shows where the arrow ends.
  ExpectArea(50, 60,
             {"777777777777777",  //
              "7FFFFFFFFFFF807",  //
              "7F7777777777807",  //
              "7F7000000007807",  //
              "7F7700000077807",  //
              "7F7770000777807",  //
              "7F7777007777807",  //
              "788888888888807",  //
              "700000000000007",  //
              "333333333333333"});
}

TEST_F(BevelTest, ScrollBarTrackAndArrows) {
  Fill(3);
  DrawScrollBar(100, 100, 160);
  // The arrows take 100..116 and 144..160, which leaves 117..143 for the track.
  EXPECT_TRUE(BoxIs(100, 117, 113, 143, 8));  // the track between the arrows
  EXPECT_TRUE(BoxIs(114, 117, 114, 143, 3));  // the arrows are one column wider
  EXPECT_EQ(Pixel(114, 100), 7);
  EXPECT_EQ(Pixel(101, 101), 15);  // up arrow at the top
  EXPECT_EQ(Pixel(103, 109), 0);   // its glyph's widest row is the bottom one
  EXPECT_EQ(Pixel(103, 106), 7);
  EXPECT_EQ(Pixel(101, 145), 15);  // down arrow at y2 - 16
  EXPECT_EQ(Pixel(113, 160), 0);
  EXPECT_EQ(Pixel(100, 161), 3);
}

TEST_F(BevelTest, ShortScrollBarLetsTheDownArrowWin) {
  Fill(3);
  DrawScrollBar(100, 100, 120);    // the down arrow starts at 104, inside the up arrow
  EXPECT_EQ(Pixel(101, 103), 15);  // still the up arrow's lit edge
  // This row settles the painting order: had the up arrow been drawn last, its lit edge would make
  // the pixel 15. Row 105 is 15 in both arrows and could not tell.
  EXPECT_EQ(Pixel(101, 104), 7);   // the down arrow's face row
  EXPECT_EQ(Pixel(101, 105), 15);
  EXPECT_EQ(Pixel(113, 120), 0);
}

}  // namespace
}  // namespace toolkit_test
