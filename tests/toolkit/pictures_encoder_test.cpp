// Bitmaps written by another encoder (ImageMagick's convert) draw in their own
// colours: every pixel's surface colour names a register that holds the
// pixel's colour in 6-bit shades.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/machine.h"
#include "tests/support/workspace.h"
#include "toolkit/controls.h"
#include "toolkit/pictures.h"

namespace {

struct Rgb {
  int r, g, b;
};

bool HaveConvert() {
  return std::system("command -v convert >/dev/null 2>&1") == 0;
}

// Distinct colours whose shades survive the division by 4 apart.
std::vector<Rgb> Colours(int count) {
  std::vector<Rgb> out;
  for (int k = 0; k < count; ++k)
    out.push_back({4 * (k * 37 % 64), 4 * ((k * 11 + 5) % 64), 4 * ((k * 23 + 9) % 64)});
  return out;
}

// Every colour is used, so the encoder cannot choose a smaller depth.
Rgb SourcePixel(const std::vector<Rgb>& colours, int width, int i, int j) {
  return colours[static_cast<size_t>((j * width + i) * 7 % static_cast<int>(colours.size()))];
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PicturesFromAnotherEncoder, OneFourAndEightBitBitmapsOfOddWidthsDrawTheirColours) {
  if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed; install imagemagick";
  struct Case {
    int colours, width, height, bits;
  };
  const Case cases[] = {{2, 13, 3, 1}, {5, 7, 4, 4}, {11, 9, 5, 4}, {20, 9, 5, 8}, {40, 3, 17, 8}};
  testing_support::Workspace workspace(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.width) + "x" +
                 std::to_string(c.height) + ", " + std::to_string(c.colours) + " colours");
    machine::ResetMachineHeadless();
    toolkit::ResetToolkit();
    const auto colours = Colours(c.colours);
    std::string ppm = "P3\n" + std::to_string(c.width) + " " + std::to_string(c.height) + "\n255\n";
    for (int j = 0; j < c.height; ++j) {
      for (int i = 0; i < c.width; ++i) {
        const Rgb p = SourcePixel(colours, c.width, i, j);
        ppm += std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b) + "\n";
      }
    }
    workspace.Write("source.ppm", ppm);
    ASSERT_EQ(0, std::system("convert source.ppm -type palette -compress none BMP3:picture.bmp"));
    const std::string file = ReadFile("picture.bmp");
    ASSERT_GE(file.size(), 54u);
    ASSERT_EQ(c.bits, file[28]) << "the encoder chose another depth";

    toolkit::DrawBitmapFile("picture.bmp", 3, 2);
    const auto& display = machine::Display();
    for (int j = 0; j < c.height; ++j) {
      for (int i = 0; i < c.width; ++i) {
        const Rgb want = SourcePixel(colours, c.width, i, j);
        const int drawn = display.pixel[2 + j][3 + i];
        // Eight-bit pixels keep their low four bits, so one of the registers
        // that share them holds the colour.
        bool found = false;
        for (int k = drawn; k < (1 << c.bits) && !found; k += 16) {
          found = display.palette[k][0] == want.r / 4 && display.palette[k][1] == want.g / 4 &&
                  display.palette[k][2] == want.b / 4;
        }
        ASSERT_TRUE(found) << "pixel (" << i << "," << j << ") drawn in colour " << drawn
                           << ", whose register does not hold (" << want.r << "," << want.g << ","
                           << want.b << ")";
      }
    }
  }
}

}  // namespace
