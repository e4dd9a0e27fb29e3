// Turtle paths of arbitrary text over a picture of every colour: every path
// ends, and every fill ends and stays on the surface. The picture is diagonal
// stripes of the sixteen colours, so whatever colour a fill stops at walls it
// in within a stripe or two; that keeps one input's work small while fills
// still meet borders at every angle and at the surface's edges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz/surface.h"
#include "platform/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A longer path only repeats what shorter ones reach, at the cost of the
  // input's time.
  if (size == 0 || size > 128) return 0;
  static const auto kPattern = [] {
    struct {
      uint8_t colour[platform::kScreenWidth + 16];
    } pattern;
    for (int x = 0; x < platform::kScreenWidth + 16; ++x) pattern.colour[x] = x & 15;
    return pattern;
  }();
  // Only the rows the last path changed are painted again.
  static uint32_t painted = 0;
  auto& display = platform::Display();
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    if (painted == 0 || display.rowVersion[y] > painted) {
      fuzz::PaintRow(y, kPattern.colour + (y & 15));
    }
  }
  painted = display.version;
  display.lastX = platform::kScreenWidth / 2;
  display.lastY = platform::kScreenHeight / 2;
  // One fill an input: a fill costs more than a long path. Later fill letters
  // become blanks.
  char path[128];
  std::memcpy(path, data, size);
  int fills = 0;
  for (size_t i = 0; i < size; ++i) {
    if ((path[i] | 0x20) == 'p' && ++fills > 1) path[i] = ' ';
  }
  platform::RunTurtle(std::string_view(path, size));
  if (!fuzz::OnlyColourBits(15, painted)) std::abort();
  return 0;
}
