/*
 * Reads screenshots back as RGB, turns them into palette numbers, and works out by plain counting
 * the thumbnail a page should have. ReadPngColours builds on ReadPng and gives ThumbnailByTheRule
 * its kind of input. ReadPng hands its error text to the caller, while the other two record a test
 * failure themselves.
 */
#include "tests/support/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include "machine/display.h"

namespace testing_support {

std::string RgbImage::At(int x, int y) const {
  size_t at = (static_cast<size_t>(y) * width + x) * 3;
  return std::to_string(rgb[at]) + "," + std::to_string(rgb[at + 1]) + "," +
         std::to_string(rgb[at + 2]);
}

bool ReadPng(const std::string& file, RgbImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) {
    error = png.message;
    return false;
  }
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: three bytes a
  // pixel here.
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

ColourImage ReadPngColours(const std::string& file) {
  RgbImage image;
  std::string error;
  if (!ReadPng(file, image, error)) {
    ADD_FAILURE() << file << ": " << error;
    return {};
  }
  // The file holds the host's shades, so the palette goes through HostShade before the two are
  // compared.
  int shade[16][3];
  for (int c = 0; c < 16; ++c) {
    for (int k = 0; k < 3; ++k) shade[c][k] = machine::HostShade(machine::kStandardPalette[c][k]);
  }
  ColourImage colours{image.width, image.height,
                      std::vector<uint8_t>(static_cast<size_t>(image.width * image.height), 255)};
  for (size_t i = 0; i < colours.pixel.size(); ++i) {
    const uint8_t* rgb = &image.rgb[3 * i];
    for (uint8_t c = 0; c < 16; ++c) {
      if (rgb[0] == shade[c][0] && rgb[1] == shade[c][1] && rgb[2] == shade[c][2]) {
        colours.pixel[i] = c;
        break;
      }
    }
  }
  return colours;
}

ColourImage ThumbnailByTheRule(const ColourImage& page, int base) {
  ColourImage out{128, 96, std::vector<uint8_t>(128 * 96, 0)};
  if (page.width != 640 || page.height != 480) {
    ADD_FAILURE() << "a page of " << page.width << "x" << page.height;
    return out;
  }
  for (int by = 0; by < 96; ++by) {
    for (int bx = 0; bx < 128; ++bx) {
      // 256 counters, since a pixel may be 255; such pixels are counted but the search below never
      // picks them.
      int count[256] = {};
      for (int y = 5 * by; y < 5 * by + 5; ++y)
        for (int x = 5 * bx; x < 5 * bx + 5; ++x) ++count[page.At(x, y)];
      int best = base;
      // Going down with >= gives ties to the lower number: with two pixels each of 9 and 3, 9 is
      // taken first and 3 replaces it.
      for (int c = 15; c >= 0; --c) {
        if (c != base && count[c] > 0 && (best == base || count[c] >= count[best])) best = c;
      }
      out.pixel[static_cast<size_t>(by * 128 + bx)] = static_cast<uint8_t>(best);
    }
  }
  return out;
}

}  // namespace testing_support
