/*
 * Paints push buttons, check boxes and option buttons from the state passed in. Each painter works
 * in layers, a later step covering an earlier one, so the order of the calls is part of the
 * picture. The scans for check boxes and option buttons change the record first and then repaint
 * at the same place.
 */
#include <string>

#include "machine/display.h"
#include "toolkit/draw_steps.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"

namespace toolkit {

using steps::FilledBox;
using steps::Line;
using steps::Outline;
using steps::Pixel;

// A caption of two characters gives xr = x + 62: 16 for the text and 23 on either side. A pressed
// value other than 0 or 1 paints neither edge.
void DrawButton(int x, int y, std::string_view caption, int pressed, int focused) {
  // The width follows the character count, not the measured caption.
  const int xr = x + 8 * static_cast<int>(caption.size()) + 46;
  const int d = pressed == 1 ? 1 : 0;
  // The face.
  FilledBox(x, y, xr, y + 30, 7);
  // The raised edge.
  if (pressed == 0) {
    // The white outline goes first; the dark lines then replace its bottom and right sides.
    Outline(x, y, xr, y + 30, 15);
    Line(x, y + 30, xr, y + 30, 0);
    Line(xr, y, xr, y + 30, 0);
    Line(x + 1, y + 29, xr - 1, y + 29, 8);
    Line(xr - 1, y + 1, xr - 1, y + 29, 8);
  }
  // The focus band: pressed, it moves right and down but keeps its right edge.
  if (focused == 1) {
    DrawDottedRect(x + 4 + d, y + 4 + d, xr - 4, y + 26 + d, 8, 2);
    DrawDottedRect(x + 5 + d, y + 5 + d, xr - 5, y + 25 + d, 8, 2);
    DrawDottedRect(x + 6 + d, y + 6 + d, xr - 6, y + 24 + d, 8, 2);
  }
  // The pressed edge.
  if (pressed == 1) {
    Outline(x, y, xr, y + 30, 0);
    Line(x + 1, y + 1, xr - 1, y + 1, 8);
    Line(x + 1, y + 1, x + 1, y + 29, 8);
  }
  // The caption.
  DrawFontText(DesktopFont(), caption, x + 23 + d, y + 8 + d, 0);
}

void DrawCheckBox(int x, int y, int checked) {
  FilledBox(x, y, x + 13, y + 13, 15);
  Line(x, y, x + 12, y, 8);
  Line(x, y, x, y + 12, 8);
  Line(x + 1, y + 1, x + 11, y + 1, 0);
  Line(x + 1, y + 1, x + 1, y + 11, 0);
  Line(x + 1, y + 12, x + 12, y + 12, 7);
  Line(x + 12, y + 1, x + 12, y + 12, 7);
  if (checked != 1) {
    FilledBox(x + 2, y + 2, x + 10, y + 10, 15);  // also wipes an earlier tick
    return;
  }
  struct Run {
    int row, from, to;
  };
  // Each run is a row with its first and last column: {7, 3, 8} blackens x + 3 to x + 8 at y + 7.
  static constexpr Run kTickRuns[] = {{6, 2, 4}, {7, 3, 8}, {8, 4, 7}, {9, 5, 7}, {10, 5, 6}};
  for (const Run& run : kTickRuns) {
    for (int dx = run.from; dx <= run.to; ++dx) Pixel(x + dx, y + run.row, 0);
  }
  static constexpr int kTickTail[][2] = {{7, 6}, {8, 6}, {8, 5},  {9, 5}, {8, 4},
                                         {9, 4}, {9, 3}, {10, 3}, {9, 2}, {10, 2}};
  for (const auto& p : kTickTail) Pixel(x + p[0], y + p[1], 0);
}

void DrawOptionButton(int x, int y, int checked) {
  const int cx = x + 8;
  const int cy = y + 8;
  machine::DrawCircle(cx, cy, 8, 8);
  // This black circle must be closed before the fill, which spreads white from the centre until it
  // meets colour 0.
  machine::DrawCircle(cx, cy, 7, 0);
  machine::RunTurtle("P15,0");  // the turtle stands at the circles' centre
  machine::RunTurtle("BC4 M" + NumberText(cx - 6) + "," + NumberText(cy + 5));
  machine::RunTurtle("c15r1d1r2f1r4e1r2 e2u1r1u5h1u1h1 l1c7d1r1d2r1d4l1d2l1d1l2g1l4h1l1u1l1");
  // Trim the ring's lower right to whatever lies behind the button.
  const int b = machine::ReadPixel(cx - 4, cy + 8);
  struct Trim {
    int dx, dy;
    bool white;
  };
  // The trims not marked white share the one colour sampled at x + 4, y + 16. No step here paints
  // that point, so a repaint samples the same background.
  static constexpr Trim kTrims[] = {{-5, 7, false}, {-4, 7, false}, {-3, 7, false}, {-2, 8, false},
                                    {-1, 8, false}, {0, 8, false},  {1, 8, false},  {2, 7, true},
                                    {3, 7, true},   {6, 6, false},  {8, 3, false},  {9, 1, false},
                                    {9, 0, false}};
  for (const Trim& t : kTrims) Pixel(cx + t.dx, cy + t.dy, t.white ? 15 : b);
  const int dot = checked == 1 ? 0 : 15;
  // Unchecked, the same four circles are drawn in white, which wipes the dot of an earlier checked
  // state.
  for (int radius = 4; radius >= 1; --radius) machine::DrawCircle(cx, cy, radius, dot);
}

}  // namespace toolkit
