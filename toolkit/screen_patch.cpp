/*
 * Copies screen pixels into a patch and back, clipped to the screen.
 */
#include "toolkit/screen_patch.h"

#include <algorithm>

namespace toolkit {

void TakePatch(ScreenPatch& patch, int x1, int y1, int x2, int y2) {
  patch.x1 = std::max(x1, 0);
  patch.y1 = std::max(y1, 0);
  patch.x2 = std::min(x2, machine::kScreenWidth - 1);
  patch.y2 = std::min({y2, machine::kScreenHeight - 1, patch.y1 + kPatchRows - 1});
  for (int y = patch.y1; y <= patch.y2; ++y) {
    for (int x = patch.x1; x <= patch.x2; ++x) {
      // Rows count from the clipped top, but columns are screen columns.
      patch.pixels[y - patch.y1][x] = static_cast<uint8_t>(machine::ReadPixel(x, y));
    }
  }
}

void PutBackPatch(ScreenPatch& patch) {
  for (int y = patch.y1; y <= patch.y2 && patch.x1 <= patch.x2; ++y) {
    machine::SetPixelSpan(patch.x1, y, &patch.pixels[y - patch.y1][patch.x1],
                          patch.x2 - patch.x1 + 1);
  }
  // Leaves an empty row range, so a second call draws nothing until another TakePatch.
  patch.y2 = patch.y1 - 1;
}

}  // namespace toolkit
