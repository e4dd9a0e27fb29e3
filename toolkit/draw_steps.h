// The four kinds of drawing step the painters are made of, in absolute surface
// pixels; pixels off the surface are not drawn.
#pragma once

#include "machine/display.h"

namespace toolkit::steps {

inline void FilledBox(int a, int b, int c, int d, int colour) {
  machine::DrawLine(a, b, c, d, colour, machine::LineKind::FilledBox);
}
inline void Outline(int a, int b, int c, int d, int colour) {
  machine::DrawLine(a, b, c, d, colour, machine::LineKind::Box);
}
inline void Line(int a, int b, int c, int d, int colour) {
  machine::DrawLine(a, b, c, d, colour, machine::LineKind::Line);
}
inline void Pixel(int x, int y, int colour) {
  machine::SetPixel(x, y, colour);
}

}  // namespace toolkit::steps
