#include "machine/display.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "machine/pixel_spans.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Rows y1..y2 stamped with version v, two stamps a store.
void StampRowsWith(int y1, int y2, uint32_t v) {
  uint32_t* at = &g_current->rowVersion[y1];
  int n = y2 - y1 + 1;
  const uint64_t pair = (static_cast<uint64_t>(v) << 32) | v;
  for (; n >= 4; n -= 4, at += 4) {
    std::memcpy(at, &pair, sizeof pair);
    std::memcpy(at + 2, &pair, sizeof pair);
  }
  for (; n > 0; --n) *at++ = v;
}

void StampRows(int y1, int y2) {
  StampRowsWith(y1, y2, g_current->version);
}

// Every drawing operation ends with Changed(), which is newer than the rows
// it stamped; the stamps are taken against the version to come.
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

// Column x from y1 to y2 (any order), clipped. The stamps are written apart
// from the pixels: a byte store may alias the display's version, which would
// otherwise be read again for every row.
void FillColumn(int x, int y1, int y2, uint8_t colour) {
  const ClipRectangle& d = g_clip;
  if (x < d.x1 || x > d.x2) return;
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, d.y1);
  y2 = std::min(y2, d.y2);
  if (y1 > y2) return;
  DisplayState& s = *g_current;
  uint8_t* p = &s.pixel[y1][x];
  for (int y = y1; y <= y2; ++y, p += kScreenWidth) *p = colour;
  StampRowsWith(y1, y2, s.version + 1);
}

// SetPixelRow's pixels without the change count; false when it drew nothing
// (row outside the clip, or no bit set).
bool PutPixelRow(int x, int y, uint32_t mask, uint8_t c) {
  const ClipRectangle& d = g_clip;
  if (y < d.y1 || y > d.y2 || mask == 0) return false;
  DisplayState& s = *g_current;
  s.rowVersion[y] = s.version + 1;
  // The mask cut to the clip's columns once, then one store a set bit.
  const long long left = static_cast<long long>(d.x1) - x;
  const long long right = static_cast<long long>(d.x2) - x;
  if (right < 0 || left > 31) {
    mask = 0;
  } else {
    if (left > 0) mask &= ~0u << left;
    if (right < 31) mask &= ~0u >> (31 - right);
  }
  uint8_t* row = s.pixel[y];
  for (; mask != 0; mask &= mask - 1) row[x + std::countr_zero(mask)] = c;
  return true;
}

// The outline of a box wholly inside the clip: its two rows, then its two
// columns in one pass down, every row stamped once. False, drawing nothing,
// for a box that is not.
bool BoxInsideClip(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const ClipRectangle& d = g_clip;
  if (x1 < d.x1 || x2 > d.x2 || y1 < d.y1 || y2 > d.y2) return false;
  DisplayState& s = *g_current;
  const auto width = static_cast<size_t>(x2 - x1 + 1);
  std::memset(&s.pixel[y1][x1], colour, width);
  std::memset(&s.pixel[y2][x1], colour, width);
  for (int y = y1 + 1; y < y2; ++y) s.pixel[y][x1] = s.pixel[y][x2] = colour;
  std::fill(&s.rowVersion[y1], &s.rowVersion[y2] + 1, s.version + 1);
  return true;
}

void FillBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, g_clip.y1);
  y2 = std::min(y2, g_clip.y2);
  // Clipped once for all rows.
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, g_clip.x1);
  x2 = std::min(x2, g_clip.x2);
  if (x1 > x2 || y1 > y2) return;
  const auto width = static_cast<size_t>(x2 - x1 + 1);
  DisplayState& s = *g_current;
  if (width <= 8) {
    // A border's few columns: the stores themselves, not a call a row.
    for (int y = y1; y <= y2; ++y) {
      for (size_t i = 0; i < width; ++i) s.pixel[y][static_cast<size_t>(x1) + i] = colour;
    }
  } else {
    for (int y = y1; y <= y2; ++y) std::memset(&s.pixel[y][x1], colour, width);
  }
  StampRowsWith(y1, y2, s.version + 1);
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
  if (first > last) return;
  // Step i's minor offset is (2 i db + da) / (2 da), rounded down: kept as a
  // quotient and a remainder that grow by 2 db a step.
  const long long twiceDa = 2 * da, twiceDb = 2 * db;
  const long long start = twiceDb * (first - a1) + da;
  long long offset = start / twiceDa, rest = start % twiceDa;
  const ClipRectangle& d = g_clip;
  const bool inside = std::min(x1, x2) >= d.x1 && std::max(x1, x2) <= d.x2 &&
                      std::min(y1, y2) >= d.y1 && std::max(y1, y2) <= d.y2;
  DisplayState& s = *g_current;
  if (inside) {
    // Both ends inside the clip, so every point between them is, and every
    // row between them is stamped once.
    const auto top = static_cast<int>(std::min(y1, y2)),
               bottom = static_cast<int>(std::max(y1, y2));
    std::fill(&s.rowVersion[top], &s.rowVersion[bottom] + 1, s.version + 1);
  }
  for (long long a = first; a <= last; ++a) {
    const long long b = b1 + sb * offset;
    const long long x = xMajor ? a : b, y = xMajor ? b : a;
    if (inside) {
      s.pixel[y][x] = colour;
    } else {
      Plot(x, y, colour);
    }
    rest += twiceDb;
    if (rest >= twiceDa) {
      rest -= twiceDa;
      ++offset;
    }
  }
}

void Changed() {
  ++g_current->version;
}

// std::llrint, as the processor's own conversion where the library would be
// called for it.
long long RoundToNearest(double v) {
#if defined(__x86_64__) && defined(__GNUC__)
  return _mm_cvtsd_si64(_mm_set_sd(v));
#else
  return std::llrint(v);
#endif
}

// A circle wholly inside the clip: the same octant walk as DrawCircle's, each
// of the eight points stored without a test.
void CircleInsideClip(int cx, int cy, int reach, double r2, uint8_t c) {
  DisplayState& s = *g_current;
  // Every row the circle can touch is stamped once.
  std::fill(&s.rowVersion[cy - reach], &s.rowVersion[cy + reach] + 1, s.version + 1);
  for (int x = 0;; ++x) {
    const double rest = r2 - static_cast<double>(x * x);
    if (rest < 0) break;
    const auto y = static_cast<int>(RoundToNearest(std::sqrt(rest)));
    if (x > y) break;
    uint8_t* below = s.pixel[cy + y];
    uint8_t* above = s.pixel[cy - y];
    uint8_t* lower = s.pixel[cy + x];
    uint8_t* upper = s.pixel[cy - x];
    below[cx + x] = below[cx - x] = above[cx + x] = above[cx - x] = c;
    lower[cx + y] = lower[cx - y] = upper[cx + y] = upper[cx - y] = c;
  }
}

void AllRowsChanged() {
  ++g_current->version;
  StampRows(0, kScreenHeight - 1);
}

void SetDefaultRegisters() {
  std::memset(g_current->palette, 0, sizeof g_current->palette);
  std::memcpy(g_current->palette, kStandardPalette, sizeof kStandardPalette);
}

// Byte i of entry b is bit 7-i of b: eight pixels' worth of one plane bit.
constexpr std::array<uint64_t, 256> MakeSpreadTable() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
      if (b & (0x80 >> i)) v |= uint64_t{1} << (8 * i);
    }
    table[static_cast<size_t>(b)] = v;
  }
  return table;
}
constexpr std::array<uint64_t, 256> kSpread = MakeSpreadTable();

// Byte i of entry b is 0xFF when bit i of b is set: the pixels of eight in a
// row that a mask byte covers, the first pixel in the lowest byte.
constexpr std::array<uint64_t, 256> MakeLaneTable() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
      if (b & (1 << i)) v |= uint64_t{0xFF} << (8 * i);
    }
    table[static_cast<size_t>(b)] = v;
  }
  return table;
}
constexpr std::array<uint64_t, 256> kLanes = MakeLaneTable();

// Each byte with its bits in the opposite order.
constexpr std::array<uint8_t, 256> MakeReversedTable() {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    int r = 0;
    for (int i = 0; i < 8; ++i) {
      if (b & (1 << i)) r |= 0x80 >> i;
    }
    table[static_cast<size_t>(b)] = static_cast<uint8_t>(r);
  }
  return table;
}
[[maybe_unused]] constexpr std::array<uint8_t, 256> kReversed = MakeReversedTable();

#if defined(__x86_64__) && defined(__GNUC__)
using spans::HaveAvx2;

// Thirty-two pixels a step: each group of eight turned around (so that a
// mask's bit 7 is the group's first pixel), bit `plane` of each byte moved to
// its top bit, and the mask's four bytes are four bytes of the plane.
__attribute__((target("avx2"))) void ReadPlaneAvx2(const uint8_t* src, int plane, uint8_t* out) {
  const __m256i turn = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6,
                                        5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  const __m128i shift = _mm_cvtsi32_si128(7 - plane);
  for (int i = 0; i < kPlaneBytes; i += 4, src += 32) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i top = _mm256_sll_epi16(_mm256_shuffle_epi8(pixels, turn), shift);
    const auto mask = static_cast<uint32_t>(_mm256_movemask_epi8(top));
    std::memcpy(out + i, &mask, sizeof mask);
  }
}

// The four planes in one pass: each step's pixels are loaded and turned once.
__attribute__((target("avx2"))) void ReadPlanesAvx2(const uint8_t* src, uint8_t* const out[4]) {
  const __m256i turn = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6,
                                        5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  for (int i = 0; i < kPlaneBytes; i += 4, src += 32) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i turned = _mm256_shuffle_epi8(pixels, turn);
    const auto m0 = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(turned, 7)));
    const auto m1 = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(turned, 6)));
    const auto m2 = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(turned, 5)));
    const auto m3 = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(turned, 4)));
    std::memcpy(out[0] + i, &m0, sizeof m0);
    std::memcpy(out[1] + i, &m1, sizeof m1);
    std::memcpy(out[2] + i, &m2, sizeof m2);
    std::memcpy(out[3] + i, &m3, sizeof m3);
  }
}
#endif

// Eight pixels as one word, the first pixel in the lowest byte.
static_assert(std::endian::native == std::endian::little);
uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store8(uint8_t* p, uint64_t v) {
  std::memcpy(p, &v, sizeof v);
}

constexpr uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0FULL;

// 0xFF in each byte lane of v that holds kKeepPixel, 0 in the others.
uint64_t KeptLanes(uint64_t v) {
  static_assert(kKeepPixel == 0xFF);
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t t = ~v;  // the kept lanes are the zero lanes of t
  const uint64_t zeroTop = ~(((t & kLow7) + kLow7) | t | kLow7);
  return (zeroTop >> 7) * 0xFF;
}

// The columns of a strip to draw: words w1 .. w2, the first and last cut to
// the columns wanted.
struct StripColumns {
  int w1, w2;
  uint64_t leftCut, rightCut;

  uint64_t Bits(const PixelStrip& strip, int w, int r) const {
    return strip.bits[w][r] & (w == w1 ? leftCut : ~0ULL) & (w == w2 ? rightCut : ~0ULL);
  }
};

// The 64 pixels from p whose bits are set take colour c; the others are
// stored back as they were.
void BlendWordPlain(uint8_t* p, uint64_t bits, uint8_t c) {
  const uint64_t colourLanes = 0x0101010101010101ULL * c;
  for (int i = 0; i < 8; ++i, bits >>= 8, p += 8) {
    const uint64_t lanes = kLanes[bits & 0xFF];
    if (lanes != 0) Store8(p, (Load8(p) & ~lanes) | (lanes & colourLanes));
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Thirty-two pixels a step: mask byte i spread over pixels 8i..8i+7, each
// pixel's own bit tested, and the colour blended into the set ones.
__attribute__((target("avx2"))) void BlendWordAvx2(uint8_t* p, uint64_t bits, uint8_t c) {
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2,
                                          2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
  const __m256i colour = _mm256_set1_epi8(static_cast<char>(c));
  for (int half = 0; half < 2; ++half, bits >>= 32, p += 32) {
    const auto group = static_cast<uint32_t>(bits);
    if (group == 0) continue;
    const __m256i spreadBits =
        _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(group)), spread);
    const __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(spreadBits, bit), bit);
    __m256i* at = reinterpret_cast<__m256i*>(p);
    _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), colour, set));
  }
}
#endif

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

void RepeatRow(int y, int x1, int x2, int y1, int y2) {
  const ClipRectangle& d = g_clip;
  x1 = std::max(x1, d.x1);
  x2 = std::min(x2, d.x2);
  y1 = std::max(y1, d.y1);
  y2 = std::min(y2, d.y2);
  if (x1 > x2 || y1 > y2 || y < 0 || y >= kScreenHeight) return;
  DisplayState& s = *g_current;
  spans::Repeat(&s.pixel[y][x1], static_cast<size_t>(x2 - x1 + 1), &s.pixel[y1][x1], kScreenWidth,
                y2 - y1 + 1);
  StampRowsWith(y1, y2, s.version + 1);
  Changed();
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
      if (!BoxInsideClip(x1, y1, x2, y2, c)) {
        FillRow(y1, x1, x2, c);
        FillRow(y2, x1, x2, c);
        FillColumn(x1, y1, y2, c);
        FillColumn(x2, y1, y2, c);
      }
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

void SetPixelRow(int x, int y, uint32_t mask, int colour) {
  if (PutPixelRow(x, y, mask, Colour(colour))) Changed();
}

void SetPixelRows(int x, int y, const uint32_t* masks, int count, int colour) {
  uint32_t columns = 0;
  for (int r = 0; r < count; ++r) columns |= masks[r];
  if (columns == 0) return;
  const uint8_t c = Colour(colour);
  const ClipRectangle& d = g_clip;
  const int width = std::bit_width(columns);
  const int groups = (width + 7) / 8;
  bool drawn = false;
  if (x >= d.x1 && x + width - 1 <= d.x2 && x + 8 * groups <= kScreenWidth) {
    // Every set bit lies inside the clip's columns: the rows are only cut to
    // the clip's rows, and each row is drawn eight pixels at a time.
    DisplayState& s = *g_current;
    const uint32_t stamp = s.version + 1;
    const uint64_t colourLanes = 0x0101010101010101ULL * c;
    const int first = std::max(0, d.y1 - y), last = std::min(count - 1, d.y2 - y);
    // No branch on the bits: an empty group is stored back as it was, and a
    // row is stamped only when it has a bit set.
    for (int r = first; r <= last; ++r) {
      const uint32_t mask = masks[r];
      uint8_t* p = &s.pixel[y + r][x];
      for (int k = 0; k < groups; ++k, p += 8) {
        const uint64_t lanes = kLanes[(mask >> (8 * k)) & 0xFF];
        Store8(p, (Load8(p) & ~lanes) | (lanes & colourLanes));
      }
      uint32_t& rowStamp = s.rowVersion[y + r];
      rowStamp = mask != 0 ? stamp : rowStamp;
      drawn = drawn || mask != 0;
    }
  } else {
    for (int r = 0; r < count; ++r) drawn = PutPixelRow(x, y + r, masks[r], c) || drawn;
  }
  if (drawn) Changed();
}

void SetPixelStrip(int y, const PixelStrip& strip, int x1, int x2, int colour) {
  const ClipRectangle& d = g_clip;
  x1 = std::max(x1, d.x1);
  x2 = std::min(x2, d.x2);
  if (x1 > x2) return;
  const auto first = static_cast<int>(std::max(0LL, static_cast<long long>(d.y1) - y));
  const auto last =
      static_cast<int>(std::min<long long>(kStripRows - 1, static_cast<long long>(d.y2) - y));
  const StripColumns columns{x1 / 64, x2 / 64, ~0ULL << (x1 % 64), ~0ULL >> (63 - x2 % 64)};
  const uint8_t c = Colour(colour);
  DisplayState& s = *g_current;
  const uint32_t stamp = s.version + 1;
  if (spans::HaveAvx512()) {
    if (first > last) return;
    const uint32_t rows = spans::FillMaskedRows(
        s.pixel[y + first], kScreenWidth, &strip.bits[0][first], kStripRows, last - first + 1,
        columns.w1, columns.w2, columns.leftCut, columns.rightCut, c);
    for (uint32_t left = rows; left != 0; left &= left - 1) {
      s.rowVersion[y + first + std::countr_zero(left)] = stamp;
    }
    if (rows != 0) Changed();
    return;
  }
#if defined(__x86_64__) && defined(__GNUC__)
  const bool avx2 = HaveAvx2();
#endif
  bool drawn = false;
  for (int r = first; r <= last; ++r) {
    uint8_t* row = s.pixel[y + r];
    bool rowDrawn = false;
    for (int w = columns.w1; w <= columns.w2; ++w) {
      const uint64_t bits = columns.Bits(strip, w, r);
      if (bits == 0) continue;
      rowDrawn = true;
#if defined(__x86_64__) && defined(__GNUC__)
      if (avx2) {
        BlendWordAvx2(row + 64 * w, bits, c);
        continue;
      }
#endif
      BlendWordPlain(row + 64 * w, bits, c);
    }
    if (rowDrawn) s.rowVersion[y + r] = stamp;
    drawn = drawn || rowDrawn;
  }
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
    int i = from;
    for (; i + 8 <= to + 1; i += 8) {
      // Eight at a time: the lanes holding kKeepPixel keep the row's pixel.
      const uint64_t v = Load8(colours + i);
      Store8(row + x + i, (Load8(row + x + i) & KeptLanes(v)) | (v & ~KeptLanes(v) & kLowNibbles));
    }
    for (; i <= to; ++i) {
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
  // The offsets reach no further than the first step's: y is at its largest
  // where x is 0, and x never passes y.
  const long long reach = std::llrint(std::sqrt(r2));
  const ClipRectangle& d = g_clip;
  if (cx - reach >= d.x1 && cx + reach <= d.x2 && cy - reach >= d.y1 && cy + reach <= d.y2) {
    CircleInsideClip(cx, cy, static_cast<int>(reach), r2, c);
    Changed();
    return;
  }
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
#if defined(__x86_64__) && defined(__GNUC__)
  if (HaveAvx2()) return ReadPlaneAvx2(src, plane, out);
#endif
#if defined(__SSE2__)
  // Sixteen pixels a step: bit `plane` of each byte moved to its top bit and
  // gathered into a mask (bit k: pixel k), each half then turned around so
  // that the first pixel lands in bit 7.
  const __m128i shift = _mm_cvtsi32_si128(7 - plane);
  for (int i = 0; i < kPlaneBytes; i += 2, src += 16) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_sll_epi16(pixels, shift)));
    out[i] = kReversed[mask & 0xFF];
    out[i + 1] = kReversed[mask >> 8];
  }
#else
  for (int i = 0; i < kPlaneBytes; ++i, src += 8) {
    // Gather bit `plane` of eight pixels; the first pixel lands in bit 7.
    const uint64_t bits = (Load8(src) >> plane) & 0x0101010101010101ULL;
    out[i] = static_cast<uint8_t>((bits * 0x8040201008040201ULL) >> 56);
  }
#endif
}

void ReadDisplayPlanes(uint8_t* const out[4]) {
  if (spans::GatherPlanes(&g_current->pixel[0][0], kScreenWidth * kScreenHeight, out)) return;
#if defined(__x86_64__) && defined(__GNUC__)
  if (HaveAvx2()) return ReadPlanesAvx2(&g_current->pixel[0][0], out);
#endif
  for (int plane = 0; plane < 4; ++plane) ReadDisplayPlane(plane, out[plane]);
}

void WriteDisplayPlane(int plane, const uint8_t* in) {
  WriteDisplayPlanePart(plane, in, kPlaneBytes);
}

void WriteDisplayPlanePart(int plane, const uint8_t* in, int count) {
  if (plane < 0 || plane > 3) return;
  count = std::clamp(count, 0, kPlaneBytes);
  const uint64_t keep = ~(0x0101010101010101ULL << plane);
  uint8_t* dst = &g_current->pixel[0][0];
  for (int i = 0; i < count; ++i, dst += 8) {
    Store8(dst, (Load8(dst) & keep) | (kSpread[in[i]] << plane));
  }
  if (count == kPlaneBytes) {
    AllRowsChanged();
  } else if (count > 0) {
    MarkRowsChanged(0, (count * 8 - 1) / kScreenWidth);
  }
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
