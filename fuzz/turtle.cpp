// Turtle paths of arbitrary text over a picture of every colour: every path
// ends, and every fill ends and stays on the surface. The picture is a
// lattice of diagonal lines, each colour on lines of both slopes, 32 pixels
// apart; so whatever colour a fill stops at walls it in within a diamond of
// some 500 pixels: that keeps one input's work small while fills still meet
// borders at every angle and at the surface's edges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz/surface.h"
#include "machine/display.h"

namespace {

constexpr int kPeriod = 32;  // of the picture, across and down

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A longer path only repeats what shorter ones reach, at the cost of the
  // input's time.
  if (size == 0 || size > 128) return 0;
  // Colour (x + y) / 2 where x + y is even, else (x - y - 1) / 2, both
  // taken mod 32: the lines x + y = 2c and x - y = 2c + 1 (mod 32) of
  // colour c never cross, since x + y and x - y have the same parity.
  static const auto kPattern = [] {
    struct {
      uint8_t colour[kPeriod][machine::kScreenWidth];
    } pattern;
    for (int y = 0; y < kPeriod; ++y) {
      for (int x = 0; x < machine::kScreenWidth; ++x) {
        const int sum = (x + y) & (kPeriod - 1), difference = (x - y) & (kPeriod - 1);
        pattern.colour[y][x] = static_cast<uint8_t>(sum % 2 == 0 ? sum / 2 : (difference - 1) / 2);
      }
    }
    return pattern;
  }();
  // Only the rows the last path changed are painted again.
  static uint32_t painted = 0;
  auto& display = machine::Display();
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    if (painted == 0 || display.rowVersion[y] > painted) {
      fuzz::PaintRow(y, kPattern.colour[y % kPeriod]);
    }
  }
  painted = display.version;
  display.lastX = machine::kScreenWidth / 2;
  display.lastY = machine::kScreenHeight / 2;
  // One fill an input: a fill costs more than a long path. Later fill letters
  // become blanks.
  char path[128];
  std::memcpy(path, data, size);
  int fills = 0;
  for (size_t i = 0; i < size; ++i) {
    if ((path[i] | 0x20) == 'p' && ++fills > 1) path[i] = ' ';
  }
  machine::RunTurtle(std::string_view(path, size));
  if (!fuzz::OnlyColourBits(15, painted)) std::abort();
  return 0;
}
