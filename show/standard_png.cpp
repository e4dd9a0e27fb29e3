// Pictures of colour numbers as PNG files in the standard colours, through
// the one PNG writer.
#include "files/png_file.h"
#include "machine/display.h"
#include "show/show_state.h"

namespace show {

std::string WriteStandardPng(std::string_view out, int width, int height, const uint8_t* pixels) {
  uint8_t palette[16][3];
  for (int c = 0; c < 16; ++c) {
    for (int i = 0; i < 3; ++i) {
      palette[c][i] = static_cast<uint8_t>(machine::HostShade(machine::kStandardPalette[c][i]));
    }
  }
  return files::WriteIndexedPng(out, width, height, pixels, palette);
}

}  // namespace show
