// A small rectangle of the screen kept aside, so that something drawn over it
// for a while (a note, a focus mark) can be taken away again.
#pragma once

#include <cstdint>

#include "machine/display.h"

namespace toolkit {

constexpr int kPatchRows = 20;

struct ScreenPatch {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // what is held, both corners included
  uint8_t pixels[kPatchRows][machine::kScreenWidth];
};

// Keeps the pixels of (x1, y1)-(x2, y2) as far as they lie on the screen (at
// most kPatchRows rows).
void TakePatch(ScreenPatch& patch, int x1, int y1, int x2, int y2);
// Puts the pixels back and holds nothing more.
void PutBackPatch(ScreenPatch& patch);

}  // namespace toolkit
