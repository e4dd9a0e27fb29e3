#include "toolkit/font.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_stamp.h"
#include "files/files.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "machine/run.h"
#include "toolkit/controls.h"

namespace toolkit {

namespace {

constexpr std::string_view kFontFile = "fonts\\verdana.fon";
// The most a font's 224 glyphs can take, at the widest width a word holds.
constexpr size_t kFontFileLimit = 16 * files::kMiB;
constexpr int kGlyphRows = 13;
constexpr int kMaxGlyphWidth = kGlyphWords - 1;

// Little-endian 16-bit words of a font file; words past the end read as 0.
struct WordReader {
  std::string_view bytes;
  size_t pos = 0;

  int16_t Next() {
    uint16_t word = 0;
    if (pos < bytes.size()) word = static_cast<unsigned char>(bytes[pos]);
    if (pos + 1 < bytes.size())
      word |= static_cast<uint16_t>(static_cast<unsigned char>(bytes[pos + 1]) << 8);
    pos += 2;
    return static_cast<int16_t>(word);
  }
};

// Italic slant: the upper rows move right.
int ItalicShift(int row) {
  if (row <= 2) return 3;
  if (row <= 5) return 2;
  if (row <= 8) return 1;
  return 0;
}

int GlyphIndex(int code) {
  const int g = code < 32 ? 0 : code - 32;
  if (g > kGlyphCount - 1) machine::CheckSubscript(g, kGlyphCount - 1, "FontGlyphs");
  return g;
}

// One copy of a glyph, a row at a time; the pixel set last is the one a
// column-by-column drawing would set last, so the turtle path starts there.
void DrawGlyphRows(int x, int y, int g, int colour, bool italic) {
  const ToolkitState& t = Toolkit();
  const uint32_t* rows = t.GlyphRowMasks[g];
  if (italic) {
    uint32_t slanted[kGlyphRows];
    for (int r = 0; r < kGlyphRows; ++r) slanted[r] = rows[r] << ItalicShift(r);
    machine::SetPixelRows(x + 1, y, slanted, kGlyphRows, colour);
  } else {
    machine::SetPixelRows(x + 1, y, rows, kGlyphRows, colour);
  }
  if (const int c = t.GlyphLastColumn[g]; c != 0) {
    const int r = t.GlyphLastRow[g];
    machine::SetPixel(x + c + (italic ? ItalicShift(r) : 0), y + r, colour);
  }
}

void DrawGlyphs(int& x, int y, std::string_view text, int colour, int style) {
  for (char ch : text) DrawGlyph(x, y, static_cast<unsigned char>(ch), colour, style);
}

// The row masks and the last pixel of glyph g from its columns.
void MakeGlyphRows(int g) {
  ToolkitState& t = Toolkit();
  const int16_t* glyph = t.FontGlyphs[g];
  uint32_t* rows = t.GlyphRowMasks[g];
  std::memset(rows, 0, sizeof t.GlyphRowMasks[g]);
  t.GlyphLastColumn[g] = 0;
  t.GlyphLastRow[g] = 0;
  for (int c = 1; c <= glyph[0]; ++c) {
    // Bit 12 is the top row; bits 13..15 are ignored.
    const unsigned bits = static_cast<uint16_t>(glyph[c]) & 0x1FFFu;
    if (bits == 0) continue;
    // Only the set bits: a font is read whole at every load.
    for (unsigned rest = bits; rest != 0; rest &= rest - 1) {
      rows[kGlyphRows - 1 - std::countr_zero(rest)] |= 1u << (c - 1);
    }
    // Column by column the set bits go from the lowest up: the top pixel is last.
    t.GlyphLastColumn[g] = static_cast<int8_t>(c);
    t.GlyphLastRow[g] = static_cast<int8_t>(kGlyphRows - 1 - (std::bit_width(bits) - 1));
  }
}

// Whole numbers far off the surface stay far off it instead of overflowing.
double ClampToInt32(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -2147483648.0, 2147483647.0);
}

// A text position held within the display's coordinate limit, so that the
// glyphs' own offsets and advances cannot overflow either.
int TextCoordinate(double v) {
  const auto limit = static_cast<double>(machine::kCoordinateLimit);
  return static_cast<int>(std::clamp(ClampToInt32(v), -limit, limit));
}

}  // namespace

void LoadFontBytes(std::string_view bytes) {
  WordReader reader{bytes};
  ToolkitState& t = Toolkit();
  t.fontBytesHeld.clear();
  ++t.fontLoads;
  for (int g = 0; g < kGlyphCount; ++g) {
    // Past the end every word reads as 0: the glyphs left are empty.
    if (reader.pos >= bytes.size()) {
      t.FontGlyphs[g][0] = 0;
      continue;
    }
    const int width = reader.Next();
    const int kept = width < 0 ? 0 : (width > kMaxGlyphWidth ? kMaxGlyphWidth : width);
    t.FontGlyphs[g][0] = static_cast<int16_t>(kept);
    for (int c = 1; c <= kept; ++c) t.FontGlyphs[g][c] = reader.Next();
    // Columns beyond what the table holds are read past, so the glyphs after
    // an oversized one still start where the file has them.
    if (width > kept) reader.pos += 2 * static_cast<size_t>(width - kept);
  }
  for (int g = 0; g < kGlyphCount; ++g) MakeGlyphRows(g);
  t.fontStamp = {};  // the table no longer holds the file as last stamped
}

void LoadFont() {
  const files::FileStamp stamp = files::StampOfFile(kFontFile);
  std::string bytes;
  std::string problem = files::ReadFile(kFontFile, kFontFileLimit, bytes);
  if (problem.empty() && bytes.empty()) problem = "the file is empty";
  if (!problem.empty()) {
    // The system's own words and the file on the screen; the reason on
    // standard error.
    const std::string message = "Can't load " + std::string(kFontFile);
    machine::PrintLine(message);
    std::fprintf(stderr, "%s: %s\n", message.c_str(), problem.c_str());
    throw machine::RunEnded{1, message};
  }
  LoadFontBytes(bytes);
  Toolkit().fontStamp = stamp;
}

void LoadFontIfChanged() {
  ToolkitState& t = Toolkit();
  if (!files::UnchangedSince(t.fontStamp, files::StampOfFile(kFontFile))) LoadFont();
}

void DrawGlyph(int& x, int y, int code, int colour, int style) {
  const bool italic = (style & kStyleItalic) != 0;
  const bool bold = (style & kStyleBold) != 0;
  const int g = GlyphIndex(code);
  DrawGlyphRows(x, y, g, colour, italic);
  if (bold) DrawGlyphRows(x + 1, y, g, colour, italic);
  x += Toolkit().FontGlyphs[g][0] + 1 + (bold ? 1 : 0);
}

void DrawFontTextStyled(int& x, int y, std::string_view text, int colour, int style) {
  // Every text looks at the file, except that one full redraw looks once for
  // all its texts, at its first text; the glyphs are read again only when the
  // file may have changed, so a changed, emptied or removed font shows (or
  // ends the run) at the very paint where a fresh read would show it.
  ToolkitState& t = Toolkit();
  if (!t.fontReadThisRedraw) {
    LoadFontIfChanged();
    if (t.redrawRunning) t.fontReadThisRedraw = true;
  }
  DrawGlyphs(x, y, text, colour, style);
}

void DrawFontText(std::string_view text, int x, int y, int colour) {
  DrawFontTextStyled(x, y, text, colour, kStylePlain);
}

namespace {

void HoldFontBytes(std::string_view fontBytes) {
  ToolkitState& t = Toolkit();
  if (t.fontBytesHeld != fontBytes) {
    LoadFontBytes(fontBytes);
    t.fontBytesHeld = fontBytes;
  }
  // The desktop's font is no longer in the table, so the next text reads it.
  t.fontReadThisRedraw = false;
}

}  // namespace

void DrawFontTextIn(std::string_view fontBytes, std::string_view text, int x, int y, int colour) {
  HoldFontBytes(fontBytes);
  DrawGlyphs(x, y, text, colour, kStylePlain);
}

int FontTextWidthIn(std::string_view fontBytes, std::string_view text) {
  HoldFontBytes(fontBytes);
  return FontTextWidth(text, kStylePlain);
}

int DesktopTextWidth(std::string_view text) {
  LoadFontIfChanged();
  return FontTextWidth(text, kStylePlain);
}

uint32_t FontLoads() {
  return Toolkit().fontLoads;
}

void DrawHeldFontText(std::string_view text, int x, int y, int colour) {
  Toolkit().fontReadThisRedraw = false;
  DrawGlyphs(x, y, text, colour, kStylePlain);
}

void DrawCenteredText(std::string_view text, double x1, double x2, double y, double colour) {
  // The span is rounded to a 32-bit integer (ties to even) and halved with
  // truncation; 3.5 pixels a character is the centring estimate.
  const auto span = static_cast<int32_t>(ClampToInt32(std::nearbyint(x2 - x1)));
  const double left = x1 + span / 2 - 3.5 * static_cast<double>(text.size());
  DrawFontText(text, TextCoordinate(std::floor(left)), TextCoordinate(std::floor(y)),
               static_cast<int>(ClampToInt32(std::floor(colour))));
}

int FontTextWidth(std::string_view text, int style) {
  const ToolkitState& t = Toolkit();
  const bool bold = (style & kStyleBold) != 0;
  int width = 0;
  for (char ch : text) {
    width += t.FontGlyphs[GlyphIndex(static_cast<unsigned char>(ch))][0] + 1 + (bold ? 1 : 0);
  }
  if ((style & kStyleItalic) != 0) width += 3;
  return width;
}

std::string TextCutToWidth(std::string_view text, int room) {
  if (FontTextWidth(text, kStylePlain) <= room) return std::string(text);
  std::string cut(text);
  while (!cut.empty() && FontTextWidth(cut + "...", kStylePlain) > room) cut.pop_back();
  return cut + "...";
}

}  // namespace toolkit
