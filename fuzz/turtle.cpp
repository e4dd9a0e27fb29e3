// Turtle paths of arbitrary text over a picture of arbitrary colours: every
// path ends, and every fill ends and stays on the surface.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ResetDisplay();
  if (size == 0) return 0;
  // The first bytes paint stripes, so fills meet borders of many shapes.
  auto& pixel = platform::Display().pixel;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      pixel[y][x] = static_cast<uint8_t>(data[(x / 7 + y / 5) % size] & 15);
    }
  }
  platform::RunTurtle(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& row : pixel) {
    for (uint8_t colour : row) {
      if (colour > 15) std::abort();
    }
  }
  return 0;
}
