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

#include "machine/display.h"

namespace machine {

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
// (x, y). Each pixel entered is marked in place with a bit no colour has, so
// it enters at most once and the fill ends whatever colours the region
// already holds; the marks become the fill colour at the end, row by row
// over the span each row was entered in. The seed stack is bounded by twice
// the surface.
void FloodFill(int x, int y, int fill, int border) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  constexpr uint8_t kEntered = 0x80;
  auto& pixel = Display().pixel;
  const auto borderColour = static_cast<uint8_t>(border & 0x0F);
  // Open: neither the border nor entered already (colours are below 16).
  auto open = [&](const uint8_t* row, int px) {
    const uint8_t c = row[px];
    return c != borderColour && c < kEntered;
  };
  int rowLeft[kScreenHeight], rowRight[kScreenHeight];
  std::fill(std::begin(rowLeft), std::end(rowLeft), kScreenWidth);
  std::fill(std::begin(rowRight), std::end(rowRight), -1);
  int top = y, bottom = y;

  std::vector<std::pair<int, int>> seeds;
  seeds.emplace_back(x, y);
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    uint8_t* row = pixel[sy];
    if (!open(row, sx)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(row, left - 1)) --left;
    while (right < kScreenWidth - 1 && open(row, right + 1)) ++right;
    for (int px = left; px <= right; ++px) row[px] |= kEntered;
    rowLeft[sy] = std::min(rowLeft[sy], left);
    rowRight[sy] = std::max(rowRight[sy], right);
    top = std::min(top, sy);
    bottom = std::max(bottom, sy);
    // One seed for each run of open pixels next to the span, above and below.
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      const uint8_t* next = pixel[ny];
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(next, px);
        if (o && !inRun) seeds.emplace_back(px, ny);
        inRun = o;
      }
    }
  }

  // Entered pixels take the fill colour, without a branch a pixel.
  const auto fillColour = static_cast<uint8_t>(fill & 0x0F);
  for (int ry = top; ry <= bottom; ++ry) {
    uint8_t* row = pixel[ry];
    for (int px = rowLeft[ry]; px <= rowRight[ry]; ++px) {
      const auto entered = static_cast<uint8_t>(-(row[px] >> 7));
      row[px] = static_cast<uint8_t>((row[px] & ~entered) | (fillColour & entered));
    }
  }
  if (rowRight[y] >= 0) MarkRowsChanged(top, bottom);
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

}  // namespace machine
