// Outlines drawn over the screen while the pointer drags, each pixel they
// cover kept so that it can be put back: a move of the pointer redraws only
// what the outline covered and what it covers now.
#pragma once

#include <cstdint>

#include "designer/selection.h"
#include "machine/display.h"

namespace designer {

// The colour of an outline pixel that shows on every colour: the pixel's own
// colour with every bit turned over.
constexpr int kInvertedColour = -1;

constexpr int kTraceLength = 4 * (machine::kScreenWidth + machine::kScreenHeight);
struct OutlineTrace {
  int count = 0;
  int16_t x[kTraceLength];
  int16_t y[kTraceLength];
  uint8_t colour[kTraceLength];
};

// Each draws only what lies inside clip (screen pixels, corners included).
void TraceBox(OutlineTrace& t, Bounds b, const Bounds& clip, int colour);
void TraceLine(OutlineTrace& t, int x1, int y1, int x2, int y2, const Bounds& clip, int colour);
void TraceCircle(OutlineTrace& t, int x, int y, int radius, const Bounds& clip, int colour);
// Every pixel as it was before the outlines, and an empty trace.
void PutBack(OutlineTrace& t);

// How far the pointer moved in a drag.
struct Movement {
  int dx, dy;
};
// Follows the pointer, pressed at (x, y) on the screen, until the left button
// is up: the box b (screen pixels) moved by the pointer's movement is drawn
// where it lies inside clip, and nothing of it stays. Answers the movement at
// the release.
Movement FollowWithBox(int x, int y, Bounds b, const Bounds& clip, int colour);
// Waits until the left button is up.
void WaitForRelease();

}  // namespace designer
