// Pictures made in the tests with the libraries' own encoders: PNG (libpng),
// JPEG (TurboJPEG) and GIF (giflib), from straight RGBA pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace import_test {

struct Rgba {
  uint8_t r, g, b, a;
};

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<Rgba> at;  // rows top to bottom

  Rgba& operator()(int x, int y) { return at[static_cast<size_t>(y) * width + x]; }
};

// Every pixel from f(x, y).
template <typename F>
Pixels MakePixels(int width, int height, F f) {
  Pixels p{width, height, std::vector<Rgba>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p(x, y) = f(x, y);
  return p;
}

std::string PngBytes(const Pixels& pixels);
std::string JpegBytes(const Pixels& pixels);
// Up to 255 distinct colours; a pixel of alpha 0 is the transparent colour.
std::string GifBytes(const Pixels& pixels);

// The same files with the size their headers claim changed (the PNG's
// header checksum made right again), for refusals made from the header.
std::string WithPngSize(std::string png, uint32_t width, uint32_t height);
std::string WithJpegSize(std::string jpeg, uint16_t width, uint16_t height);
std::string WithGifSize(std::string gif, uint16_t width, uint16_t height);

}  // namespace import_test
