#include "toolkit/font.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
void DrawGlyphRows(const Font& font, int x, int y, int g, int colour, bool italic) {
  uint32_t rows[kGlyphRows];
  for (int r = 0; r < kGlyphRows; ++r) {
    rows[r] = static_cast<uint32_t>(font.rowMasks[g][r]) << (italic ? ItalicShift(r) : 0);
  }
  machine::SetPixelRows(x + 1, y, rows, kGlyphRows, colour);
  if (const int c = font.lastColumn[g]; c != 0) {
    const int r = font.lastRow[g];
    machine::SetPixel(x + c + (italic ? ItalicShift(r) : 0), y + r, colour);
  }
}

// The row masks and the last pixel of glyph g from its columns.
void MakeGlyphRows(Font& font, int g) {
  const int16_t* glyph = font.FontGlyphs[g];
  uint16_t* rows = font.rowMasks[g];
  std::fill(rows, rows + kGlyphRows, 0);
  font.lastColumn[g] = 0;
  font.lastRow[g] = 0;
  for (int c = 1; c <= glyph[0]; ++c) {
    // Bit 12 is the top row; bits 13..15 are ignored.
    const unsigned bits = static_cast<uint16_t>(glyph[c]) & 0x1FFFu;
    if (bits == 0) continue;
    for (unsigned rest = bits; rest != 0; rest &= rest - 1) {
      rows[kGlyphRows - 1 - std::countr_zero(rest)] |= static_cast<uint16_t>(1u << (c - 1));
    }
    // Column by column the set bits go from the lowest up: the top pixel is last.
    font.lastColumn[g] = static_cast<int8_t>(c);
    font.lastRow[g] = static_cast<int8_t>(kGlyphRows - 1 - (std::bit_width(bits) - 1));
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

void ParseFont(std::string_view bytes, Font& font) {
  WordReader reader{bytes};
  for (int g = 0; g < kGlyphCount; ++g) {
    // Past the end every word reads as 0: the glyphs left are empty.
    if (reader.pos >= bytes.size()) {
      font.FontGlyphs[g][0] = 0;
      continue;
    }
    const int width = reader.Next();
    const int kept = width < 0 ? 0 : (width > kMaxGlyphWidth ? kMaxGlyphWidth : width);
    font.FontGlyphs[g][0] = static_cast<int16_t>(kept);
    for (int c = 1; c <= kept; ++c) font.FontGlyphs[g][c] = reader.Next();
    // Columns beyond what the table holds are read past, so the glyphs after
    // an oversized one still start where the file has them.
    if (width > kept) reader.pos += 2 * static_cast<size_t>(width - kept);
  }
  for (int g = 0; g < kGlyphCount; ++g) MakeGlyphRows(font, g);
}

bool IsWholeFont(std::string_view bytes) {
  size_t pos = 0;
  for (int g = 0; g < kGlyphCount; ++g) {
    if (pos + 2 > bytes.size()) return false;
    const int width = WordReader{bytes, pos}.Next();
    pos += 2 + 2 * static_cast<size_t>(std::max(width, 0));
  }
  return pos <= bytes.size();
}

void LoadDesktopFontFile(Font& font) {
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
  ParseFont(bytes, font);
}

const Font& DesktopFont() {
  return Toolkit().font;
}

void RefreshDesktopFont() {
  ToolkitState& t = Toolkit();
  const files::FileStamp stamp = files::StampOfFile(kFontFile);
  if (files::UnchangedSince(t.fontStamp, stamp)) return;
  // A file that ends the run, or is half read, vouches for nothing.
  t.fontStamp = {};
  LoadDesktopFontFile(t.font);
  t.fontStamp = stamp;
}

void DrawGlyph(const Font& font, int& x, int y, int code, int colour, int style) {
  const bool italic = (style & kStyleItalic) != 0;
  const bool bold = (style & kStyleBold) != 0;
  const int g = GlyphIndex(code);
  DrawGlyphRows(font, x, y, g, colour, italic);
  if (bold) DrawGlyphRows(font, x + 1, y, g, colour, italic);
  x += font.FontGlyphs[g][0] + 1 + (bold ? 1 : 0);
}

void DrawFontTextStyled(const Font& font, int& x, int y, std::string_view text, int colour,
                        int style) {
  for (char ch : text) DrawGlyph(font, x, y, static_cast<unsigned char>(ch), colour, style);
}

void DrawFontText(const Font& font, std::string_view text, int x, int y, int colour) {
  DrawFontTextStyled(font, x, y, text, colour, kStylePlain);
}

void DrawCenteredText(const Font& font, std::string_view text, double x1, double x2, double y,
                      double colour) {
  // The span is rounded to a 32-bit integer (ties to even) and halved with
  // truncation; 3.5 pixels a character is the centring estimate.
  const auto span = static_cast<int32_t>(ClampToInt32(std::nearbyint(x2 - x1)));
  const double left = x1 + span / 2 - 3.5 * static_cast<double>(text.size());
  DrawFontText(font, text, TextCoordinate(std::floor(left)), TextCoordinate(std::floor(y)),
               static_cast<int>(ClampToInt32(std::floor(colour))));
}

int FontTextWidth(const Font& font, std::string_view text, int style) {
  const bool bold = (style & kStyleBold) != 0;
  int width = 0;
  for (char ch : text) {
    width += font.FontGlyphs[GlyphIndex(static_cast<unsigned char>(ch))][0] + 1 + (bold ? 1 : 0);
  }
  if ((style & kStyleItalic) != 0) width += 3;
  return width;
}

size_t CharactersFitting(const Font& font, std::string_view text, int room) {
  size_t n = 0;
  int width = 0;
  for (; n < text.size(); ++n) {
    width += FontTextWidth(font, text.substr(n, 1), kStylePlain);
    if (width > room) break;
  }
  return n;
}

std::string TextCutToWidth(const Font& font, std::string_view text, int room) {
  if (FontTextWidth(font, text, kStylePlain) <= room) return std::string(text);
  std::string cut(text);
  while (!cut.empty() && FontTextWidth(font, cut + "...", kStylePlain) > room) cut.pop_back();
  return cut + "...";
}

}  // namespace toolkit
