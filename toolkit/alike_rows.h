// Figures whose middle rows are alike (a window's sides, a button's face):
// their steps draw the rows above and below and the first of the middle rows
// once, which is then repeated, the same pixels at a fill's pace.
#pragma once

#include <algorithm>

#include "machine/display.h"

namespace toolkit {

// Which rows a figure's steps are drawn for: all of them, or those above the
// alike rows (the first of them included), or those below. A figure's steps
// may leave out, for one side, the steps that lie wholly on the other side.
enum class AlikeBand { Whole, Above, Below };

// `steps(band)` draws a figure within columns x1..x2 whose rows first..last are
// alike; the clip in force is kept.
template <typename Steps>
void DrawWithAlikeRows(int x1, int x2, int first, int last, const Steps& steps) {
  const machine::ClipBounds outer = machine::CurrentClipRectangle();
  const int model = std::max(first, outer.y1);
  const int end = std::min(last, outer.y2);
  if (model >= end) {
    steps(AlikeBand::Whole);
    return;
  }
  machine::SetClipRectangle(outer.x1, outer.y1, outer.x2, model);
  steps(AlikeBand::Above);
  machine::SetClipRectangle(outer.x1, std::max(outer.y1, last + 1), outer.x2, outer.y2);
  steps(AlikeBand::Below);
  machine::SetClipRectangle(outer.x1, outer.y1, outer.x2, outer.y2);
  machine::RepeatRow(model, x1, x2, model + 1, end);
}

}  // namespace toolkit
