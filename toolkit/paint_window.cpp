#include "toolkit/draw_steps.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"

namespace toolkit {

using steps::FilledBox;
using steps::Line;
using steps::Outline;
using steps::Pixel;

namespace {

// The raised close-box glyph; sunken swaps the dark and the white edges.
void DrawCloseGlyph(int x1, int y1, int dark, int light) {
  Outline(x1 + 9, y1 + 12, x1 + 19, y1 + 16, dark);
  Line(x1 + 9, y1 + 12, x1 + 18, y1 + 12, light);
  Line(x1 + 9, y1 + 12, x1 + 9, y1 + 15, light);
}

// Everything of the frame but its title: each group of steps in its order, a
// later step painting over an earlier one.
void DrawFrameSteps(int x1, int y1, int x2, int y2, const ThemeSettings& theme) {
  const int a = theme.TitleColor;
  const int b = theme.ShadowColor;
  const int f = theme.WindowColor;

  // Face and outer edge.
  FilledBox(x1, y1, x2, y2, f);
  Line(x1, y1, x2 - 1, y1, 15);
  Line(x1, y1 + 1, x2 - 2, y1 + 1, 15);
  Line(x1, y1, x1, y2 - 1, 15);
  Line(x1 + 1, y1, x1 + 1, y2 - 2, 15);
  Line(x2, y1, x2, y2, b);
  Line(x2 - 1, y1 + 1, x2 - 1, y2, b);
  Line(x1, y2, x2, y2, b);
  Line(x1 + 1, y2 - 1, x2, y2 - 1, b);

  // Title bar and its top-left notch.
  FilledBox(x1 + 2, y1 + 2, x2 - 2, y1 + 23, a);
  Line(x1 + 5, y1 + 5, x1 + 5, y1 + 22, 15);
  Line(x1 + 5, y1 + 5, x2 - 5, y1 + 5, 15);
  Outline(x1 + 4, y1 + 4, x2 - 4, y1 + 23, b);
  for (int dy = 0; dy <= 3; ++dy) Pixel(x1 + 23, y1 + dy, b);
  for (int dy = 2; dy <= 3; ++dy) Pixel(x1 + 24, y1 + dy, 15);
  Line(x1 + 6, y1 + 22, x2 - 6, y1 + 22, b);

  // Close box, its separator and the top-right notch.
  DrawCloseGlyph(x1, y1, b, 15);
  Line(x1 + 23, y1 + 5, x1 + 23, y1 + 21, b);
  Line(x1 + 24, y1 + 6, x1 + 24, y1 + 22, 15);
  for (int dy = 0; dy <= 3; ++dy) Pixel(x2 - 24, y1 + dy, b);
  for (int dy = 2; dy <= 3; ++dy) Pixel(x2 - 23, y1 + dy, 15);

  // Inner edge of the client area.
  Line(x2 - 4, y1 + 4, x2 - 4, y2 - 4, 15);
  Line(x1 + 5, y2 - 4, x2 - 5, y2 - 4, 15);
  Line(x1 + 4, y1 + 24, x1 + 4, y2 - 4, b);

  // Left border.
  Line(x1, y1 + 23, x1 + 3, y1 + 23, b);
  FilledBox(x1 + 2, y1 + 25, x1 + 3, y2 - 2, a);
  for (int dx = 2; dx <= 3; ++dx) Pixel(x1 + dx, y1 + 24, 15);
  Line(x1, y2 - 24, x1 + 3, y2 - 24, b);
  for (int dx = 2; dx <= 3; ++dx) Pixel(x1 + dx, y2 - 23, 15);

  // Bottom border.
  FilledBox(x1 + 4, y2 - 3, x2 - 2, y2 - 2, a);
  for (int dy = 2; dy <= 4; ++dy) Pixel(x1 + 23, y2 - dy, b);
  for (int dy = 1; dy <= 3; ++dy) Pixel(x1 + 24, y2 - dy, 15);
  for (int dy = 2; dy <= 4; ++dy) Pixel(x2 - 24, y2 - dy, b);
  for (int dy = 1; dy <= 3; ++dy) Pixel(x2 - 23, y2 - dy, 15);

  // Right border.
  FilledBox(x2 - 3, y1 + 25, x2 - 2, y2 - 4, a);
  for (int dx = 4; dx >= 2; --dx) Pixel(x2 - dx, y1 + 23, b);
  for (int dx = 3; dx >= 1; --dx) Pixel(x2 - dx, y1 + 24, 15);
  for (int dx = 4; dx >= 2; --dx) Pixel(x2 - dx, y2 - 24, b);
  for (int dx = 3; dx >= 1; --dx) Pixel(x2 - dx, y2 - 23, 15);
}

}  // namespace

void DrawWindowFrame(int x1, int y1, int x2, int y2, std::string_view title) {
  DrawWindowFrameSteps(x1, y1, x2, y2);
  DrawWindowTitle(x1, y1, x2, title);
}

void DrawWindowFrameSteps(int x1, int y1, int x2, int y2) {
  DrawFrameSteps(x1, y1, x2, y2, PaintTheme());
}

void DrawWindowTitle(int x1, int y1, int x2, std::string_view title) {
  DrawCenteredText(DesktopFont(), title, x1, x2, y1 + 8, 0);
}

void DrawCloseBox(int x1, int y1, int pressed) {
  const ThemeSettings& theme = PaintTheme();
  if (pressed == 0) DrawCloseGlyph(x1, y1, theme.ShadowColor, 15);
  if (pressed == 1) DrawCloseGlyph(x1, y1, 15, theme.ShadowColor);
}

}  // namespace toolkit
