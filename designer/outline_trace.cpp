/*
 * Draws outlines straight onto the screen and logs the colour under each pixel, so they come off
 * again without the page being repainted. The box, line and circle routines all plot through one
 * helper, and PutBack unwinds its log. FollowWithBox ties them into a drag loop that takes the old
 * box off before it traces the next, so the log holds one box at a time.
 */
#include "designer/outline_trace.h"

#include <algorithm>
#include <cstdlib>

#include "machine/mouse.h"

namespace designer {

namespace {

void PlotTraced(OutlineTrace& t, const Bounds& clip, int x, int y, int colour) {
  // A pixel outside clip, or past a full log, is not drawn either: whatever is drawn can be put
  // back.
  if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2 || t.count >= kTraceLength) return;
  const int was = machine::ReadPixel(x, y);
  t.x[t.count] = static_cast<int16_t>(x);
  t.y[t.count] = static_cast<int16_t>(y);
  t.colour[t.count] = static_cast<uint8_t>(was);
  ++t.count;
  // Inverting flips the low four bits, so 5 becomes 10.
  machine::SetPixel(x, y, colour == kInvertedColour ? was ^ 15 : colour);
}

}  // namespace

void TraceBox(OutlineTrace& t, Bounds b, const Bounds& clip, int colour) {
  // Bounds the loop for a box far off the clip: x from -500 to 900 with a clip of 0 to 639 runs
  // from -1 to 640.
  const int x1 = std::max(b.x1, clip.x1 - 1), x2 = std::min(b.x2, clip.x2 + 1);
  const int y1 = std::max(b.y1, clip.y1 - 1), y2 = std::min(b.y2, clip.y2 + 1);
  for (int x = x1; x <= x2; ++x) {
    PlotTraced(t, clip, x, b.y1, colour);
    if (b.y2 != b.y1) PlotTraced(t, clip, x, b.y2, colour);
  }
  for (int y = y1; y <= y2; ++y) {
    // The rows above already hold the corners; a second inversion would make them vanish.
    if (y == b.y1 || y == b.y2) continue;
    PlotTraced(t, clip, b.x1, y, colour);
    if (b.x2 != b.x1) PlotTraced(t, clip, b.x2, y, colour);
  }
}

void TraceLine(OutlineTrace& t, int x1, int y1, int x2, int y2, const Bounds& clip, int colour) {
  // Integer error stepping with dy kept negative: (0,0) to (3,1) plots (0,0), (1,0), (2,1), (3,1).
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    PlotTraced(t, clip, x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void TraceCircle(OutlineTrace& t, int cx, int cy, int radius, const Bounds& clip, int colour) {
  // Each point of the first octant and its seven mirrors; points the mirrors
  // share are plotted once.
  int x = radius, y = 0, error = 1 - radius;
  while (x >= y) {
    const int points[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                              {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (int i = 0; i < 8; ++i) {
      bool seen = false;
      for (int j = 0; j < i; ++j)
        seen = seen || (points[j][0] == points[i][0] && points[j][1] == points[i][1]);
      if (!seen) PlotTraced(t, clip, cx + points[i][0], cy + points[i][1], colour);
    }
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

void PutBack(OutlineTrace& t) {
  // Newest first, so a pixel logged twice ends with its earliest colour.
  for (int i = t.count - 1; i >= 0; --i) machine::SetPixel(t.x[i], t.y[i], t.colour[i]);
  t.count = 0;
}

Movement FollowWithBox(int x, int y, Bounds b, const Bounds& clip, int colour) {
  static OutlineTrace trace;  // large; one drag at a time
  trace.count = 0;
  Movement shown{0, 0};
  for (;;) {
    int left = 0, right = 0, px = 0, py = 0;
    machine::ReadMouse(left, right, px, py);
    const Movement now{px - x, py - y};
    // ReadMouse reports a pressed button as -1.
    if (left != -1) {
      machine::HideMouse();
      PutBack(trace);
      machine::ShowMouse();
      return now;
    }
    if (now.dx == shown.dx && now.dy == shown.dy) continue;
    shown = now;
    machine::HideMouse();
    PutBack(trace);
    if (now.dx != 0 || now.dy != 0)
      TraceBox(trace, {b.x1 + now.dx, b.y1 + now.dy, b.x2 + now.dx, b.y2 + now.dy}, clip, colour);
    machine::ShowMouse();
  }
}

void WaitForRelease() {
  int left = -1, right = 0, x = 0, y = 0;
  while (left == -1) machine::ReadMouse(left, right, x, y);
}

}  // namespace designer
