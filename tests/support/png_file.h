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

}  // namespace testing_support
