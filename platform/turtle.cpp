// The turtle path language and its flood fill.
//
//   U D L R n   move up, down, left, right by n pixels, drawing a line
//   E F G H n   move diagonally: up-right, down-right, down-left, up-left
//   M x,y       move to the absolute point (x and y may be negative)
//   B           the next move goes without drawing, whatever comes between
//   C n         drawing colour (each path starts in colour 15)
//   P f,b       flood the region around the current point with colour f, up to
//               pixels of colour b
//
// Letters in either case; blanks are ignored everywhere; a missing number is
// 1; other characters are skipped. Moves draw both end points. The path
// starts at the last point drawn and leaves its end point as the last point.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace platform {

namespace {

class PathReader {
 public:
  explicit PathReader(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  char Next() {
    SkipBlanks();
    return pos_ < text_.size() ? text_[pos_++] : '\0';
  }
  // Takes `c` when it comes next.
  bool Take(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // An optionally signed decimal number, 1 when there are no digits. Held to
  // the coordinate limit so that long digit strings cannot overflow.
  int Number() {
    int sign = 1;
    if (Take('-')) {
      sign = -1;
    } else {
      Take('+');
    }
    long long value = 0;
    bool any = false;
    for (SkipBlanks(); pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9';
         SkipBlanks()) {
      value = std::min<long long>(value * 10 + (text_[pos_++] - '0'), kCoordinateLimit);
      any = true;
    }
    return static_cast<int>(sign * (any ? value : 1));
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  std::string_view text_;
  size_t pos_ = 0;
};

// Fills the 4-connected region of pixels not of colour `border` that holds
// (x, y). A visited mask makes every pixel enter at most once, so the fill ends
// whatever colours the region already holds; the seed stack is bounded by
// twice the surface.
void FloodFill(int x, int y, int fill, int border) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  auto& pixel = Display().pixel;
  const auto fillColour = static_cast<uint8_t>(fill & 0x0F);
  const auto borderColour = static_cast<uint8_t>(border & 0x0F);
  std::vector<uint64_t> visited(kScreenWidth * kScreenHeight / 64);
  auto isVisited = [&](int px, int py) {
    const int i = py * kScreenWidth + px;
    return (visited[i >> 6] >> (i & 63)) & 1;
  };
  auto open = [&](int px, int py) { return pixel[py][px] != borderColour && !isVisited(px, py); };
  auto mark = [&](int px, int py) {
    const int i = py * kScreenWidth + px;
    visited[i >> 6] |= uint64_t{1} << (i & 63);
  };

  std::vector<std::pair<int, int>> seeds;
  seeds.emplace_back(x, y);
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      pixel[sy][px] = fillColour;
      mark(px, sy);
    }
    MarkRowsChanged(sy, sy);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      for (int px = left; px <= right; ++px) {
        if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.emplace_back(px, ny);
      }
    }
  }
}

// The step of each relative move letter.
struct Step {
  char letter;
  int dx, dy;
};
constexpr Step kSteps[] = {{'u', 0, -1}, {'d', 0, 1}, {'l', -1, 0}, {'r', 1, 0},
                           {'e', 1, -1}, {'f', 1, 1}, {'g', -1, 1}, {'h', -1, -1}};

}  // namespace

void RunTurtle(std::string_view commands) {
  DisplayState& display = Display();
  int x = display.lastX, y = display.lastY;
  int colour = 15;
  bool blind = false;
  auto moveTo = [&](long long toX, long long toY) {
    const int nx = ClampCoordinate(toX), ny = ClampCoordinate(toY);
    if (!blind) DrawLine(x, y, nx, ny, colour);
    blind = false;
    x = nx;
    y = ny;
  };

  PathReader reader(commands);
  while (!reader.AtEnd()) {
    const char letter = static_cast<char>(reader.Next() | 0x20);  // letters in lower case
    if (letter == 'm') {
      const int toX = reader.Number();
      reader.Take(',');
      moveTo(toX, reader.Number());
    } else if (letter == 'b') {
      blind = true;
    } else if (letter == 'c') {
      colour = reader.Number();
    } else if (letter == 'p') {
      const int fill = reader.Number();
      reader.Take(',');
      FloodFill(x, y, fill, reader.Number());
    } else {
      for (const Step& step : kSteps) {
        if (step.letter != letter) continue;
        const long long n = reader.Number();
        moveTo(x + step.dx * n, y + step.dy * n);
        break;
      }
    }
  }
  display.lastX = x;
  display.lastY = y;
}

}  // namespace platform
