/*
 * Writes pictures of 16 palette indices as PNG files and reads them back, through libpng and
 * through ImageMagick, to compare each pixel with its palette colour. The file's own header is
 * checked separately, since a picture read as RGB no longer shows how it was stored. The last test
 * makes single steps of the save fail through a shared fault record, which has to be reset
 * afterwards so that later writes succeed.
 */
#include "files/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "files/files.h"
#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace files {
namespace {

using testing_support::Workspace;

// Entry 14 is the one colour with components other than 0, 85, 170 and 255, so a file that carried
// a fixed set of colours instead of this palette would be noticed.
constexpr uint8_t kPalette[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},   {0, 170, 170},
                                     {170, 0, 0},   {170, 0, 170},  {170, 85, 0},  {170, 170, 170},
                                     {85, 85, 85},  {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
                                     {255, 85, 85}, {255, 85, 255}, {4, 130, 251}, {255, 255, 255}};

// The header libpng reads: the file's own bit depth and colour type.
void ExpectIndexedOfDepth4(const std::string& file) {
  FILE* f = std::fopen(file.c_str(), "rb");
  // A fatal check leaves just this helper; the calling test goes on.
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // On an error libpng jumps back to this point with a nonzero value, which leads to the else
  // branch. Both ways then reach the clean-up below.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_info(png, info);
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE) << file;
    EXPECT_EQ(png_get_bit_depth(png, info), 4) << file;
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    EXPECT_EQ(count, 16) << file;
  } else {
    ADD_FAILURE() << file << " is not a PNG libpng reads";
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
}

// Images of odd and even widths, random indices, with every compression
// setting: read back through libpng as RGB, every pixel is its palette colour.
TEST(IndexedPng, ReadsBackAsItsPaletteColoursAtEverySetting) {
  Workspace ws(false);
  // At 4 bits two pixels share a byte, so an odd width leaves half a byte over in each row: 5
  // pixels take 3 bytes.
  const int sizes[][2] = {{1, 1}, {5, 3}, {640, 480}, {17, 40}};
  const PngCompression settings[] = {kPngCompression, {1, 0}, {9, 1}, {6, 2}, {3, 4}};
  // The fixed seed gives the same pictures on each run, so a failing pixel can be found again.
  std::mt19937 random(5);
  for (const auto& size : sizes) {
    const int width = size[0], height = size[1];
    std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
    for (uint8_t& i : indices) i = static_cast<uint8_t>(random() % 16);
    for (const PngCompression& how : settings) {
      const std::string name = "pic.png";
      const std::string what = std::to_string(width) + "x" + std::to_string(height) + " at level " +
                               std::to_string(how.level) + ", filter " + std::to_string(how.filter);
      ASSERT_EQ(WriteIndexedPng(name, width, height, indices.data(), kPalette, how), "") << what;
      // Each setting writes over the same name, so the header and the pixels must be checked
      // before the next round.
      ExpectIndexedOfDepth4(name);
      testing_support::RgbImage image;
      std::string error;
      ASSERT_TRUE(testing_support::ReadPng(name, image, error)) << what << ": " << error;
      ASSERT_EQ(image.width, width) << what;
      ASSERT_EQ(image.height, height) << what;
      for (size_t p = 0; p < indices.size(); ++p) {
        for (int c = 0; c < 3; ++c) {
          ASSERT_EQ(image.rgb[3 * p + c], kPalette[indices[p]][c]) << what << ", pixel " << p;
        }
      }
    }
  }
}

// ImageMagick, another reader than libpng, reads the same colours back.
TEST(IndexedPng, ImageMagickReadsThePaletteColoursBack) {
  // The shell's exit status tells whether the program is installed. Without it the test is
  // skipped, not failed.
  if (testing_support::RunCommand("command -v convert >/dev/null") != 0) {
    GTEST_SKIP() << "no ImageMagick";
  }
  Workspace ws(false);
  constexpr int kWidth = 33, kHeight = 7;
  // Steps of 7 modulo 16 pass through all 16 indices within 16 pixels, and p / 33 shifts each row
  // by one more. Pixel 33, the first of row 1, gets (231 + 1) % 16 = 8.
  std::vector<uint8_t> indices(kWidth * kHeight);
  for (size_t p = 0; p < indices.size(); ++p)
    indices[p] = static_cast<uint8_t>((p * 7 + p / 33) % 16);
  ASSERT_EQ(WriteIndexedPng("pic.png", kWidth, kHeight, indices.data(), kPalette), "");
  // The raw output has no header, just three bytes for each pixel: 33 x 7 x 3 = 693.
  ASSERT_EQ(testing_support::RunCommand("convert pic.png -depth 8 rgb:pic.rgb"), 0);
  const std::string rgb = ws.Read("pic.rgb");
  ASSERT_EQ(rgb.size(), 3 * indices.size());
  for (size_t p = 0; p < indices.size(); ++p) {
    for (int c = 0; c < 3; ++c) {
      // The cast matters where char is signed: 170 would otherwise compare as -86.
      ASSERT_EQ(static_cast<uint8_t>(rgb[3 * p + c]), kPalette[indices[p]][c]) << "pixel " << p;
    }
  }
}

// The file goes through the safe save: a failed step leaves the old file
// whole and says which step failed.
TEST(IndexedPng, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  Workspace ws(false);
  ws.Write("old.png", "old bytes");
  const std::vector<uint8_t> indices(64 * 64, 3);
  FileFaults& faults = InjectedFileFaults();
  for (SaveStep step : {SaveStep::Write, SaveStep::Sync, SaveStep::Rename}) {
    // Starts from a clean record, so that one step fails at a time.
    faults = FileFaults{};
    faults.failing = step;
    faults.error = 28;  // ENOSPC
    const std::string reason = WriteIndexedPng("old.png", 64, 64, indices.data(), kPalette);
    EXPECT_NE(reason.find(SaveStepName(step)), std::string::npos) << reason;
    EXPECT_EQ(ws.Read("old.png"), "old bytes") << SaveStepName(step);
  }
  // Clears the last fault; the refusal of the zero width below then comes from the size and not
  // from a failing step.
  faults = FileFaults{};
  EXPECT_EQ(WriteIndexedPng("old.png", 0, 4, indices.data(), kPalette), "the picture is empty");
  EXPECT_EQ(ws.Read("old.png"), "old bytes");
}

}  // namespace
}  // namespace files
