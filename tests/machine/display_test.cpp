/*
 * Draws on a 640 by 480 surface of 16 colours and compares the result with small areas written out
 * by hand, with a plain reckoning pixel by pixel, or with another drawing of the same shape. The
 * drawing calls share one state, reached through Display(), so the fixture resets it before each
 * of its tests and the tests without the fixture reset it themselves. Copies of that state serve
 * as the pictures wanted. The last point drawn belongs to it and is where a turtle path or fill
 * begins, so the order of drawing calls matters. The clip rectangle also persists, and is cleared
 * once the clipped drawing is done.
 */
#include "machine/display.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/surface.h"

namespace machine {
namespace {

using Area = std::vector<std::string>;
using testing_support::ExpectArea;
using testing_support::ExpectSurface;
using testing_support::PaintRandomPicture;

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDisplay(); }
};

TEST_F(DisplayTest, PlanesFollowTheByteLayout) {
  // Pixel i has colour i, so plane p receives bit p of the numbers 0 to 15. Bit 0 alternates,
  // which gives 01010101 or 0x55 twice; bit 3 is clear for the first eight and set for the rest,
  // which gives 0x00 and 0xFF.
  for (int i = 0; i < 16; ++i) SetPixel(i, 0, i);  // row 0: colours 0..15
  SetPixel(639, 479, 9);
  std::vector<uint8_t> plane(kPlaneBytes);
  // Byte k of a plane holds pixels 8k..8k+7 of the row, the first in bit 7.
  const uint8_t firstTwo[4][2] = {{0x55, 0x55}, {0x33, 0x33}, {0x0F, 0x0F}, {0x00, 0xFF}};
  for (int p = 0; p < 4; ++p) {
    ReadDisplayPlane(p, plane.data());
    EXPECT_EQ(plane[0], firstTwo[p][0]) << "plane " << p;
    EXPECT_EQ(plane[1], firstTwo[p][1]) << "plane " << p;
    // Colour 9 is 1001 in binary, so the last pixel sets bit 0 of the last byte in planes 0 and 3
    // and leaves it clear in planes 1 and 2.
    EXPECT_EQ(plane[kPlaneBytes - 1], (9 >> p) & 1) << "plane " << p;  // last pixel, bit 0
    EXPECT_EQ(plane[80], 0) << "plane " << p;                          // row 1 starts at byte 80
  }
}

TEST_F(DisplayTest, PlanesRoundTripEveryColour) {
  PaintRandomPicture(7);
  // The random picture need not hold every colour, so the first 16 pixels make sure of it.
  for (int i = 0; i < 16; ++i) SetPixel(i, 0, i);
  // Display() gives a reference to the live state; this has to be a copy, or it would change with
  // the surface.
  DisplayState before = Display();
  std::vector<uint8_t> planes[4];
  for (int p = 0; p < 4; ++p) {
    planes[p].resize(kPlaneBytes);
    ReadDisplayPlane(p, planes[p].data());
  }
  SetGraphicsMode();
  // Between them the four planes hold every bit of every pixel, so writing them must bring the
  // picture back whatever the surface held before.
  for (int p = 0; p < 4; ++p) WriteDisplayPlane(p, planes[p].data());
  ExpectSurface(before, "after writing the four planes back");
}

TEST_F(DisplayTest, WritingOnePlaneKeepsTheOthers) {
  PaintRandomPicture(11);
  DisplayState want = Display();
  for (auto& row : want.pixel) {
    // Plane 2 carries the bit worth 4: colour 9 becomes 13, while 6 has the bit already and stays
    // 6.
    for (auto& p : row) p = static_cast<uint8_t>(p | 4);
  }
  std::vector<uint8_t> ones(kPlaneBytes, 0xFF);
  WriteDisplayPlane(2, ones.data());
  ExpectSurface(want, "plane 2 all ones");
  // Zeros make a stray write visible, since plane 2 is all ones by now and would lose them.
  WriteDisplayPlane(4, std::vector<uint8_t>(kPlaneBytes, 0).data());  // no such plane
  ExpectSurface(want, "plane 4 written");
}

// The four planes at once, read and written in one pass, against the planes
// taken pixel by pixel, on a table of screens: every pixel's bit p is bit
// 7 - x % 8 of byte y * 80 + x / 8 of plane p. A write of part of the planes
// (count[p] bytes of plane p) changes only those bits.
bool PlaneBit(const std::vector<uint8_t>& plane, int x, int y) {
  // For x 10, y 1 the byte is 80 + 1 = 81 and the shift 7 - 2 = 5.
  return (plane[static_cast<size_t>(y * 80 + x / 8)] >> (7 - x % 8)) & 1;
}

TEST_F(DisplayTest, FourPlanesAtOnceMatchThePlanesPixelByPixel) {
  const std::function<void()> screens[] = {
      [] {},                                                                    // all colour 0
      [] { DrawLine(0, 0, 639, 479, 15, LineKind::FilledBox); },                // all colour 15
      [] { PaintRandomPicture(3); },                                            //
      [] {                                                                      // every colour
        for (int y = 0; y < kScreenHeight; ++y) {                               // at every
          for (int x = 0; x < kScreenWidth; ++x) SetPixel(x, y, (x + y) % 16);  // position
        }
      },
  };
  // Each row gives the bytes to write of planes 0 to 3. The last row tries the ends of the range:
  // one byte, one short of a whole plane, more than the 38400 a plane holds, and a negative count.
  // The last two are expected to act as a whole plane and as none.
  const int parts[][4] = {{kPlaneBytes, kPlaneBytes, kPlaneBytes, kPlaneBytes},
                          {80, 0, kPlaneBytes, 3},
                          {0, 0, 0, 0},
                          {1, 38399, 40000, -5}};
  for (size_t s = 0; s < std::size(screens); ++s) {
    // The first screen draws nothing and relies on this reset for its colour 0.
    ResetDisplay();
    screens[s]();
    const DisplayState shown = Display();
    std::vector<uint8_t> planes[4];
    uint8_t* out[4];
    // The buffers start as 0xAA so that a byte the read leaves out shows: it matches neither the
    // screen of colour 0, which wants 0x00, nor that of colour 15, which wants 0xFF. The pointers
    // stay good because the vectors are not resized afterwards.
    for (int p = 0; p < 4; ++p)
      out[p] = (planes[p] = std::vector<uint8_t>(kPlaneBytes, 0xAA)).data();
    ReadDisplayPlanes(out);
    std::vector<uint8_t> one(kPlaneBytes);
    for (int p = 0; p < 4; ++p) {
      ReadDisplayPlane(p, one.data());
      ASSERT_EQ(one, planes[p]) << "screen " << s << ", plane " << p << " read alone";
    }
    // Agreement with the single-plane read is not enough, as both could be wrong alike, so each
    // bit is also held against its pixel.
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        for (int p = 0; p < 4; ++p) {
          ASSERT_EQ(PlaneBit(planes[p], x, y), (shown.pixel[y][x] >> p) & 1)
              << "screen " << s << ", plane " << p << " at (" << x << ", " << y << ")";
        }
      }
    }
    for (const auto& count : parts) {
      // A different picture goes under the write, so that bits written and bits kept can be told
      // apart.
      PaintRandomPicture(static_cast<uint32_t>(s + 40));
      DisplayState want = Display();
      for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
          for (int p = 0; p < 4; ++p) {
            // Dividing the pixel's number by 8 gives its byte in the plane. With a count of 80,
            // pixel (639, 0) is in byte 79 and changes, while (0, 1) is in byte 80 and stays.
            if ((y * kScreenWidth + x) / 8 >= count[p]) continue;
            const auto bit = static_cast<uint8_t>(1 << p);
            // Clears bit p and puts in the plane's own, leaving the other three planes' bits of
            // this pixel alone.
            want.pixel[y][x] = static_cast<uint8_t>((want.pixel[y][x] & ~bit) |
                                                    (PlaneBit(planes[p], x, y) ? bit : 0));
          }
        }
      }
      const uint8_t* in[4] = {planes[0].data(), planes[1].data(), planes[2].data(),
                              planes[3].data()};
      WriteDisplayPlanes(in, count);
      ExpectSurface(want, "screen " + std::to_string(s) + " written back from planes of " +
                              std::to_string(count[0]) + ", " + std::to_string(count[1]) + ", " +
                              std::to_string(count[2]) + " and " + std::to_string(count[3]) +
                              " bytes");
    }
  }
}

// One call and the picture it must leave. Each string is a row from the top and each character a
// pixel's colour as a hexadecimal digit, so F is 15.
struct LineCase {
  int x1, y1, x2, y2, colour;
  LineKind kind;
  Area expected;  // the area at (0, 0)
};

TEST_F(DisplayTest, LinesAndBoxes) {
  // Several lines appear in both directions and must set the same pixels. From (1, 0) to (3, 4)
  // the exact x on row 1 is 1.5 and on row 3 it is 2.5; both halves go to the right, to 2 and 3,
  // and drawing from the other end must not send them left.
  const LineCase cases[] = {
      {1, 1, 6, 3, 4, LineKind::Line, {"00000000", "04400000", "00044000", "00000440", "00000000"}},
      {6, 3, 1, 1, 4, LineKind::Line, {"00000000", "04400000", "00044000", "00000440", "00000000"}},
      {2, 4, 2, 0, 5, LineKind::Line, {"005", "005", "005", "005", "005", "000"}},
      {5, 2, 1, 2, 6, LineKind::Line, {"0000000", "0000000", "0666660", "0000000"}},
      {1, 0, 3, 4, 7, LineKind::Line, {"07000", "00700", "00700", "00070", "00070", "00000"}},
      {3, 4, 1, 0, 7, LineKind::Line, {"07000", "00700", "00700", "00070", "00070", "00000"}},
      {5,
       1,
       1,
       5,
       2,
       LineKind::Line,
       {"0000000", "0000020", "0000200", "0002000", "0020000", "0200000", "0000000"}},
      {4, 3, 1, 1, 3, LineKind::Box, {"000000", "033330", "030030", "033330", "000000"}},
      {1, 3, 4, 1, 3, LineKind::FilledBox, {"000000", "033330", "033330", "033330", "000000"}},
      {2, 2, 2, 2, 9, LineKind::Box, {"0000", "0000", "0090", "0000"}},
  };
  for (const LineCase& c : cases) {
    ResetDisplay();
    DrawLine(c.x1, c.y1, c.x2, c.y2, c.colour, c.kind);
    ExpectArea(0, 0, c.expected,
               "DrawLine(" + std::to_string(c.x1) + "," + std::to_string(c.y1) + "," +
                   std::to_string(c.x2) + "," + std::to_string(c.y2) + " kind " +
                   std::to_string(static_cast<int>(c.kind)) + ")");
    // The last point is the second end as given, not the lower right corner: the box from (4, 3)
    // to (1, 1) leaves it at (1, 1).
    EXPECT_EQ(Display().lastX, c.x2);
    EXPECT_EQ(Display().lastY, c.y2);
  }
}

TEST_F(DisplayTest, CirclesAreSymmetricAndRound) {
  const int cx = 100, cy = 100;
  for (double radius : {0.0, 0.5, 1.0, 2.5, 7.0, 8.0, 13.3, 40.7}) {
    ResetDisplay();
    DrawCircle(cx, cy, radius, 12);
    // Rounded up past the radius, and the loops go one further, so stray pixels just outside the
    // circle are seen as well: for 40.7 the square reaches 42 each way.
    const int r = static_cast<int>(radius + 1);
    int count = 0;
    for (int dy = -r - 1; dy <= r + 1; ++dy) {
      for (int dx = -r - 1; dx <= r + 1; ++dx) {
        const int p = ReadPixel(cx + dx, cy + dy);
        count += p != 0;
        ASSERT_EQ(p, ReadPixel(cx - dx, cy + dy)) << "radius " << radius << " dx " << dx;
        ASSERT_EQ(p, ReadPixel(cx + dx, cy - dy)) << "radius " << radius << " dy " << dy;
        // Swapping the distances mirrors on the diagonal. Together with the two mirrors above it
        // ties all eight parts of the circle to each other.
        ASSERT_EQ(p, ReadPixel(cx + dy, cy + dx)) << "radius " << radius << " swapped";
      }
    }
    // In the default rounding mode nearbyint takes halves to the even number, so 0.5 becomes 0 and
    // 2.5 becomes 2. Radius 0.5 is therefore a single dot, like radius 0.
    const int across = static_cast<int>(std::nearbyint(radius));
    EXPECT_EQ(ReadPixel(cx + across, cy), 12) << "radius " << radius;
    EXPECT_EQ(ReadPixel(cx, cy + across), 12) << "radius " << radius;
    if (across == 0) {
      EXPECT_EQ(count, 1) << "radius " << radius << " is the centre alone";
    }
    EXPECT_EQ(Display().lastX, cx);
    EXPECT_EQ(Display().lastY, cy);
  }
  ResetDisplay();
  // The area starts at (1, 1), which puts the centre in its fifth row and column with an empty rim
  // all round to show any stray pixel.
  DrawCircle(5, 5, 3, 1);
  ExpectArea(1, 1,
             {"000000000", "000111000", "001000100", "010000010", "010000010", "010000010",
              "001000100", "000111000", "000000000"},
             "radius 3");
}

// A circle wholly inside the clip is drawn without a test a point, one the
// clip cuts with one. Every whole radius that fits on the surface, both ways:
// the same pixels wherever the clip lets both draw.
TEST_F(DisplayTest, CirclesInsideAndAcrossTheClipAgreeOnEveryWholeRadius) {
  const int cx = 320, cy = 240;
  // The largest radius is 239, which covers rows 1 to 479; 240 would reach row 480, off the
  // surface, and the first drawing would no longer lie wholly inside.
  for (int r = 0; r < kScreenHeight / 2; ++r) {
    ResetDisplay();
    DrawCircle(cx, cy, r, 9);
    const DisplayState inside = Display();
    ResetDisplay();
    // Cutting a single column is enough to put the circle across the clip while leaving nearly all
    // of it to compare. At radius 0 that column is the whole circle, and the comparison below has
    // no pixels to visit.
    SetClipRectangle(0, 0, cx + r - 1, kScreenHeight - 1);  // the rightmost column cut
    DrawCircle(cx, cy, r, 9);
    ClearClipRectangle();
    for (int y = cy - r; y <= cy + r; ++y) {
      for (int x = cx - r; x < cx + r; ++x) {
        ASSERT_EQ(Display().pixel[y][x], inside.pixel[y][x])
            << "radius " << r << " at (" << x << ", " << y << ")";
      }
    }
  }
}

struct TurtleCase {
  const char* path;
  Area expected;  // the area at (0, 0); the path starts at (1, 1)
  int endX, endY;
};

TEST_F(DisplayTest, TurtleGrammar) {
  // The end points follow from the moves. "b c4 r2 d1" goes unseen from (1, 1) to (3, 1), then
  // draws down to (3, 2), both ends included. In "C 1 R 1 2" the blank does not end the number, so
  // the move is 12 and ends at x 13. "BM 4, 1 C6 H1 U1" ends on row -1: the last point may lie off
  // the surface.
  const TurtleCase cases[] = {
      {"r3", {"00000", "0FFFF", "00000"}, 4, 1},
      {"C4 D2 R2", {"0000", "0400", "0400", "0444"}, 3, 3},
      {"b c4 r2 d1", {"0000", "0004", "0004", "0000"}, 3, 2},  // B outlasts the C between
      {"BR2 R1", {"00000", "000FF", "00000"}, 4, 1},           // B holds for one move only
      {"c2 r d", {"000", "022", "002"}, 2, 2},                 // missing numbers are 1
      {"C3F2E1", {"000000", "030000", "003030", "000300"}, 4, 2},
      {"BM3,3 c5 g2 h1", {"000000", "000000", "000000", "000500", "505000", "050000"}, 0, 4},
      {"BM 4, 1 C6 H1 U1", {"0006000", "0000600", "0000000"}, 3, -1},
      {"c7 M 3 , 3", {"00000", "07000", "00700", "00070"}, 3, 3},
      {"BM-2,-2 C8 M 2,2", {"8000", "0800", "0080"}, 2, 2},        // negative, absolute, clipped
      {"C 1 R 1 2", {"00000000000000", "01111111111111"}, 13, 1},  // blanks inside a number
      {"c9;r1 xr1", {"0000", "0999"}, 3, 1},                       // other characters skipped
  };
  for (const TurtleCase& c : cases) {
    ResetDisplay();
    // Moves the last point to (1, 1) without a mark, since the surface is already colour 0.
    SetPixel(1, 1, 0);
    RunTurtle(c.path);
    ExpectArea(0, 0, c.expected, std::string("path \"") + c.path + "\"");
    EXPECT_EQ(Display().lastX, c.endX) << c.path;
    EXPECT_EQ(Display().lastY, c.endY) << c.path;
  }
}

TEST_F(DisplayTest, TurtleStartsAtTheLastPointDrawn) {
  DrawLine(10, 10, 20, 15, 1);
  RunTurtle("r1");
  // The path draws in 15 although the line before it was in colour 1: a path takes over the last
  // point but not the colour.
  EXPECT_EQ(ReadPixel(21, 15), 15);
  DrawCircle(50, 60, 5, 2);
  RunTurtle("u1");
  // A circle leaves its centre as the last point, so the path goes up from (50, 60) and not from
  // the rim.
  EXPECT_EQ(ReadPixel(50, 59), 15);
  SetPixel(30, 30, 3);
  RunTurtle("d1");
  EXPECT_EQ(ReadPixel(30, 31), 15);
  RunTurtle("d1");  // a path continues from where the previous one ended
  EXPECT_EQ(ReadPixel(30, 32), 15);
}

// An option button, drawn the way the toolkit paints one: rings, a fill up to
// the black ring, a blind move to the start of its edge path, then the edges.
TEST_F(DisplayTest, OptionButtonPathsDrawTheirPolylines) {
  const int cx = 108, cy = 58;
  // A grey field wider than the button, so that anything spilling over the rings shows against it.
  DrawLine(90, 40, 130, 80, 7, LineKind::FilledBox);
  DrawCircle(cx, cy, 8, 8);
  DrawCircle(cx, cy, 7, 0);
  // The fill starts at the last point, which the black ring has just left at the centre. Another
  // drawing call in between could start it elsewhere.
  RunTurtle("P15,0");
  EXPECT_EQ(ReadPixel(cx, cy), 15);
  EXPECT_EQ(ReadPixel(cx + 6, cy), 15);
  EXPECT_EQ(ReadPixel(cx + 7, cy), 0);
  EXPECT_EQ(ReadPixel(cx + 8, cy), 8);
  EXPECT_EQ(ReadPixel(cx + 9, cy), 7);
  EXPECT_EQ(ReadPixel(cx - 9, cy - 9), 7) << "the fill leaked past the ring";
  int inside = 0;
  for (int y = cy - 7; y <= cy + 7; ++y) {
    for (int x = cx - 7; x <= cx + 7; ++x) inside += ReadPixel(x, y) == 15;
  }
  // The disc inside a ring of radius 7 has about 3.14 × 6.5 × 6.5, or 133, pixels, so more than
  // 120 means the fill reached nearly all of it.
  EXPECT_GT(inside, 120);

  // Used twice: to show that the blind move paints nothing, and as the ground on which the
  // polylines are drawn later.
  const DisplayState beforeMove = Display();
  // B still holds after the colour command, so the move that follows sets the last point without
  // drawing.
  RunTurtle("BC4 M " + std::to_string(cx - 6) + ", " + std::to_string(cy + 5));
  ExpectSurface(beforeMove, "the blind move");
  EXPECT_EQ(Display().lastX, cx - 6);
  EXPECT_EQ(Display().lastY, cy + 5);

  const std::string edges = "c15r1d1r2f1r4e1r2 e2u1r1u5h1u1h1 l1c7d1r1d2r1d4l1d2l1d1l2g1l4h1l1u1l1";
  // The corner lists below follow this string move by move, so a change to it needs the same
  // change in them.
  ASSERT_EQ(edges.size(), 69u);
  RunTurtle(edges);
  DisplayState turtle = Display();
  EXPECT_EQ(turtle.lastX, cx - 5);
  EXPECT_EQ(turtle.lastY, cy + 4);

  // Corners as distances from the centre, one for each move: from (-6, 5), r1 leads to (-5, 5) and
  // d1 to (-5, 6). The grey list begins at (5, -5), where the white one ends.
  const int white[][2] = {{-6, 5}, {-5, 5}, {-5, 6}, {-3, 6}, {-2, 7}, {2, 7},  {3, 6},  {5, 6},
                          {7, 4},  {7, 3},  {8, 3},  {8, -2}, {7, -3}, {7, -4}, {6, -5}, {5, -5}};
  const int grey[][2] = {{5, -5}, {5, -4}, {6, -4}, {6, -2}, {7, -2}, {7, 2},
                         {6, 2},  {6, 4},  {5, 4},  {5, 5},  {3, 5},  {2, 6},
                         {-2, 6}, {-3, 5}, {-4, 5}, {-4, 4}, {-5, 4}};
  // Puts the button back as it was before the edges, so that both ways of drawing start from the
  // same picture.
  Display() = beforeMove;
  for (size_t i = 1; i < std::size(white); ++i) {
    DrawLine(cx + white[i - 1][0], cy + white[i - 1][1], cx + white[i][0], cy + white[i][1], 15);
  }
  // Grey comes after white, as in the path: both include the pixel at (5, -5), and the later
  // colour must win.
  for (size_t i = 1; i < std::size(grey); ++i) {
    DrawLine(cx + grey[i - 1][0], cy + grey[i - 1][1], cx + grey[i][0], cy + grey[i][1], 7);
  }
  ExpectSurface(turtle, "the edge path against its polylines");
}

TEST_F(DisplayTest, FloodFillStaysInsideItsBorder) {
  DrawLine(10, 10, 30, 20, 4, LineKind::Box);
  DrawLine(12, 12, 14, 14, 2, LineKind::FilledBox);  // other colours inside are filled over
  // Sets the starting point of the fill inside the box; the pixel is already 0, so nothing is
  // drawn.
  SetPixel(20, 15, 0);
  RunTurtle("P6,4");
  EXPECT_EQ(ReadPixel(11, 11), 6);
  EXPECT_EQ(ReadPixel(13, 13), 6);
  EXPECT_EQ(ReadPixel(29, 19), 6);
  EXPECT_EQ(ReadPixel(10, 10), 4);
  EXPECT_EQ(ReadPixel(9, 15), 0);
  EXPECT_EQ(ReadPixel(31, 15), 0);
  // Started on the border colour: nothing happens.
  SetPixel(10, 15, 4);
  RunTurtle("P1,4");
  EXPECT_EQ(ReadPixel(11, 15), 6);
}

// Against a plain breadth-first fill on random pictures, including the fill
// colour already present in the region and an open border.
TEST_F(DisplayTest, FloodFillMatchesAPlainFillOnRandomPictures) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    for (auto& row : Display().pixel) {
      // About 35 pixels in 100 are border. The rest are 6, 7 or 8, so some already have the fill
      // colour 7, and a fill that took those for finished ones would stop too early.
      for (auto& p : row) p = (random() % 100) < 35 ? 9 : static_cast<uint8_t>(random() % 3 + 6);
    }
    const int sx = static_cast<int>(random() % kScreenWidth),
              sy = static_cast<int>(random() % kScreenHeight);
    DisplayState want = Display();
    // A start on the border leaves the picture wanted as it is, since such a fill does nothing.
    if (want.pixel[sy][sx] != 9) {
      std::vector<std::pair<int, int>> queue{{sx, sy}};
      std::vector<bool> seen(kScreenWidth * kScreenHeight);
      // Visited pixels are kept apart from the colours, because a 7 may have been there from the
      // start. Marking on entry to the queue keeps a pixel from being queued twice.
      seen[sy * kScreenWidth + sx] = true;
      for (size_t i = 0; i < queue.size(); ++i) {
        // Copied out of the queue, because adding neighbours may move its storage. For the same
        // reason the loop goes by index.
        const auto [x, y] = queue[i];
        want.pixel[y][x] = 7;
        // Only the four side neighbours count, so a border joined corner to corner holds the fill
        // in.
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
          if (n[0] < 0 || n[0] >= kScreenWidth || n[1] < 0 || n[1] >= kScreenHeight) continue;
          if (want.pixel[n[1]][n[0]] == 9 || seen[n[1] * kScreenWidth + n[0]]) continue;
          seen[n[1] * kScreenWidth + n[0]] = true;
          queue.push_back({n[0], n[1]});
        }
      }
    }
    // Set directly in the state: SetPixel would move the last point too, but would also overwrite
    // the pixel the fill starts from.
    Display().lastX = sx;
    Display().lastY = sy;
    RunTurtle("P7,9");
    ExpectSurface(want, "seed " + std::to_string(seed));
  }
}

TEST_F(DisplayTest, FloodFillOfAnOpenPictureCoversTheSurface) {
  // No pixel has the border colour 5, so only the edges of the surface can stop the fill.
  RunTurtle("P3,5");
  // Every seventh row and column is 69 × 92, or 6348, pixels, spread over the whole surface
  // without looking at all 307,200.
  for (int y = 0; y < kScreenHeight; y += 7) {
    for (int x = 0; x < kScreenWidth; x += 7) ASSERT_EQ(ReadPixel(x, y), 3) << x << "," << y;
  }
  RunTurtle("P3,3");          // the whole surface is the border now
  RunTurtle("BM-5,-5 P2,0");  // from outside the surface: nothing
  EXPECT_EQ(ReadPixel(0, 0), 3);
}

TEST_F(DisplayTest, DrawingFarOutsideIsHarmless) {
  PaintRandomPicture(3);
  const DisplayState before = Display();
  // INT_MAX minus INT_MIN does not fit an int, so the length of this line has to be worked out in
  // a wider type.
  DrawLine(INT_MIN, INT_MIN, INT_MIN, INT_MAX, 1);
  // Ends at x -1, one column short of the surface, where a clip wrong by one would leave a mark.
  DrawLine(-32768, -5, -1, 479, 1);
  DrawLine(INT_MAX, 0, INT_MAX, 0, 1, LineKind::FilledBox);
  DrawLine(700, -10, 900, 900, 2, LineKind::Box);
  SetPixel(640, 0, 1);
  SetPixel(-1, 479, 1);
  SetPixel(INT_MIN, INT_MAX, 1);
  DrawCircle(-5000, -5000, 100, 3);
  // 1e300 is far beyond any integer type, and a comparison with the NaN further down is false
  // either way, so a radius has to be judged before it is converted.
  DrawCircle(320, 240, 1e300, 3);
  DrawCircle(320, 240, -4, 3);
  DrawCircle(320, 240, std::nan(""), 3);
  // The 20 digits pass even 64 bits, so reading the number has to stop growing in time. The path
  // stays far to the right or far above throughout, and its fill starts off the surface.
  RunTurtle("BM 2000000000,5 U99999999999999999999 R2147483647 BM -32768,-32768 P1,2");
  ExpectSurface(before, "after drawing outside");
  EXPECT_EQ(ReadPixel(-1, 0), 0);
  EXPECT_EQ(ReadPixel(0, 480), 0);

  ResetDisplay();
  // Here x equals y all along, so the line enters at (0, 0) and leaves at (479, 479), the last
  // row. Clipping must not shift it by a pixel over its length of 65,536.
  DrawLine(-32768, -32768, 32767, 32767, 5);  // crosses the surface on its diagonal
  EXPECT_EQ(ReadPixel(0, 0), 5);
  EXPECT_EQ(ReadPixel(479, 479), 5);
  EXPECT_EQ(ReadPixel(480, 479), 0);
  // The top is at 30240 - 30000 = 240, while most of the circle is far below the surface.
  DrawCircle(320, 30240, 30000, 4);  // a huge circle whose top passes the middle
  EXPECT_EQ(ReadPixel(320, 240), 4);
}

TEST_F(DisplayTest, ColourRegisters) {
  // A reference this time, so the checks below see each change as it is made.
  const DisplayState& d = Display();
  const uint8_t expected[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                   {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                   {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                   {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  EXPECT_EQ(std::memcmp(d.palette, expected, sizeof expected), 0);
  for (int i = 16; i < kColourRegisters; ++i) {
    ASSERT_EQ(d.palette[i][0] | d.palette[i][1] | d.palette[i][2], 0) << "register " << i;
  }
  SetColourRegister(3, 1, 2, 3);
  // Shades run from 0 to 63 and are clamped: -7 becomes 0, and 64 and 1000 become 63. The
  // registers -1 and 256 after it do not exist and must change nothing.
  SetColourRegister(255, -7, 64, 1000);
  SetColourRegister(256, 9, 9, 9);
  SetColourRegister(-1, 9, 9, 9);
  // Packs the three shades into one number, two decimal digits each: 1, 2, 3 read as 10203, and 0,
  // 63, 63 as 6363.
  EXPECT_EQ(d.palette[3][0] * 10000 + d.palette[3][1] * 100 + d.palette[3][2], 10203);
  EXPECT_EQ(d.palette[255][0] * 10000 + d.palette[255][1] * 100 + d.palette[255][2], 6363);
  EXPECT_EQ(HostShade(0), 0);
  // 42 of 63 is two thirds, and two thirds of 255 is 170.
  EXPECT_EQ(HostShade(42), 170);
  EXPECT_EQ(HostShade(63), 255);
  // Setting the mode loads the standard colours again, so the blue of register 3 goes from 3 back
  // to 42.
  SetGraphicsMode();
  EXPECT_EQ(d.palette[3][2], 42);
}

TEST_F(DisplayTest, EveryChangeGrowsTheVersion) {
  std::vector<uint8_t> plane(kPlaneBytes);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"mode", [] { SetGraphicsMode(); }},
      {"line", [] { DrawLine(1, 1, 5, 9, 3); }},
      {"pixel", [] { SetPixel(2, 2, 4); }},
      {"circle", [] { DrawCircle(50, 50, 3, 4); }},
      {"path", [] { RunTurtle("r5"); }},
      {"fill", [] { RunTurtle("P2,1"); }},
      {"plane", [&] { WriteDisplayPlane(1, plane.data()); }},
      {"register", [] { SetColourRegister(1, 2, 3, 4); }},
  };
  for (const auto& [what, change] : changes) {
    // Taken as a value before the change. Only growth is asked for, as one call may raise the
    // version more than once; a colour register counts although no pixel changes.
    const uint32_t before = Display().version;
    change();
    EXPECT_GT(Display().version, before) << what;
  }
}

}  // namespace
}  // namespace machine

namespace machine {
namespace {

// A span sets the pixels given as SetPixel would, keeps the kept ones, is
// clipped to the surface and the clip rectangle, and leaves the turtle path at
// its last pixel set on the surface.
TEST(DisplaySpan, SetsTheGivenPixelsAndKeepsTheRest) {
  ResetDisplay();
  // 18 is 16 + 2, so it shows that only the low four bits reach the surface, as colour 2.
  const uint8_t colours[] = {1, kKeepPixel, 18, 3, kKeepPixel};
  DrawLine(0, 0, 639, 0, 7, LineKind::Line);
  // The five entries fall on x 637 to 641. 638 keeps the line's 7, 639 gets 2, and the last two
  // are off the surface, so the last point is 639.
  SetPixelSpan(637, 0, colours, 5);  // past the right edge
  EXPECT_EQ(ReadPixel(637, 0), 1);
  EXPECT_EQ(ReadPixel(638, 0), 7);
  EXPECT_EQ(ReadPixel(639, 0), 2);  // the low four bits
  EXPECT_EQ(Display().lastX, 639);
  // Now the 18 falls on x 0 and the 3 on x 1. The kept pixel at x 2 does not move the last point,
  // which stays at 1.
  SetPixelSpan(-2, 1, colours, 5);  // past the left edge
  EXPECT_EQ(ReadPixel(0, 1), 2);
  EXPECT_EQ(ReadPixel(1, 1), 3);
  EXPECT_EQ(Display().lastX, 1);
  SetClipRectangle(11, 0, 639, 479);
  // x 10 is cut by the clip and x 11 is kept, so 12 and 13 are set, and 13 becomes the last point.
  SetPixelSpan(10, 2, colours, 5);
  ClearClipRectangle();
  EXPECT_EQ(ReadPixel(10, 2), 0) << "outside the clip rectangle";
  EXPECT_EQ(ReadPixel(12, 2), 2);
  EXPECT_EQ(Display().lastX, 13);
  EXPECT_EQ(Display().lastY, 2);
}

}  // namespace
}  // namespace machine

namespace machine {
namespace {

using testing_support::PaintRandomPicture;

// Shapes lying wholly inside the clip rectangle, on its edges and across them
// or the surface's. Each shape is drawn once wholly inside the surface, onto
// colour 0; every other drawing
// of it, moved and clipped, onto a random picture, must set exactly the moved
// pixels that lie inside the clip and keep every other pixel. The clips lie on
// the moved shape's outermost pixels, one pixel inside them, and across the
// surface's edges.
struct ClipShape {
  const char* name;
  // The distance is added to every coordinate, so the same shape lands elsewhere. The colour must
  // not be 0, which stands for untouched in the comparison.
  std::function<void(int dx, int dy)> draw;  // in colour 9
};

// A rectangle with both edges included. It starts inside out so that the first pixel found sets
// all four sides; with no pixel it stays that way, x1 640 and x2 -1.
struct Extent {
  int x1 = kScreenWidth, y1 = kScreenHeight, x2 = -1, y2 = -1;
};

Extent ExtentOfSetPixels() {
  Extent e;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (Display().pixel[y][x] == 0) continue;
      e.x1 = std::min(e.x1, x), e.x2 = std::max(e.x2, x);
      e.y1 = std::min(e.y1, y), e.y2 = std::max(e.y2, y);
    }
  }
  return e;
}

// Draws the shape once unclipped as a pattern, lays the moved pattern over a random picture by
// hand, then lets the drawing call do the same under the clip and compares the two. The pattern
// must lie wholly on the surface, or parts of it would be missing from the picture wanted.
void ExpectMovedAndClipped(const ClipShape& shape, int dx, int dy, Extent clip) {
  ResetDisplay();
  shape.draw(0, 0);
  const DisplayState placed = Display();
  // The seed comes from the move and the clip, so a failing case gets the same picture again on
  // the next run.
  PaintRandomPicture(static_cast<uint32_t>(dx * 7919 + dy * 104729 + clip.x1));
  DisplayState want = Display();
  // Goes over the common part of clip and surface. An empty clip gives no turns, and the random
  // picture itself is what is wanted.
  for (int y = std::max(clip.y1, 0); y <= std::min(clip.y2, kScreenHeight - 1); ++y) {
    for (int x = std::max(clip.x1, 0); x <= std::min(clip.x2, kScreenWidth - 1); ++x) {
      const int fromX = x - dx, fromY = y - dy;
      if (fromX < 0 || fromX >= kScreenWidth || fromY < 0 || fromY >= kScreenHeight) continue;
      if (placed.pixel[fromY][fromX] != 0) want.pixel[y][x] = placed.pixel[fromY][fromX];
    }
  }
  // Set only after the random picture is painted and lifted right after the shape, so that it
  // bounds this one drawing.
  SetClipRectangle(clip.x1, clip.y1, clip.x2, clip.y2);
  shape.draw(dx, dy);
  ClearClipRectangle();
  ExpectSurface(want, std::string(shape.name) + " moved by (" + std::to_string(dx) + ", " +
                          std::to_string(dy) + ") clipped to (" + std::to_string(clip.x1) + ", " +
                          std::to_string(clip.y1) + ")-(" + std::to_string(clip.x2) + ", " +
                          std::to_string(clip.y2) + ")");
}

TEST(DisplayClip, ShapesInsideOnAndAcrossTheClipEdgesDrawTheSamePixels) {
  // 0x80000001 sets both end bits, making the shape the full 32 pixels wide, and the zero rows
  // leave gaps. The narrow shape takes rows 7 to 9, which have no bit above bit 12.
  const uint32_t rows[13] = {0x80000001, 0x1, 0xFFFF, 0xF0F0F0F0, 0,          0x10000,   0x7FFFFFFF,
                             0x3,        0,   0x1248, 0x80000000, 0x55555555, 0xC0000003};
  const ClipShape shapes[] = {
      {"circle", [](int dx, int dy) { DrawCircle(300 + dx, 200 + dy, 19, 9); }},
      {"fractional circle", [](int dx, int dy) { DrawCircle(300 + dx, 200 + dy, 18.6, 9); }},
      {"dot circle", [](int dx, int dy) { DrawCircle(300 + dx, 200 + dy, 0.4, 9); }},
      {"shallow line", [](int dx, int dy) { DrawLine(300 + dx, 200 + dy, 341 + dx, 187 + dy, 9); }},
      {"steep line", [](int dx, int dy) { DrawLine(300 + dx, 200 + dy, 289 + dx, 237 + dy, 9); }},
      {"diagonal line",
       [](int dx, int dy) { DrawLine(330 + dx, 230 + dy, 300 + dx, 200 + dy, 9); }},
      {"box",
       [](int dx, int dy) { DrawLine(330 + dx, 230 + dy, 300 + dx, 200 + dy, 9, LineKind::Box); }},
      {"thin box",
       [](int dx, int dy) { DrawLine(300 + dx, 200 + dy, 301 + dx, 220 + dy, 9, LineKind::Box); }},
      {"row", [](int dx, int dy) { DrawLine(300 + dx, 200 + dy, 340 + dx, 200 + dy, 9); }},
      {"column", [](int dx, int dy) { DrawLine(300 + dx, 240 + dy, 300 + dx, 200 + dy, 9); }},
      {"glyph rows", [&rows](int dx, int dy) { SetPixelRows(300 + dx, 200 + dy, rows, 13, 9); }},
      {"narrow glyph rows",
       [&rows](int dx, int dy) { SetPixelRows(300 + dx, 200 + dy, rows + 7, 3, 9); }},
  };
  for (const ClipShape& shape : shapes) {
    ResetDisplay();
    shape.draw(0, 0);
    // Measured from the drawing rather than worked out from its arguments, so the clips sit on the
    // pixels really set.
    const Extent e = ExtentOfSetPixels();
    // A shape that drew nothing would pass every comparison below, so it is stopped here.
    ASSERT_LE(e.x1, e.x2) << shape.name;
    // First the exact bounds, then one pixel less on each side in turn. For shapes one pixel wide
    // or high, such as the dot, the row and the column, some of these cuts leave nothing, which
    // must then draw nothing.
    const Extent clips[] = {
        e,
        {e.x1 + 1, e.y1, e.x2, e.y2},
        {e.x1, e.y1 + 1, e.x2, e.y2},
        {e.x1, e.y1, e.x2 - 1, e.y2},
        {e.x1, e.y1, e.x2, e.y2 - 1},
        {e.x1 + 3, e.y1 + 2, e.x1 + 3, e.y2},  // one column
        {e.x2, e.y1, e.x1, e.y2},              // empty
    };
    for (const Extent& clip : clips) ExpectMovedAndClipped(shape, 0, 0, clip);
    // Past each edge of the surface, and wholly off it.
    const Extent surface{0, 0, kScreenWidth - 1, kScreenHeight - 1};
    // The first four push the shape over one edge each: the circle, columns 281 to 319, moves by
    // -286 to -5 to 33. The next two set it exactly into opposite corners, with nothing cut. The
    // seventh puts its last column at -1, just out of sight, and the eighth is far off.
    const int moves[][2] = {{-e.x1 - 5, 0},
                            {0, -e.y1 - 4},
                            {kScreenWidth - 1 - e.x2 + 6, 0},
                            {0, kScreenHeight - 1 - e.y2 + 3},
                            {-e.x1, -e.y1},
                            {kScreenWidth - 1 - e.x2, kScreenHeight - 1 - e.y2},
                            {-e.x2 - 1, 0},
                            {-1000, -1000}};
    // The clip equals the surface here, so what is cut is cut at the surface's own edges.
    for (const auto& move : moves) ExpectMovedAndClipped(shape, move[0], move[1], surface);
  }
}

}  // namespace
}  // namespace machine
