// The four kinds of drawing step the painters are made of, in absolute surface
// pixels; pixels off the surface are not drawn.
#pragma once

#include "platform/display.h"

namespace toolkit::steps {

inline void FilledBox(int a, int b, int c, int d, int colour) {
  platform::DrawLine(a, b, c, d, colour, platform::LineKind::FilledBox);
}
inline void Outline(int a, int b, int c, int d, int colour) {
  platform::DrawLine(a, b, c, d, colour, platform::LineKind::Box);
}
inline void Line(int a, int b, int c, int d, int colour) {
  platform::DrawLine(a, b, c, d, colour, platform::LineKind::Line);
}
inline void Pixel(int x, int y, int colour) {
  platform::SetPixel(x, y, colour);
}

}  // namespace toolkit::steps
