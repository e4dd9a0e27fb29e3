// Figures whose middle rows are alike (a window's sides, a button's face):
// their steps draw the rows above and below and the first of the middle rows
// once, which is then repeated, the same pixels at a fill's pace.
#pragma once

#include <algorithm>

#include "platform/display.h"

namespace toolkit {

// `steps` draws a figure within columns x1..x2 whose rows first..last are
// alike; the clip in force is kept.
template <typename Steps>
void DrawWithAlikeRows(int x1, int x2, int first, int last, const Steps& steps) {
  const platform::ClipBounds outer = platform::CurrentClipRectangle();
  const int model = std::max(first, outer.y1);
  const int end = std::min(last, outer.y2);
  if (model >= end) {
    steps();
    return;
  }
  platform::SetClipRectangle(outer.x1, outer.y1, outer.x2, model);
  steps();
  platform::SetClipRectangle(outer.x1, std::max(outer.y1, last + 1), outer.x2, outer.y2);
  steps();
  platform::SetClipRectangle(outer.x1, outer.y1, outer.x2, outer.y2);
  platform::RepeatRow(model, x1, x2, model + 1, end);
}

}  // namespace toolkit
