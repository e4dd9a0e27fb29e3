// Fonts brought in: a TrueType, OpenType, BDF or PCF font rendered by
// FreeType, without anti-aliasing, into the desktop's bitmap font format
// (224 glyphs for codes 32..255, at most 13 rows and 16 columns each).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace importer {

inline constexpr int kFontRows = 13;
inline constexpr int kFontMaxColumns = 16;
inline constexpr int kFontFirstCode = 32;
inline constexpr int kFontLastCode = 255;
inline constexpr int kFontGlyphs = kFontLastCode - kFontFirstCode + 1;

// One word per pixel column, bit 12 the top row.
using FontGlyph = std::vector<uint16_t>;

struct FontOptions {
  int size = 0;       // pixels; 0: the largest at which ascent plus descent fit 13 rows
  int baseline = -1;  // the row just below the baseline; -1: from the font's ascent and descent
  bool bold = false;  // FreeType's emboldening
};

struct RenderedFont {
  std::vector<FontGlyph> glyphs;  // codes 32..255 in order
  std::vector<int> cut;           // codes whose glyphs were wider than 16 columns
  int size = 0;                   // the pixel size rendered
  int baseline = 0;
};

// Renders codes 32..255 (Latin-1). A code the font lacks gets the font's
// replacement glyph (U+FFFD, else its glyph 0 when that has ink), or an empty
// glyph as wide as the space. Returns an empty string, or why the font was
// refused ("it is not a font FreeType reads", "it has no 20-pixel size ...").
std::string RenderFont(std::string_view fontBytes, const FontOptions& options, RenderedFont& out);

// The bytes of a font file: a width word and the column words per glyph.
std::string FontFileBytes(const std::vector<FontGlyph>& glyphs);

}  // namespace importer
