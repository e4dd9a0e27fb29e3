// The 640x480 16-colour display surface and its drawing operations. The surface
// is kept as one byte per pixel; the four display planes exist only as the
// byte layout of ReadDisplayPlane / WriteDisplayPlane.
#pragma once

#include <cstdint>
#include <string_view>

namespace machine {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kPlaneBytes = kScreenWidth * kScreenHeight / 8;  // 38400
constexpr int kColourRegisters = 256;

// Coordinates further than this from the origin are held at it, so that no
// drawing arithmetic can overflow whatever a caller passes.
constexpr int kCoordinateLimit = 1 << 24;
inline int ClampCoordinate(long long v) {
  return static_cast<int>(v < -kCoordinateLimit ? -kCoordinateLimit
                                                : (v > kCoordinateLimit ? kCoordinateLimit : v));
}

// Kinds of the line-or-box operation.
enum class LineKind { Line = 0, Box = 1, FilledBox = 2 };

struct DisplayState {
  uint8_t pixel[kScreenHeight][kScreenWidth];  // colour 0..15 of each pixel
  uint8_t palette[kColourRegisters][3];        // 6-bit red, green, blue of each register
  int lastX = 0, lastY = 0;                    // where the turtle path starts
  uint32_t version = 0;  // grows on every change of pixels or registers, so a backend knows
                         // when the picture must be presented again
  // The version at which each row last changed, so that only the rows changed
  // since a present are shown again. A change of the registers stamps no row
  // (it changes only `version`): a backend compares the registers with those it
  // last showed and then shows every row.
  uint32_t rowVersion[kScreenHeight];
};

DisplayState& Display();
// The display memory the machine draws in: `memory` (a block shared with
// another program of the machine), or nullptr for the run's own.
void UseDisplayMemory(DisplayState* memory);

// Rows y1..y2 (clipped) changed: a new version, stamped on each of them.
void MarkRowsChanged(int y1, int y2);

// Fresh surface: all colour 0, the default 16-colour registers, registers 16..255 black.
void ResetDisplay();

// Set graphics mode: 640x480, 16 colours, cleared to colour 0, the default
// registers, the path's start in the middle of the surface.
void SetGraphicsMode();

// Lines, boxes, pixels and circles draw only inside the clip rectangle
// (corners included, held to the surface) until it is cleared; an empty one
// (x2 < x1 or y2 < y1) lets nothing through. Set graphics mode clears it.
void SetClipRectangle(int x1, int y1, int x2, int y2);
void ClearClipRectangle();
struct ClipBounds {
  int x1, y1, x2, y2;
};
ClipBounds CurrentClipRectangle();

// Drawing outside the surface is clipped. Colours keep their low four bits.
// Each drawing operation leaves the turtle path's start at the last point it
// drew: a line's or box's second point, the pixel, a circle's centre.
//
// Line (kind 0), outline of the box (1) or filled box (2); both corner points included.
void DrawLine(int x1, int y1, int x2, int y2, int colour, LineKind kind = LineKind::Line);
void SetPixel(int x, int y, int colour);
// For each row y + r (r = 0 .. count - 1), the pixels (x + i, y + r) for each
// set bit i of masks[r], clipped; the turtle path's start stays where it was.
void SetPixelRows(int x, int y, const uint32_t* masks, int count, int colour);
// Pixels x .. x + count - 1 of row y in the colours given, each as SetPixel
// sets it (the turtle path then starts at the last one on the surface), except
// where the colour is kKeepPixel: that pixel stays as it is.
constexpr uint8_t kKeepPixel = 0xFF;
void SetPixelSpan(int x, int y, const uint8_t* colours, int count);
int ReadPixel(int x, int y);  // 0 outside the surface
// Circle outline with the same radius across and down; the radius may be fractional.
void DrawCircle(int cx, int cy, double radius, int colour);
// Turtle path: U D L R E F G H n, M x,y, B, C n, P fill,border (see turtle.cpp).
void RunTurtle(std::string_view commands);

// 38400 bytes: rows top to bottom, 80 bytes a row, bit 7 the leftmost pixel;
// a bit is 1 when bit `plane` of the pixel's colour is 1.
void ReadDisplayPlane(int plane, uint8_t* out);
// The same for the four planes at once, plane p into out[p].
void ReadDisplayPlanes(uint8_t* const out[4]);
// The inverse; the other planes keep their bits. A plane outside 0..3 reads as
// all zeros and writes nothing.
void WriteDisplayPlane(int plane, const uint8_t* in);
// The first `count` bytes of a plane (clipped to 0..38400); the rest of the
// plane keeps its bits.
void WriteDisplayPlanePart(int plane, const uint8_t* in, int count);
// The first count[p] bytes of each plane p from in[p] (clipped to 0..38400;
// in[p] is not read when count[p] is 0), in one pass over the surface.
void WriteDisplayPlanes(const uint8_t* const in[4], const int count[4]);

// The 6-bit red, green and blue of the standard 16 colours, as the colour
// registers hold them when the machine starts.
inline constexpr uint8_t kStandardPalette[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// An index outside 0..255 changes nothing; values are held to 0..63.
void SetColourRegister(int index, int red, int green, int blue);
// Every colour register as the machine starts: the standard 16 colours,
// registers 16..255 black.
void SetStandardColourRegisters();

// What the display shows, kept aside and put back whole: every pixel, every
// colour register and the turtle path's start.
struct SurfaceCopy {
  uint8_t pixel[kScreenHeight][kScreenWidth];
  uint8_t palette[kColourRegisters][3];
  int lastX = 0, lastY = 0;
};
void CopySurface(SurfaceCopy& out);
void RestoreSurface(const SurfaceCopy& in);
// The 8-bit host shade of a 6-bit register value: (v*255+31)/63.
inline int HostShade(int v) {
  return (v * 255 + 31) / 63;
}

}  // namespace machine
