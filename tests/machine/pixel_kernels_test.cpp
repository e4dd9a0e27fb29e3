// The display's kernels draw the same with the widest instructions the
// processor has, with the 256-bit ones and with none: each level draws one
// sequence of row repeats, strips and plane reads, compared with the widest.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "machine/display.h"
#include "machine/pixel_spans.h"
#include "tests/support/surface.h"

namespace machine {
namespace {

struct Drawn {
  std::unique_ptr<DisplayState> surface;
  std::vector<uint8_t> planes = std::vector<uint8_t>(4 * kPlaneBytes);
};

// Row repeats of every alignment and width (of a faced model row, whose
// middle is one colour, and of a random one), strips of random bits, with
// and without a clip, and the planes of what they left.
Drawn DrawWith(spans::Kernels widest) {
  spans::LimitKernels(widest);
  ResetDisplay();
  testing_support::PaintRandomPicture(3);
  std::mt19937 random(11);
  int y = 0;
  for (int x1 : {0, 1, 10, 31, 63, 64, 100, 639}) {
    for (int width : {1, 40, 87, 130, 300, 621, 640}) {
      const int x2 = std::min(x1 + width - 1, kScreenWidth - 1);
      DrawLine(x1, y, x2, y, 7, LineKind::Line);
      SetPixel(x1 + 1, y, 15);
      SetPixel(x2 - 2, y, 4);
      RepeatRow(y, x1, x2, y + 1, y + 3);
      RepeatRow(y + 4, x1, x2, y + 5, y + 6);  // a random model row
      y = (y + 7) % (kScreenHeight - 8);
    }
  }
  SetClipRectangle(33, 100, 400, 300);
  RepeatRow(99, 0, 639, 90, 320);
  ClearClipRectangle();

  PixelStrip strip;
  for (auto& word : strip.bits) {
    for (uint64_t& row : word) row = (static_cast<uint64_t>(random()) << 32) | random();
  }
  SetPixelStrip(200, strip, 5, 600, 9);
  SetPixelStrip(-4, strip, 70, 130, 12);
  SetPixelStrip(470, strip, 0, 639, 1);
  SetClipRectangle(100, 310, 300, 318);
  SetPixelStrip(305, strip, 0, 639, 14);
  ClearClipRectangle();

  Drawn drawn;
  drawn.surface = std::make_unique<DisplayState>(Display());
  uint8_t* planes[4];
  for (int p = 0; p < 4; ++p) planes[p] = drawn.planes.data() + p * kPlaneBytes;
  ReadDisplayPlanes(planes);
  spans::LimitKernels(spans::Kernels::Widest);
  return drawn;
}

TEST(PixelKernels, EveryLevelDrawsWhatTheWidestDraws) {
  const Drawn widest = DrawWith(spans::Kernels::Widest);
  for (spans::Kernels level : {spans::Kernels::Avx2, spans::Kernels::Plain}) {
    SCOPED_TRACE(level == spans::Kernels::Avx2 ? "256-bit kernels" : "plain kernels");
    const Drawn drawn = DrawWith(level);
    Display() = *drawn.surface;
    testing_support::ExpectSurface(*widest.surface, "the drawing");
    EXPECT_EQ(drawn.planes, widest.planes) << "the planes";
  }
}

}  // namespace
}  // namespace machine
