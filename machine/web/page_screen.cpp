/*
 * Converts the palette to host shades once per call, then looks each pixel up in that table,
 * filling one static buffer that the next call overwrites.
 */
#include "machine/display.h"
#include "machine/web/page.h"

namespace machine {

namespace {

uint8_t rgba[kScreenHeight][kScreenWidth][4];

}  // namespace

const uint8_t* ScreenRgba() {
  const DisplayState& display = Display();
  uint8_t shade[kColourRegisters][4];
  for (int i = 0; i < kColourRegisters; i++) {
    for (int c = 0; c < 3; c++)
      shade[i][c] = static_cast<uint8_t>(HostShade(display.palette[i][c]));
    shade[i][3] = 255;
  }
  for (int y = 0; y < kScreenHeight; y++) {
    for (int x = 0; x < kScreenWidth; x++) {
      // The pixel value is a colour register number, so it must stay below kColourRegisters.
      const uint8_t* s = shade[display.pixel[y][x]];
      uint8_t* out = rgba[y][x];
      out[0] = s[0];
      out[1] = s[1];
      out[2] = s[2];
      out[3] = s[3];
    }
  }
  return &rgba[0][0][0];
}

}  // namespace machine
