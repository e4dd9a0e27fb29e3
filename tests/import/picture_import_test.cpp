// Pictures brought in and read back by the desktop's own readers: what the
// bitmap and icon readers draw, and the colour registers they load.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "machine/display.h"
#include "machine/machine.h"
#include "programs/import/picture.h"
#include "tests/import/encoders.h"
#include "toolkit/controls.h"
#include "toolkit/pictures.h"

namespace {

using import_test::MakePixels;
using import_test::Pixels;
using import_test::Rgba;

class PictureImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine::ResetMachineHeadless();
    toolkit::ResetToolkit();
  }

  static std::string Import(const std::string& bytes, const importer::PictureOptions& options) {
    std::string out;
    const std::string problem =
        importer::ImportPictureBytes(bytes, options, importer::kPictureMaxPixels, out);
    EXPECT_EQ("", problem);
    return out;
  }

  static int Pixel(int x, int y) { return machine::ReadPixel(x, y); }
};

// A drawing in the 16 standard colours, in 8-bit shades of either kind:
// 0, 85, 170, 255 (the show's own) or 0, 84, 168, 252 (classic).
Pixels StandardDrawing(int width, int height, bool classicShades) {
  return MakePixels(width, height, [=](int x, int y) {
    const uint8_t* c = machine::kStandardPalette[(x / 3 + y * 5) % 16];
    auto shade = [classicShades](int v) {
      return static_cast<uint8_t>(classicShades ? v * 4 : machine::HostShade(v));
    };
    return Rgba{shade(c[0]), shade(c[1]), shade(c[2]), 255};
  });
}

TEST_F(PictureImportTest, FlatStandardColoursComeThroughPixelForPixel) {
  struct Case {
    const char* name;
    bool gif, classic, own, dither;
  };
  const Case cases[] = {
      {"png, show shades, dithered", false, false, false, true},
      {"png, classic shades, dithered", false, true, false, true},
      {"png, classic shades, not dithered", false, true, false, false},
      {"gif, show shades, dithered", true, false, false, true},
      {"png, own palette, dithered", false, false, true, true},
      {"gif, classic shades, own palette", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const Pixels drawing = StandardDrawing(61, 23, c.classic);
    importer::PictureOptions options;
    options.ownPalette = c.own;
    options.dither = c.dither;
    const std::string file =
        Import(c.gif ? import_test::GifBytes(drawing) : import_test::PngBytes(drawing), options);
    ASSERT_TRUE(toolkit::DrawBitmapBytes(file, 0, 0));
    int wrong = 0;
    for (int y = 0; y < drawing.height; ++y) {
      for (int x = 0; x < drawing.width; ++x) {
        // What the screen shows: the register the pixel names.
        const uint8_t* shown = machine::Display().palette[Pixel(x, y)];
        const uint8_t* wanted = machine::kStandardPalette[(x / 3 + y * 5) % 16];
        if (std::memcmp(shown, wanted, 3) != 0) ++wrong;
      }
    }
    EXPECT_EQ(0, wrong);
    if (!c.own) {
      // The standard palette: the page's other colours stay as they were.
      EXPECT_EQ(0, std::memcmp(machine::Display().palette, machine::kStandardPalette, 48));
      EXPECT_EQ((5 * 2) % 16, Pixel(0, 2));
    }
  }
}

// A smooth photo-like picture: every pixel a colour of its own.
Pixels Photo(int width, int height) {
  return MakePixels(width, height, [=](int x, int y) {
    return Rgba{static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
                static_cast<uint8_t>((x + y) * 97 % 256), 255};
  });
}

TEST_F(PictureImportTest, APhotoIsScaledDownToFitKeepingItsProportions) {
  struct Case {
    int width, height, fitWidth, fitHeight, wantWidth, wantHeight;
  };
  const Case cases[] = {
      {1000, 500, 640, 480, 640, 320},  // the default fit
      {300, 900, 640, 480, 160, 480},
      {800, 600, 200, 200, 200, 150},
      {120, 90, 640, 480, 120, 90},  // never scaled up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SetUp();
    importer::PictureOptions options;
    options.fitWidth = c.fitWidth;
    options.fitHeight = c.fitHeight;
    const std::string file = Import(import_test::JpegBytes(Photo(c.width, c.height)), options);
    ASSERT_TRUE(toolkit::DrawBitmapBytes(file, 0, 0));
    // The reader's box of colour 0 shows the drawn size; count the colours
    // drawn inside it.
    std::set<int> colours;
    for (int y = 0; y < c.wantHeight; ++y)
      for (int x = 0; x < c.wantWidth; ++x) colours.insert(Pixel(x, y));
    EXPECT_GT(colours.size(), 6u);
    EXPECT_EQ(c.wantWidth, static_cast<uint8_t>(file[18]) | static_cast<uint8_t>(file[19]) << 8);
    EXPECT_EQ(c.wantHeight, static_cast<uint8_t>(file[22]) | static_cast<uint8_t>(file[23]) << 8);
  }
}

TEST_F(PictureImportTest, ScalingAveragesInsteadOfPickingPixels) {
  // Fine black and white stripes halved become a grey between them, which
  // dithering shows as a mix of black and white, never as one of them alone.
  const Pixels stripes = MakePixels(64, 16, [](int x, int) {
    const uint8_t v = x % 2 == 0 ? 0 : 255;
    return Rgba{v, v, v, 255};
  });
  importer::PictureOptions options;
  options.fitWidth = 32;
  options.dither = false;
  const std::string file = Import(import_test::PngBytes(stripes), options);
  ASSERT_TRUE(toolkit::DrawBitmapBytes(file, 0, 0));
  for (int x = 0; x < 32; ++x) {
    SCOPED_TRACE(x);
    const int colour = Pixel(x, 4);
    EXPECT_TRUE(colour == 7 || colour == 8) << colour;  // the greys
  }
}

TEST_F(PictureImportTest, AnOwnPaletteChangesTheRegistersWhenDrawn) {
  // Two colours far from any standard one.
  const Pixels two = MakePixels(8, 4, [](int x, int) {
    return x < 4 ? Rgba{200, 100, 40, 255} : Rgba{20, 120, 200, 255};
  });
  importer::PictureOptions options;
  options.ownPalette = true;
  const std::string file = Import(import_test::PngBytes(two), options);
  ASSERT_TRUE(toolkit::DrawBitmapBytes(file, 0, 0));
  const uint8_t* left = machine::Display().palette[Pixel(0, 0)];
  const uint8_t* right = machine::Display().palette[Pixel(7, 0)];
  EXPECT_EQ((std::vector<int>{50, 25, 10}), (std::vector<int>{left[0], left[1], left[2]}));
  EXPECT_EQ((std::vector<int>{5, 30, 50}), (std::vector<int>{right[0], right[1], right[2]}));

  // A photo's own 16 colours replace the standard ones.
  SetUp();
  ASSERT_TRUE(
      toolkit::DrawBitmapBytes(Import(import_test::PngBytes(Photo(200, 100)), options), 0, 0));
  EXPECT_NE(0, std::memcmp(machine::Display().palette, machine::kStandardPalette, 48));
}

TEST_F(PictureImportTest, TransparentPixelsGoOverTheBackgroundColour) {
  const Pixels holed = MakePixels(6, 2, [](int x, int) {
    return x < 3 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, 255};
  });
  for (const int background : {0, 1, 14}) {
    SCOPED_TRACE(background);
    SetUp();
    importer::PictureOptions options;
    options.background = background;
    ASSERT_TRUE(toolkit::DrawBitmapBytes(Import(import_test::PngBytes(holed), options), 0, 0));
    EXPECT_EQ(background, Pixel(0, 0));
    EXPECT_EQ(15, Pixel(5, 1));
  }
}

TEST_F(PictureImportTest, AnIconKeepsItsTransparentPixelsInTheMask) {
  // A 40×40 ring, so it is also scaled to the icon reader's 32×32.
  const Pixels ring = MakePixels(40, 40, [](int x, int y) {
    const int dx = x - 20, dy = y - 20, d = dx * dx + dy * dy;
    return d < 18 * 18 && d > 8 * 8 ? Rgba{255, 255, 85, 255} : Rgba{0, 0, 0, 0};
  });
  importer::PictureOptions options;
  options.icon = true;
  const std::string file = Import(import_test::PngBytes(ring), options);
  // Directory, header (stored height twice 32), palette, 32 rows of 16
  // bytes, then the mask: 32 rows of 4 bytes, bottom row first.
  ASSERT_EQ(static_cast<size_t>(6 + 16 + 40 + 64 + 32 * 16 + 32 * 4), file.size());
  EXPECT_EQ(32, file[6]);
  EXPECT_EQ(64, file[22 + 8]);
  auto masked = [&file](int x, int y) {
    const size_t row = 6 + 16 + 40 + 64 + 32 * 16 + static_cast<size_t>(31 - y) * 4;
    return (static_cast<uint8_t>(file[row + static_cast<size_t>(x / 8)]) >> (7 - x % 8) & 1) != 0;
  };
  EXPECT_TRUE(masked(0, 0));    // outside the ring
  EXPECT_TRUE(masked(16, 16));  // its hole
  EXPECT_FALSE(masked(16, 3));  // the ring itself
  // The desktop's reader draws the ring in yellow and leaves the surface
  // showing through outside it and in the hole.
  std::memset(machine::Display().pixel, 7, sizeof machine::Display().pixel);
  ASSERT_TRUE(toolkit::DrawIconBytes(100, 100, file));
  EXPECT_EQ(14, Pixel(116, 103));
  EXPECT_EQ(7, Pixel(100, 100));
  EXPECT_EQ(7, Pixel(131, 131));
}

}  // namespace
