/*
 * Paints bevels as fixed sequences of boxes, lines and pixels, in which later steps overwrite
 * pixels of earlier ones, so their order shapes the corners. Scroll and spin arrows share one
 * button routine and differ in height and glyph position; the scroll bar sets two scroll arrows on
 * a filled strip.
 */
#include "toolkit/draw_steps.h"
#include "toolkit/paint.h"

namespace toolkit {

using steps::FilledBox;
using steps::Line;
using steps::Outline;
using steps::Pixel;

namespace {

// The raised 15-pixel arrow button; h is its bottom offset (16 or 8).
void DrawArrowButton(int x, int y, int h, int glyphX, int glyphY, int direction, int pressed) {
  // Only the top and left edges follow the pressed state; a value other than 0 or 1 gives colour
  // 0.
  const int lit = pressed == 0 ? 15 : (pressed == 1 ? 8 : 0);
  FilledBox(x, y, x + 14, y + h, 7);
  Line(x + 1, y + 1, x + 12, y + 1, lit);
  Line(x + 1, y + 1, x + 1, y + h - 1, lit);
  Line(x + 1, y + h - 1, x + 12, y + h - 1, 8);
  Line(x + 12, y + 1, x + 12, y + h - 1, 8);
  Line(x + 1, y + h, x + 13, y + h, 0);
  Line(x + 13, y + 1, x + 13, y + h, 0);
  DrawArrowGlyph(glyphX, glyphY, direction);
}

}  // namespace

// For x = 10 the tip covers 13..14 and the widest row 10..17; direction 2 puts the tip at y + 3.
void DrawArrowGlyph(int x, int y, int direction) {
  if (direction != 1 && direction != 2) return;
  // Row i from the tip spans x+3-i .. x+4+i; the tip is the top row when pointing up.
  for (int i = 0; i < 4; ++i) {
    const int row = direction == 1 ? y + i : y + 3 - i;
    for (int px = x + 3 - i; px <= x + 4 + i; ++px) Pixel(px, row, 0);
  }
}

void DrawSunkenFrame(int x1, int y1, int x2, int y2) {
  // The frame starts two rows above y1: with y1 = 10 its top row is 8.
  FilledBox(x1, y1 - 2, x2, y2, 15);
  Outline(x1, y1 - 2, x2, y2, 8);
  Line(x1, y2 - 1, x2, y2 - 1, 15);
  Line(x2, y1 - 2, x2, y2 - 1, 15);
  Line(x1 + 1, y2 - 2, x2 - 1, y2 - 2, 7);
  Line(x2 - 1, y1 - 1, x2 - 1, y2 - 2, 7);
  Line(x1 + 1, y1 - 1, x2 - 2, y1 - 1, 0);
  Line(x1 + 1, y1 - 1, x1 + 1, y2 - 3, 0);
}

void DrawDottedRect(int x1, int y1, int x2, int y2, int colour, int step) {
  if (step < 1) return;  // no dots rather than an endless walk
  // From x1 = 0 to x2 = 5 in steps of 2, the dots fall on 0, 2 and 4.
  for (int x = x1; x <= x2; x += step) {
    Pixel(x, y1, colour);
    Pixel(x, y2, colour);
  }
  for (int y = y1; y <= y2; y += step) {
    Pixel(x1, y, colour);
    Pixel(x2, y, colour);
  }
}

void DrawScrollArrow(int x, int y, int direction, int pressed) {
  DrawArrowButton(x, y, 16, x + 3, y + 6, direction, pressed);
}

void DrawSpinArrow(int x, int y, int direction, int pressed) {
  DrawArrowButton(x, y, 8, x + 3, y + 3, direction, pressed);
}

void DrawScrollBar(int x, int y, int y2) {
  FilledBox(x, y, x + 13, y2, 8);
  DrawScrollArrow(x, y, 1, 0);
  // The arrow button reaches 16 rows below its origin, so its last row lands on y2.
  DrawScrollArrow(x, y2 - 16, 2, 0);
}

}  // namespace toolkit
