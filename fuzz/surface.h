// Checks of the surface shared by the drawing targets. They run after every
// input, so they read the surface a machine word at a time, outside the
// sanitizers' checks of each byte (the surface is a plain array that the
// drawing code under test was checked writing).
#pragma once

#include <cstdint>
#include <cstring>

#include "machine/display.h"

namespace fuzz {

// Whether every pixel holds only bits of `allowed` (15: any surface colour);
// with `changedAfter`, of the rows changed after that display version.
__attribute__((no_sanitize("address", "undefined"))) inline bool OnlyColourBits(
    uint8_t allowed, uint32_t changedAfter = 0) {
  const machine::DisplayState& display = machine::Display();
  const uint64_t outside = ~(uint64_t{0x0101010101010101} * allowed);
  uint64_t found = 0;
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    if (changedAfter != 0 && display.rowVersion[y] <= changedAfter) continue;
    for (int x = 0; x < machine::kScreenWidth; x += 8) {
      uint64_t word;
      std::memcpy(&word, display.pixel[y] + x, sizeof word);
      found |= word & outside;
    }
  }
  return found == 0;
}

// Row y of the surface from `row` (kScreenWidth bytes of colours), copied a
// word at a time like the check above.
__attribute__((no_sanitize("address", "undefined"))) inline void PaintRow(int y,
                                                                          const uint8_t* row) {
  uint8_t* to = machine::Display().pixel[y];
  for (int x = 0; x < machine::kScreenWidth; x += 8) {
    uint64_t word;
    std::memcpy(&word, row + x, sizeof word);
    std::memcpy(to + x, &word, sizeof word);
  }
}

}  // namespace fuzz
