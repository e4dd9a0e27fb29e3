// Pixel checks for tests: a small area against rows of literal colours, or the
// whole surface against a copy; each reports the first differing pixel. And a
// random picture to check them on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "machine/display.h"

namespace testing_support {

// Every pixel a colour drawn from the seed.
inline void PaintRandomPicture(uint32_t seed) {
  std::mt19937 random(seed);
  for (auto& row : machine::Display().pixel) {
    for (auto& p : row) p = static_cast<uint8_t>(random() & 15);
  }
}

// Rows of hex colour digits ("0F7"), the first at (x0, y0).
inline void ExpectArea(int x0, int y0, const std::vector<std::string>& rows,
                       const std::string& what = {}) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int x = x0 + static_cast<int>(c), y = y0 + static_cast<int>(r);
      const int expected = std::stoi(std::string(1, rows[r][c]), nullptr, 16);
      if (machine::ReadPixel(x, y) != expected) {
        ADD_FAILURE() << what << ": first difference at (" << x << ", " << y
                      << "): " << machine::ReadPixel(x, y) << " instead of " << expected;
        return;
      }
    }
  }
}

inline void ExpectSurface(const machine::DisplayState& want, const std::string& what) {
  const auto& pixel = machine::Display().pixel;
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    for (int x = 0; x < machine::kScreenWidth; ++x) {
      if (pixel[y][x] != want.pixel[y][x]) {
        ADD_FAILURE() << what << ": first difference at (" << x << ", " << y
                      << "): " << int{pixel[y][x]} << " instead of " << int{want.pixel[y][x]};
        return;
      }
    }
  }
}

}  // namespace testing_support
