/*
 * Writes the current display as an indexed PNG, with the sixteen colour registers converted to
 * host shades as its palette.
 */
#include <cstdio>
#include <string>

#include "files/png_file.h"
#include "machine/display.h"
#include "machine/machine.h"

namespace machine {

bool WriteScreenshot(std::string_view file) {
  const DisplayState& display = Display();
  uint8_t palette[16][3];
  for (int c = 0; c < 16; ++c) {
    for (int i = 0; i < 3; ++i)
      palette[c][i] = static_cast<uint8_t>(HostShade(display.palette[c][i]));
  }
  const std::string error =
      files::WriteIndexedPng(file, kScreenWidth, kScreenHeight, &display.pixel[0][0], palette);
  if (error.empty()) return true;
  // The name need not end in a null, so its length goes along as the precision.
  std::fprintf(stderr, "Cannot write the screenshot %.*s: %s\n", static_cast<int>(file.size()),
               file.data(), error.c_str());
  return false;
}

}  // namespace machine
