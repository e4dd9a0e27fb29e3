/*
 * Draws push buttons, check boxes and option buttons directly, with their state passed as
 * arguments, and compares the screen with expected colour numbers. Each test first fills the
 * screen with one colour, so that pixels the control leaves alone can be told from painted ones.
 * In the expected areas one hex digit stands for one pixel, read rightwards and down from the
 * given corner. Where a control is drawn again without a new fill, the test is about what the
 * repaint must cover.
 */
#include <array>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/paint.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

class ButtonPaintTest : public ToolkitTest {};

TEST_F(ButtonPaintTest, WidthFollowsTheCharacterCount) {
  struct Case {
    const char* caption;
    int right;
  };
  // With x = 20, "Refresh" has seven characters and ends at 20 + 56 + 46 = 122. An empty caption
  // still leaves a button from 20 to 66.
  for (const Case c : {Case{"", 66}, Case{"OK", 82}, Case{"Refresh", 122}}) {
    SCOPED_TRACE(c.caption);
    Fill(3);
    DrawButton(20, 30, c.caption, 0, 0);
    EXPECT_TRUE(BoxIs(c.right, 30, c.right, 60, 0));  // the dark right edge at x + 8n + 46
    EXPECT_TRUE(BoxIs(c.right + 1, 30, c.right + 1, 60, 3));
    EXPECT_TRUE(BoxIs(20, 61, c.right, 61, 3));  // 31 rows
  }
}

TEST_F(ButtonPaintTest, RaisedEdges) {
  Fill(3);
  // The last two arguments are the pressed state and the focus; the value 1 turns each on.
  DrawButton(20, 30, "OK", 0, 0);
  ExpectArea(20, 30, {"FFF", "F77", "F77"});
  // The right edge is column 82 and the bottom edge row 60, so the fourth column here and the
  // fourth row below are background. Black takes the corners where it meets the white lines.
  ExpectArea(80, 30, {"FF03", "7803", "7803"});
  ExpectArea(20, 58, {"F77", "F88", "000", "333"});
  ExpectArea(80, 58, {"7803", "8803", "0003", "3333"});
  // The face is even despite the caption, because the font in use here puts no dots on it; the
  // caption test loads one that does.
  EXPECT_TRUE(BoxIs(22, 32, 78, 56, 7));  // the face
}

TEST_F(ButtonPaintTest, PressedEdgesAndNoTraceAfterwards) {
  Fill(3);
  DrawButton(20, 30, "OK", 1, 0);
  // Pressed, the black line runs all round and the dark grey one moves from the right and bottom
  // to the inside of the top and left.
  ExpectArea(20, 30, {"000", "088", "087"});
  ExpectArea(80, 30, {"0003", "8803", "7703"});
  ExpectArea(20, 58, {"087", "087", "000"});
  ExpectArea(80, 58, {"7703", "7703", "0003"});

  // 64 by 32 pixels hold the whole button, 63 by 31, plus one column and one row of background, so
  // paint that strays past the edge is caught as well.
  std::array<std::array<int, 64>, 32> raised{};
  Fill(3);
  DrawButton(20, 30, "OK", 0, 1);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) raised[y][x] = Pixel(20 + x, 30 + y);
  // No fill comes between these two calls: the raised button itself has to wipe the pressed edges
  // and the shifted focus band.
  DrawButton(20, 30, "OK", 1, 1);
  DrawButton(20, 30, "OK", 0, 1);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(Pixel(20 + x, 30 + y), raised[y][x]) << x << "," << y;
}

TEST_F(ButtonPaintTest, OtherPressedValuesGiveAFlatFace) {
  Fill(3);
  // Edges belong to the values 0 and 1 alone; with 2 even the outermost pixels take the face
  // colour.
  DrawButton(20, 30, "OK", 2, 0);
  EXPECT_TRUE(BoxIs(20, 30, 82, 60, 7));
}

TEST_F(ButtonPaintTest, FocusBandIsThreeDottedRectangles) {
  Fill(3);
  DrawButton(20, 30, "OK", 0, 1);
  // The rectangles start at (24, 34), (25, 35) and (26, 36), with a dot on every second pixel. The
  // last digit, at (27, 37), is face colour; a fourth rectangle would put a dot there.
  ExpectArea(24, 34, {"8787", "7878", "8787", "7877"});
  ExpectArea(76, 34, {"878", "787", "878"});  // right edges at xr-6, xr-5, xr-4
  EXPECT_EQ(Pixel(23, 34), 7);
  EXPECT_EQ(Pixel(24, 56), 8);  // the outer rectangle's bottom row y + 26
  EXPECT_EQ(Pixel(24, 57), 7);
  Fill(3);
  // A focus value of 2 draws no band, just like 0.
  DrawButton(20, 30, "OK", 0, 2);
  EXPECT_TRUE(BoxIs(22, 32, 78, 56, 7));
}

TEST_F(ButtonPaintTest, PressedFocusBandKeepsItsRightEdge) {
  Fill(3);
  DrawButton(20, 30, "OK", 1, 1);
  EXPECT_EQ(Pixel(24, 34), 7);
  EXPECT_EQ(Pixel(25, 35), 8);  // moved one right and down
  EXPECT_EQ(Pixel(25, 57), 8);  // bottom row y + 27
  // Left, top and bottom shift by one but the right edge does not, so the pressed band is one
  // column narrower. Its dots now fall on odd rows: 35 is set and 34 is not.
  EXPECT_EQ(Pixel(78, 35), 8);  // right edge still at xr - 4, dotted from the new top
  EXPECT_EQ(Pixel(78, 34), 7);
  EXPECT_EQ(Pixel(79, 35), 7);
}

TEST_F(ButtonPaintTest, CaptionMovesOneRightAndDownWhenPressed) {
  UseFont(DotFont());
  Fill(3);
  DrawButton(20, 30, "OK", 0, 0);
  ExpectArea(43, 37, {"777", "707", "777"});  // glyph column x + 23 + 1, row y + 8
  // The second character's dot comes two columns after the first, at 44 + 2.
  EXPECT_EQ(Pixel(46, 38), 0);
  Fill(3);
  DrawButton(20, 30, "OK", 1, 0);
  // The area's first digit is (44, 38), where the raised caption had its dot; it must now show the
  // face.
  ExpectArea(44, 38, {"777", "707", "777"});
  EXPECT_EQ(Pixel(47, 39), 0);
}

TEST_F(ButtonPaintTest, CheckBoxWithTick) {
  Fill(3);
  DrawCheckBox(10, 10, 1);
  ExpectArea(10, 10,
             {"8888888888888F",  //
              "8000000000007F",  //
              "80FFFFFFF00F7F",  //
              "80FFFFFFF00F7F",  //
              "80FFFFFF00FF7F",  //
              "80FFFFFF00FF7F",  //
              "80000FF00FFF7F",  //
              "80F000000FFF7F",  //
              "80FF0000FFFF7F",  //
              "80FFF000FFFF7F",  //
              "80FFF00FFFFF7F",  //
              "80FFFFFFFFFF7F",  //
              "8777777777777F",  //
              "FFFFFFFFFFFFFF"});
  // The box is 14 pixels square, 10 to 23 each way, so 24 is the first pixel outside.
  EXPECT_EQ(Pixel(24, 10), 3);
  EXPECT_EQ(Pixel(10, 24), 3);
}

TEST_F(ButtonPaintTest, UncheckedBoxWipesAnEarlierTick) {
  for (int checked : {0, 2}) {
    SCOPED_TRACE(checked);
    Fill(3);
    DrawCheckBox(10, 10, 1);
    DrawCheckBox(10, 10, checked);
    // This square bounds the tick exactly: its black pixels span columns and rows 12 to 20. A
    // checked value of 2 counts as unchecked.
    EXPECT_TRUE(BoxIs(12, 12, 20, 20, 15));
    ExpectArea(10, 10, {"8888888888888F", "8000000000007F"});
  }
}

class OptionPaintTest : public ToolkitTest {};

TEST_F(OptionPaintTest, TrimsTheRingToTheBackgroundAndKeepsTheCentreWhite) {
  // The trims copy a pixel read from the screen, so the fill uses 9, a colour the button does not
  // draw with itself; a fixed trim colour would show up.
  Fill(9);
  DrawOptionButton(200, 200, 0);
  const int cx = 208, cy = 208;
  struct Spot {
    int dx, dy, colour;
  };
  // Offsets are from the centre, 8 right of and below the drawing position. The ring is not
  // symmetric: (-3, 7) is background while (3, 7) is white, so no spot can be worked out by
  // mirroring another.
  const Spot spots[] = {// trimmed to the background read at (cx-4, cy+8)
                        {-5, 7, 9},
                        {-4, 7, 9},
                        {-3, 7, 9},
                        {-2, 8, 9},
                        {-1, 8, 9},
                        {0, 8, 9},
                        {1, 8, 9},
                        {6, 6, 9},
                        {8, 3, 9},
                        {9, 1, 9},
                        {9, 0, 9},
                        // white trims and the white lit edge of the turtle path
                        {2, 7, 15},
                        {3, 7, 15},
                        {-5, 6, 15},
                        {8, 0, 15},
                        {8, -1, 15},
                        // the light-grey inner edge
                        {7, 0, 7},
                        {6, 3, 7},
                        {5, -4, 7},
                        // unchecked: white dot circles, and the untouched centre
                        {0, 0, 15},
                        {4, 0, 15},
                        {-2, 0, 15}};
  for (const Spot& s : spots) {
    EXPECT_EQ(Pixel(cx + s.dx, cy + s.dy), s.colour) << "at (cx" << s.dx << ", cy" << s.dy << ")";
  }
}

TEST_F(OptionPaintTest, CheckedDotAndItsErasure) {
  Fill(7);
  DrawOptionButton(200, 200, 1);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(Pixel(208 + r, 208), 0) << r;
  EXPECT_EQ(Pixel(208, 208), 15);  // the centre lies on none of the dot circles
  // Drawn over the checked button without a fill: the same four circles, radius 1 to 4, are
  // painted again in white, which is what removes the dot.
  DrawOptionButton(200, 200, 0);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(Pixel(208 + r, 208), 15) << r;
}

}  // namespace
}  // namespace toolkit_test
