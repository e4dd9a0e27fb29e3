/*
 * Draws the first shown page as a 128x96 thumbnail, resamples it to the size asked for and passes
 * on the PNG writer's result.
 */
#include "show/thumbnail_file.h"

#include <vector>

#include "show/show_state.h"
#include "show/thumbnail.h"

namespace show {

std::string WriteThumbnailFile(const presentation::Presentation& p, const ShowSources& sources,
                               int size, const std::string& file) {
  const int page = FirstShownPage(p, 1);
  Thumbnail thumbnail;
  DrawThumbnails(p, sources, &page, 1, &thumbnail);
  const int width = size;
  // Size 256 gives a height of 256 * 96 / 128 = 192; output column 255 then reads thumbnail column
  // 127.
  const int height = size * kThumbnailHeight / kThumbnailWidth;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<size_t>(y * width + x)] =
          thumbnail.pixel[y * kThumbnailHeight / height][x * kThumbnailWidth / width];
    }
  }
  return WriteStandardPng(file, width, height, pixels.data());
}

}  // namespace show
