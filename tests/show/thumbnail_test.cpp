// Pages reduced to thumbnails: the rule for one block, and whole pages drawn
// by the show after their last stop.
#include "show/thumbnail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/show/show_fixture.h"

namespace show_test {
namespace {

struct Pixel {
  int x, y, colour;  // within the block
};

// The first block (0, 0) of a screen of `fill` with the given pixels, reduced.
int ReduceBlock(int fill, int base, const std::vector<Pixel>& pixels) {
  static uint8_t screen[480][640];
  std::memset(screen, fill, sizeof screen);
  for (const Pixel& p : pixels) screen[p.y][p.x] = static_cast<uint8_t>(p.colour);
  static show::Thumbnail out;
  show::ReduceScreen(screen, base, out);
  for (int y = 0; y < show::kThumbnailHeight; ++y) {
    for (int x = (y == 0 ? 1 : 0); x < show::kThumbnailWidth; ++x) {
      if (out.pixel[y][x] != fill) {
        ADD_FAILURE() << "block (" << x << ", " << y << ") is " << int{out.pixel[y][x]};
        return -1;
      }
    }
  }
  return out.pixel[0][0];
}

TEST(Thumbnail, EachBlockTakesItsCommonestColourBesidesTheBase) {
  struct Case {
    const char* what;
    int fill, base;
    std::vector<Pixel> pixels;
    int expected;
  };
  const Case cases[] = {
      {"the base alone", 1, 1, {}, 1},
      {"one pixel of a line on the base", 1, 1, {{2, 2, 14}}, 14},
      {"a thin line across", 0, 0, {{0, 4, 4}, {1, 4, 4}, {2, 4, 4}, {3, 4, 4}, {4, 4, 4}}, 4},
      {"the most common other colour", 0, 0, {{0, 0, 3}, {1, 0, 5}, {2, 0, 5}}, 5},
      {"a tie goes to the lower number", 0, 0, {{0, 0, 9}, {1, 0, 9}, {2, 0, 3}, {3, 0, 3}}, 3},
      // Colour 0 counts like any other on a page whose base is not 0.
      {"black text on a white backdrop", 15, 15, {{1, 1, 0}}, 0},
      // A colour other than the base covers most of the block: it wins over
      // a few pixels of a third colour.
      {"not the base, most of the block", 7, 1, {{0, 0, 2}}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReduceBlock(c.fill, c.base, c.pixels), c.expected);
  }
}

TEST_F(ShowTest, ThumbnailsShowEachPageAtItsEndOnItsLastBackdrop) {
  // Page 1: a backdrop, a wait, another backdrop and a one-pixel line; page 2
  // undeclared (not shown); page 3 a filled box with no backdrop.
  AddBackdrop(1, 4);
  AddWait(1);
  AddBackdrop(1, 15);
  AddShape(presentation::KindLine, 1, 0, 7, 639, 7, 1);
  AddShape(presentation::KindFilledBox, 3, 5, 5, 14, 9, 2);
  Pres().PageCount = 3;
  EXPECT_EQ(show::PageBaseColour(Pres(), 1), 15);
  EXPECT_EQ(show::PageBaseColour(Pres(), 3), 0);

  const int pages[] = {1, 2, 3};
  static show::Thumbnail out[3];
  show::DrawThumbnails(Pres(), show::ShowSources{}, pages, 3, out);
  for (int x = 0; x < show::kThumbnailWidth; ++x) {
    ASSERT_EQ(out[0].pixel[1][x], 1) << "the line's row, x " << x;
    ASSERT_EQ(out[0].pixel[0][x], 15);
    ASSERT_EQ(out[1].pixel[0][x], 0);
  }
  // The box covers blocks (1, 1) and (2, 1) whole, and nothing beside them.
  EXPECT_EQ(out[2].pixel[1][1], 2);
  EXPECT_EQ(out[2].pixel[1][2], 2);
  EXPECT_EQ(out[2].pixel[1][3], 0);
  EXPECT_EQ(out[2].pixel[0][1], 0);
}

}  // namespace
}  // namespace show_test
