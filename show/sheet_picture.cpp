// The contact sheet's PNG file, through the one PNG writer.
#include "files/png_file.h"
#include "machine/display.h"
#include "show/show_state.h"

namespace show {

std::string WriteSheetPicture(std::string_view out, int width, int height, const uint8_t* pixels) {
  // The standard colours, as a fresh display's registers hold them.
  machine::SetStandardColourRegisters();
  uint8_t palette[16][3];
  for (int c = 0; c < 16; ++c) {
    for (int i = 0; i < 3; ++i)
      palette[c][i] = static_cast<uint8_t>(machine::HostShade(machine::Display().palette[c][i]));
  }
  const std::string why = files::WriteIndexedPng(out, width, height, pixels, palette);
  return why.empty() ? why : "cannot write " + std::string(out) + ": " + why;
}

}  // namespace show
