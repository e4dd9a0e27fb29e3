// The full redraw of the active window and its controls, and redraw batches:
// inside a batch the redraws that shape and picture operations ask for are
// deferred and done once when the outermost batch ends.
#pragma once

namespace toolkit {

void RedrawScreen();

void BeginRedrawBatch();
void EndRedrawBatch();
// What the shape and picture operations call instead of RedrawScreen.
void RequestShapeRedraw();

// Scoped batch.
struct RedrawBatch {
  RedrawBatch() { BeginRedrawBatch(); }
  ~RedrawBatch() { EndRedrawBatch(); }
  RedrawBatch(const RedrawBatch&) = delete;
  RedrawBatch& operator=(const RedrawBatch&) = delete;
};

}  // namespace toolkit
