#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"
#include "machine/display.h"
#include "machine/machine.h"

namespace machine {

bool WriteScreenshot(std::string_view file) {
  const DisplayState& display = Display();
  std::vector<uint8_t> rgb(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
  size_t at = 0;
  for (int y = 0; y < kScreenHeight; y++) {
    for (int x = 0; x < kScreenWidth; x++) {
      const uint8_t* shade = display.palette[display.pixel[y][x]];
      for (int i = 0; i < 3; i++) rgb[at++] = static_cast<uint8_t>(HostShade(shade[i]));
    }
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  std::string error;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    error = image.message;
  } else {
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
      error = image.message;
    } else {
      bytes.resize(size);
      error = files::WriteFileSafely(file, bytes);
    }
  }
  png_image_free(&image);
  if (error.empty()) return true;
  std::fprintf(stderr, "Cannot write the screenshot %.*s: %s\n", static_cast<int>(file.size()),
               file.data(), error.c_str());
  return false;
}

}  // namespace machine
