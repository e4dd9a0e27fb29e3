#include "show/thumbnail_file.h"

#include <vector>

#include "files/png_file.h"
#include "machine/display.h"
#include "show/thumbnail.h"

namespace show {

std::string WriteThumbnailFile(const presentation::Presentation& p, const ShowSources& sources,
                               int size, const std::string& file) {
  const int page = FirstShownPage(p, 1);
  Thumbnail thumbnail;
  DrawThumbnails(p, sources, &page, 1, &thumbnail);
  const int width = size;
  const int height = size * kThumbnailHeight / kThumbnailWidth;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<size_t>(y * width + x)] =
          thumbnail.pixel[y * kThumbnailHeight / height][x * kThumbnailWidth / width];
    }
  }
  uint8_t palette[16][3];
  for (int c = 0; c < 16; ++c) {
    for (int i = 0; i < 3; ++i) {
      palette[c][i] = static_cast<uint8_t>(machine::HostShade(machine::kStandardPalette[c][i]));
    }
  }
  return files::WriteIndexedPng(file, width, height, pixels.data(), palette);
}

}  // namespace show
