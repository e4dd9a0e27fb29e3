#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/paint.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

class FieldPaintTest : public ToolkitTest {};

TEST_F(FieldPaintTest, TextFieldOfWidthTen) {
  UseFont(DotFont());
  Fill(3);
  DrawTextField("A", 50, 50, 10, 0);
  EXPECT_EQ(Pixel(50, 48), 8);  // the well starts two rows above y
  EXPECT_EQ(Pixel(138, 70), 8);
  EXPECT_EQ(Pixel(138, 69), 15);
  EXPECT_EQ(Pixel(49, 60), 3);
  EXPECT_EQ(Pixel(139, 60), 3);
  EXPECT_EQ(Pixel(60, 47), 3);
  EXPECT_EQ(Pixel(60, 71), 3);
  ExpectArea(55, 51, {"FFF", "F0F", "FFF"});  // text at (x + 5, y + 2)
}

TEST_F(FieldPaintTest, FocusedTextFieldHasADottedRectangleOutsideTheWell) {
  Fill(3);
  DrawTextField("", 50, 50, 10, 1);
  ExpectArea(47, 45, {"0330", "3333", "3333", "0338"});
  EXPECT_EQ(Pixel(140, 45), 0);
  EXPECT_EQ(Pixel(141, 45), 0);  // the far corner from the vertical pass
  EXPECT_EQ(Pixel(141, 72), 0);  // last dot of the right edge
  EXPECT_EQ(Pixel(141, 73), 3);  // 28 is no multiple of 3
  EXPECT_EQ(Pixel(140, 73), 0);
  EXPECT_EQ(Pixel(142, 45), 3);
  EXPECT_EQ(Pixel(47, 74), 3);
}

TEST_F(FieldPaintTest, NumberTextHasABlankOrASign) {
  struct Case {
    int value;
    const char* text;
  };
  for (const Case c : {Case{100, " 100"}, Case{5, " 5"}, Case{0, " 0"}, Case{-10, "-10"},
                       Case{-32768, "-32768"}}) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  }
}

TEST_F(FieldPaintTest, NumberFieldWidthAndArrows) {
  Fill(3);
  DrawNumberField(50, 50, 100, 7);
  EXPECT_EQ(Pixel(50, 50), 8);  // the well covers (x, y)-(x + 48, y + 22)
  EXPECT_EQ(Pixel(98, 72), 8);
  EXPECT_EQ(Pixel(99, 60), 3);
  EXPECT_EQ(Pixel(50, 49), 3);
  EXPECT_EQ(Pixel(50, 73), 3);
  // up arrow (x+32, y+2)-(x+46, y+10), down arrow (x+32, y+11)-(x+46, y+19)
  ExpectArea(82, 52, {"777777777777777", "7FFFFFFFFFFF807"});
  ExpectArea(82, 60, {"700000000000007", "777777777777777", "7FFFFFFFFFFF807"});
  ExpectArea(82, 69, {"700000000000007"});
  EXPECT_EQ(Pixel(88, 55), 0);  // up glyph at (x+32+3, y+2+3), tip first
  EXPECT_EQ(Pixel(85, 58), 0);
  EXPECT_EQ(Pixel(85, 64), 0);  // down glyph's wide row first
}

TEST_F(FieldPaintTest, NumberValueStartsAtTheWellsLeftEdge) {
  // Glyphs two columns wide with a dot in the second, clear of the well's black inner edge.
  UseFont(FontBytes({{'-', {0, 0x1000}}, {'3', {0, 0x1000}}, {' ', {0}}}));
  Fill(3);
  DrawNumberField(50, 50, 100, -3);
  EXPECT_EQ(Pixel(52, 54), 0);  // the minus sign from the well's own left edge
  EXPECT_EQ(Pixel(55, 54), 0);
  DrawNumberField(50, 50, 100, 3);
  EXPECT_EQ(Pixel(52, 54), 15);  // a leading blank instead
  EXPECT_EQ(Pixel(54, 54), 0);
}

TEST_F(FieldPaintTest, ListOfThreeRows) {
  UseFont(DotFont());
  Toolkit().ListItems[1][1] = "A";
  Toolkit().ListItems[1][2] = "AA";
  Toolkit().ListItems[1][3] = "AAA";
  Toolkit().ListItems[1][4] = "AAAA";
  Fill(3);
  DrawList(100, 100, 200, 3, 1, 0);
  EXPECT_EQ(Pixel(100, 98), 8);  // well from y1-2 to y1+62
  EXPECT_EQ(Pixel(150, 162), 8);
  EXPECT_EQ(Pixel(150, 97), 3);
  EXPECT_EQ(Pixel(150, 163), 3);
  EXPECT_TRUE(BoxIs(186, 117, 199, 143, 8));  // track from y1 to y1+60 at x2-14
  EXPECT_EQ(Pixel(187, 101), 15);             // up arrow y1 .. y1+16
  EXPECT_EQ(Pixel(199, 116), 0);
  EXPECT_EQ(Pixel(186, 144), 7);  // down arrow y1+44 .. y1+60
  EXPECT_EQ(Pixel(187, 145), 15);
  EXPECT_EQ(Pixel(199, 160), 0);
  EXPECT_EQ(Pixel(200, 101), 7);  // the arrows cover the well's right edge
  EXPECT_EQ(Pixel(185, 150), 15);
  // entries 1, 2, 3 at y1+4, y1+22, y1+40
  ExpectArea(105, 104, {"F0FFFFF"});
  ExpectArea(105, 122, {"F0F0FFF"});
  ExpectArea(105, 140, {"F0F0F0FFF"});
  EXPECT_EQ(Pixel(106, 158), 15);
}

TEST_F(FieldPaintTest, ListSkipsEntriesAboveTheFirstRow) {
  UseFont(DotFont());
  for (int k = 1; k <= 4; ++k) Toolkit().ListItems[1][k] = std::string(k, 'A');
  Fill(3);
  DrawList(100, 100, 200, 3, 1, 1);
  ExpectArea(105, 104, {"F0F0FFF"});    // entry 2
  ExpectArea(105, 140, {"F0F0F0F0F"});  // entry 4
}

TEST_F(FieldPaintTest, ListRowsBeyondTheLastEntryEndTheRun) {
  EXPECT_EQ(RunEndReport([] { DrawList(100, 100, 200, 3, 1, 98); }),
            "Subscript out of range: ListItems(101)");
}

TEST_F(FieldPaintTest, SelectionBar) {
  UseFont(DotFont());
  Fill(3);
  DrawSelectionBar(100, 100, 200, 1, "A");
  EXPECT_TRUE(BoxIs(103, 119, 184, 121, 1));
  EXPECT_TRUE(BoxIs(103, 123, 184, 137, 1));
  EXPECT_EQ(Pixel(106, 122), 15);  // white text where the row's black text is
  EXPECT_EQ(Pixel(102, 119), 3);
  EXPECT_EQ(Pixel(185, 119), 3);
  EXPECT_EQ(Pixel(103, 118), 3);
  EXPECT_EQ(Pixel(103, 138), 3);
  DrawSelectionBar(100, 100, 200, -1, "");  // a row above the list is drawn above it
  EXPECT_TRUE(BoxIs(103, 83, 184, 101, 1));
}

}  // namespace
}  // namespace toolkit_test
