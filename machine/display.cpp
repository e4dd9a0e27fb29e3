#include "machine/display.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace machine {

namespace {

DisplayState g_ownDisplay;
DisplayState* g_current = &g_ownDisplay;

// The drawing operations' bounds (both edges included): a setting of the
// program that draws, not of the display memory it draws in.
struct ClipRectangle {
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
};
ClipRectangle g_clip;

uint8_t Colour(int colour) {
  return static_cast<uint8_t>(colour & 0x0F);
}

bool OnSurface(long long x, long long y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// Every drawing operation ends with Changed(), which is newer than the rows
// it stamped; the stamps are taken against the version to come.
void StampRowsWith(int y1, int y2, uint32_t v) {
  for (int y = y1; y <= y2; ++y) g_current->rowVersion[y] = v;
}

void StampRows(int y1, int y2) {
  StampRowsWith(y1, y2, g_current->version);
}

bool InClip(long long x, long long y) {
  return x >= g_clip.x1 && x <= g_clip.x2 && y >= g_clip.y1 && y <= g_clip.y2;
}

void Plot(long long x, long long y, uint8_t colour) {
  if (InClip(x, y)) {
    g_current->pixel[y][x] = colour;
    g_current->rowVersion[y] = g_current->version + 1;
  }
}

// Row y from x1 to x2 (any order), clipped.
void FillRow(int y, int x1, int x2, uint8_t colour) {
  const ClipRectangle& d = g_clip;
  if (y < d.y1 || y > d.y2) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, d.x1);
  x2 = std::min(x2, d.x2);
  if (x1 > x2) return;
  std::memset(&g_current->pixel[y][x1], colour, static_cast<size_t>(x2 - x1 + 1));
  g_current->rowVersion[y] = g_current->version + 1;
}

// Column x from y1 to y2 (any order), clipped.
void FillColumn(int x, int y1, int y2, uint8_t colour) {
  const ClipRectangle& d = g_clip;
  if (x < d.x1 || x > d.x2) return;
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, d.y1);
  y2 = std::min(y2, d.y2);
  for (int y = y1; y <= y2; ++y) g_current->pixel[y][x] = colour;
  if (y1 <= y2) StampRowsWith(y1, y2, g_current->version + 1);
}

void FillBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, g_clip.y1);
  y2 = std::min(y2, g_clip.y2);
  for (int y = y1; y <= y2; ++y) FillRow(y, x1, x2, colour);
}

// One row of SetPixelRows without the change count; false when it drew nothing
// (row outside the clip, or no bit set).
bool PutPixelRow(int x, int y, uint32_t mask, uint8_t c) {
  const ClipRectangle& d = g_clip;
  if (y < d.y1 || y > d.y2 || mask == 0) return false;
  uint8_t* row = g_current->pixel[y];
  for (; mask != 0; mask &= mask - 1) {
    const long long px = static_cast<long long>(x) + std::countr_zero(mask);
    if (px >= d.x1 && px <= d.x2) row[px] = c;
  }
  g_current->rowVersion[y] = g_current->version + 1;
  return true;
}

// A line as the pixels nearest to it: along the longer axis one pixel a step,
// the other coordinate rounded from the exact slope. Always walked from the end
// with the smaller major coordinate, so a line and its reverse are the same
// pixels. Only the steps whose major coordinate lies on the surface are walked.
void SlopedLine(long long x1, long long y1, long long x2, long long y2, uint8_t colour) {
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  long long a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const long long da = a2 - a1;
  const long long db = std::llabs(b2 - b1);
  const long long sb = b2 >= b1 ? 1 : -1;
  const long long limit = (xMajor ? kScreenWidth : kScreenHeight) - 1;
  const long long first = std::max(a1, 0LL), last = std::min(a2, limit);
  for (long long a = first; a <= last; ++a) {
    const long long i = a - a1;
    const long long b = b1 + sb * ((2 * i * db + da) / (2 * da));
    if (xMajor) {
      Plot(a, b, colour);
    } else {
      Plot(b, a, colour);
    }
  }
}

void Changed() {
  ++g_current->version;
}

void AllRowsChanged() {
  ++g_current->version;
  StampRows(0, kScreenHeight - 1);
}

void SetDefaultRegisters() {
  std::memset(g_current->palette, 0, sizeof g_current->palette);
  std::memcpy(g_current->palette, kStandardPalette, sizeof kStandardPalette);
}

// Bit `plane` of the eight pixels from `eight` as one plane byte, the first
// pixel in bit 7.
uint8_t PlaneByte(const uint8_t* eight, int plane) {
  unsigned byte = 0;
  for (int j = 0; j < 8; ++j) byte |= ((eight[j] >> plane) & 1u) << (7 - j);
  return static_cast<uint8_t>(byte);
}

// `count` groups of the four planes from src[] into the pixels, each pixel
// keeping the bits of `keep`. The planes and the surface never overlap, which
// lets the compiler widen the loop.
[[gnu::noinline]] void PutPlanes(uint8_t* __restrict pixels, const uint8_t* __restrict p0,
                                 const uint8_t* __restrict p1, const uint8_t* __restrict p2,
                                 const uint8_t* __restrict p3, uint8_t keep, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const unsigned a = p0[i], b = p1[i], c = p2[i], d = p3[i];
    for (int j = 0; j < 8; ++j) {
      const int s = 7 - j;
      const unsigned bits =
          ((a >> s) & 1u) | ((b >> s) & 1u) << 1 | ((c >> s) & 1u) << 2 | ((d >> s) & 1u) << 3;
      pixels[8 * i + j] = static_cast<uint8_t>((pixels[8 * i + j] & keep) | bits);
    }
  }
}

// A plane of zeros, read in place of a plane that is not written.
constexpr uint8_t kNoPlane[kPlaneBytes] = {};

}  // namespace

DisplayState& Display() {
  return *g_current;
}

void UseDisplayMemory(DisplayState* memory) {
  g_current = memory != nullptr ? memory : &g_ownDisplay;
}

void MarkRowsChanged(int y1, int y2) {
  ++g_current->version;
  StampRows(std::max(y1, 0), std::min(y2, kScreenHeight - 1));
}

void ResetDisplay() {
  SetGraphicsMode();
}

void SetGraphicsMode() {
  std::memset(g_current->pixel, 0, sizeof g_current->pixel);
  SetDefaultRegisters();
  g_current->lastX = kScreenWidth / 2;
  g_current->lastY = kScreenHeight / 2;
  ClearClipRectangle();
  AllRowsChanged();
}

void SetClipRectangle(int x1, int y1, int x2, int y2) {
  ClipRectangle& d = g_clip;
  d.x1 = std::max(x1, 0);
  d.y1 = std::max(y1, 0);
  d.x2 = std::min(x2, kScreenWidth - 1);
  d.y2 = std::min(y2, kScreenHeight - 1);
}

void ClearClipRectangle() {
  SetClipRectangle(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

ClipBounds CurrentClipRectangle() {
  return {g_clip.x1, g_clip.y1, g_clip.x2, g_clip.y2};
}

void DrawLine(int x1, int y1, int x2, int y2, int colour, LineKind kind) {
  x1 = ClampCoordinate(x1);
  y1 = ClampCoordinate(y1);
  x2 = ClampCoordinate(x2);
  y2 = ClampCoordinate(y2);
  const uint8_t c = Colour(colour);
  switch (kind) {
    case LineKind::FilledBox:
      FillBox(x1, y1, x2, y2, c);
      break;
    case LineKind::Box:
      FillRow(y1, x1, x2, c);
      FillRow(y2, x1, x2, c);
      FillColumn(x1, y1, y2, c);
      FillColumn(x2, y1, y2, c);
      break;
    default:
      if (y1 == y2) {
        FillRow(y1, x1, x2, c);
      } else if (x1 == x2) {
        FillColumn(x1, y1, y2, c);
      } else {
        SlopedLine(x1, y1, x2, y2, c);
      }
      break;
  }
  g_current->lastX = x2;
  g_current->lastY = y2;
  Changed();
}

void SetPixel(int x, int y, int colour) {
  x = ClampCoordinate(x);
  y = ClampCoordinate(y);
  Plot(x, y, Colour(colour));
  g_current->lastX = x;
  g_current->lastY = y;
  Changed();
}

void SetPixelRows(int x, int y, const uint32_t* masks, int count, int colour) {
  const uint8_t c = Colour(colour);
  bool drawn = false;
  for (int r = 0; r < count; ++r) drawn = PutPixelRow(x, y + r, masks[r], c) || drawn;
  if (drawn) Changed();
}

void SetPixelSpan(int x, int y, const uint8_t* colours, int count) {
  if (y < 0 || y >= kScreenHeight) return;
  const int first = std::max(0, -x);
  int last = std::min(count - 1, kScreenWidth - 1 - x);
  // The turtle path starts at the last pixel set on the surface, clipped or not.
  while (last >= first && colours[last] == kKeepPixel) --last;
  if (last < first) return;
  g_current->lastX = x + last;
  g_current->lastY = y;
  const ClipRectangle& d = g_clip;
  if (y >= d.y1 && y <= d.y2) {
    uint8_t* row = g_current->pixel[y];
    const int from = std::max(first, d.x1 - x), to = std::min(last, d.x2 - x);
    for (int i = from; i <= to; ++i) {
      if (colours[i] != kKeepPixel) row[x + i] = Colour(colours[i]);
    }
  }
  g_current->rowVersion[y] = g_current->version + 1;
  Changed();
}

int ReadPixel(int x, int y) {
  if (!OnSurface(x, y)) return 0;
  return g_current->pixel[y][x];
}

void DrawCircle(int cx, int cy, double radius, int colour) {
  cx = ClampCoordinate(cx);
  cy = ClampCoordinate(cy);
  g_current->lastX = cx;
  g_current->lastY = cy;
  // Beyond this a circle is nothing the system can ask for; it also keeps
  // radius * radius exact enough.
  if (!(radius >= 0) || radius > kCoordinateLimit) {
    Changed();
    return;
  }
  const uint8_t c = Colour(colour);
  const double r2 = radius * radius;
  // One octant (0 <= x <= y), mirrored eight ways. Only offsets that can put
  // one of the eight points on the surface are computed, so a huge circle
  // costs no more than a small one.
  // Overlapping ranges are walked once, so a circle on the surface is drawn
  // once and not four times.
  std::array<std::array<long long, 2>, 4> ranges = {{{cx - (kScreenWidth - 1), cx},
                                                     {-cx, kScreenWidth - 1 - cx},
                                                     {cy - (kScreenHeight - 1), cy},
                                                     {-cy, kScreenHeight - 1 - cy}}};
  std::sort(ranges.begin(), ranges.end());
  long long walked = -1;  // the offsets up to here are done
  for (const auto& range : ranges) {
    const long long from = std::max({range[0], 0LL, walked + 1});
    walked = std::max(walked, range[1]);
    for (long long x = from; x <= range[1]; ++x) {
      const double rest = r2 - static_cast<double>(x * x);
      if (rest < 0) break;
      const long long y = std::llrint(std::sqrt(rest));
      if (x > y) break;
      Plot(cx + x, cy + y, c);
      Plot(cx - x, cy + y, c);
      Plot(cx + x, cy - y, c);
      Plot(cx - x, cy - y, c);
      Plot(cx + y, cy + x, c);
      Plot(cx - y, cy + x, c);
      Plot(cx + y, cy - x, c);
      Plot(cx - y, cy - x, c);
    }
  }
  Changed();
}

void ReadDisplayPlane(int plane, uint8_t* out) {
  if (plane < 0 || plane > 3) {
    std::memset(out, 0, kPlaneBytes);
    return;
  }
  const uint8_t* src = &g_current->pixel[0][0];
  for (int i = 0; i < kPlaneBytes; ++i, src += 8) out[i] = PlaneByte(src, plane);
}

void ReadDisplayPlanes(uint8_t* const out[4]) {
  // Each group of eight pixels read once for the four planes. The planes and
  // the surface never overlap, which lets the compiler widen the loop.
  const uint8_t* __restrict src = &g_current->pixel[0][0];
  uint8_t* __restrict p0 = out[0];
  uint8_t* __restrict p1 = out[1];
  uint8_t* __restrict p2 = out[2];
  uint8_t* __restrict p3 = out[3];
  for (int i = 0; i < kPlaneBytes; ++i) {
    unsigned b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    for (int j = 0; j < 8; ++j) {
      const unsigned v = src[8 * i + j];
      b0 |= (v & 1u) << (7 - j);
      b1 |= ((v >> 1) & 1u) << (7 - j);
      b2 |= ((v >> 2) & 1u) << (7 - j);
      b3 |= ((v >> 3) & 1u) << (7 - j);
    }
    p0[i] = static_cast<uint8_t>(b0);
    p1[i] = static_cast<uint8_t>(b1);
    p2[i] = static_cast<uint8_t>(b2);
    p3[i] = static_cast<uint8_t>(b3);
  }
}

void WriteDisplayPlane(int plane, const uint8_t* in) {
  WriteDisplayPlanePart(plane, in, kPlaneBytes);
}

void WriteDisplayPlanePart(int plane, const uint8_t* in, int count) {
  if (plane < 0 || plane > 3) return;
  const uint8_t* planes[4] = {};
  int counts[4] = {};
  planes[plane] = in;
  counts[plane] = count;
  WriteDisplayPlanes(planes, counts);
}

void WriteDisplayPlanes(const uint8_t* const in[4], const int count[4]) {
  int n[4];
  for (int plane = 0; plane < 4; ++plane) n[plane] = std::clamp(count[plane], 0, kPlaneBytes);
  const int groups = std::max({n[0], n[1], n[2], n[3]});
  // In stretches where the same planes are written: each group of eight
  // pixels is read and written once, a plane not written keeping its bits.
  for (int from = 0; from < groups;) {
    int to = groups;
    uint8_t keep = 0;
    const uint8_t* src[4];
    for (int plane = 0; plane < 4; ++plane) {
      if (n[plane] > from) {
        to = std::min(to, n[plane]);
        src[plane] = in[plane];
      } else {
        keep = static_cast<uint8_t>(keep | 1 << plane);
        src[plane] = kNoPlane;
      }
    }
    PutPlanes(&g_current->pixel[0][0] + 8 * from, src[0] + from, src[1] + from, src[2] + from,
              src[3] + from, keep, static_cast<size_t>(to - from));
    from = to;
  }
  if (groups > 0) MarkRowsChanged(0, (groups * 8 - 1) / kScreenWidth);
}

void SetColourRegister(int index, int red, int green, int blue) {
  if (index < 0 || index >= kColourRegisters) return;
  auto shade = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 63)); };
  g_current->palette[index][0] = shade(red);
  g_current->palette[index][1] = shade(green);
  g_current->palette[index][2] = shade(blue);
  Changed();  // no pixel changed: a backend tells a change of the registers itself
}

void SetStandardColourRegisters() {
  SetDefaultRegisters();
  Changed();
}

void CopySurface(SurfaceCopy& out) {
  std::memcpy(out.pixel, g_current->pixel, sizeof out.pixel);
  std::memcpy(out.palette, g_current->palette, sizeof out.palette);
  out.lastX = g_current->lastX;
  out.lastY = g_current->lastY;
}

void RestoreSurface(const SurfaceCopy& in) {
  std::memcpy(g_current->pixel, in.pixel, sizeof in.pixel);
  std::memcpy(g_current->palette, in.palette, sizeof in.palette);
  g_current->lastX = in.lastX;
  g_current->lastY = in.lastY;
  AllRowsChanged();
}

}  // namespace machine
