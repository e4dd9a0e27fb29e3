// Page 1 written as a file manager's thumbnail: the Pages window's thumbnail
// itself at 128 pixels, each of its pixels a square of pixels when larger,
// picked by place when smaller.
#include "show/thumbnail_file.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/display.h"
#include "show/thumbnail.h"
#include "tests/show/show_fixture.h"
#include "tests/support/png_file.h"

namespace show_test {
namespace {

std::string Shade(int colour) {
  const uint8_t* c = machine::kStandardPalette[colour];
  return std::to_string(machine::HostShade(c[0])) + "," + std::to_string(machine::HostShade(c[1])) +
         "," + std::to_string(machine::HostShade(c[2]));
}

TEST_F(ShowTest, AThumbnailFileIsThePagesWindowsThumbnailOfPageOneScaled) {
  // Page 1 ends on a white backdrop with a one-pixel line and a box; page 2
  // is never its thumbnail.
  AddBackdrop(1, 4);
  AddWait(1);
  AddBackdrop(1, 15);
  AddShape(presentation::KindLine, 1, 0, 7, 639, 7, 1);
  AddShape(presentation::KindFilledBox, 1, 100, 100, 300, 200, 12);
  AddBackdrop(2, 2);
  const int page = 1;
  static show::Thumbnail want;
  show::DrawThumbnails(Pres(), show::ShowSources{}, &page, 1, &want);

  struct Case {
    int size, height;
  };
  for (const Case& c : {Case{128, 96}, Case{256, 192}, Case{100, 75}}) {
    SCOPED_TRACE(c.size);
    const std::string file = "thumb-" + std::to_string(c.size) + ".png";
    ASSERT_EQ(show::WriteThumbnailFile(Pres(), show::ShowSources{}, c.size, file), "");
    testing_support::RgbImage image;
    std::string error;
    ASSERT_TRUE(testing_support::ReadPng(file, image, error)) << error;
    ASSERT_EQ(image.width, c.size);
    ASSERT_EQ(image.height, c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.size; ++x) {
        const int colour = want.pixel[y * 96 / c.height][x * 128 / c.size];
        ASSERT_EQ(image.At(x, y), Shade(colour)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(want.pixel[1][0], 1) << "the line's row";
  EXPECT_EQ(want.pixel[30][30], 12) << "inside the box";
  EXPECT_EQ(want.pixel[60][60], 15) << "the backdrop";
}

}  // namespace
}  // namespace show_test
