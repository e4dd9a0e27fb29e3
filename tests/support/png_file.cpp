/*
 * Decodes PNG files with libpng's simplified API into packed RGB bytes, which At turns into text.
 */
#include "tests/support/png_file.h"

#include <png.h>

namespace testing_support {

std::string RgbImage::At(int x, int y) const {
  // In an image 640 wide, pixel (5, 5) starts at byte (5 * 640 + 5) * 3 = 9615.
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
  // Must precede PNG_IMAGE_SIZE, which derives three bytes a pixel from it.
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

}  // namespace testing_support
