// Reads a PNG back for tests of screenshots and end-to-end pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom, three bytes a pixel

  // "r,g,b" of a pixel, for readable failures.
  std::string At(int x, int y) const;
};

// False (with the reason in `error`) when the file is not a readable PNG.
bool ReadPng(const std::string& file, RgbImage& image, std::string& error);

// A picture as colour numbers of the standard palette, row by row (255 where
// a pixel is none of its colours).
struct ColourImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixel;
  uint8_t At(int x, int y) const { return pixel[static_cast<size_t>(y * width + x)]; }
};
// An unreadable file adds a test failure and gives an empty picture.
ColourImage ReadPngColours(const std::string& file);

// A page's thumbnail as the rule gives it, for tests to check against: the
// 640x480 page in 5x5 blocks, each block the colour that covers most of it
// leaving out `base` (ties to the lower colour number), or the base colour
// when it holds nothing else; 128x96.
ColourImage ThumbnailByTheRule(const ColourImage& page, int base);

}  // namespace testing_support
