// Proportional bitmap fonts, 13 pixels tall, 224 glyphs for codes 32..255: a
// font file is parsed once into a Font value, and every text is drawn in the
// font it is given. The toolkit holds the desktop's font from
// "fonts\verdana.fon"; a full redraw reads it again when its file changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

constexpr int kGlyphCount = 224;
constexpr int kGlyphWords = 17;
constexpr int kGlyphRows = 13;

constexpr int kStylePlain = 0;
constexpr int kStyleItalic = 1;
constexpr int kStyleBold = 2;

struct Font {
  // Glyph g (code g + 32): word 0 its width w, words 1..w its columns, bit 12
  // the top row.
  int16_t FontGlyphs[kGlyphCount][kGlyphWords];
  // Row r of glyph g as a mask of its columns (bit c - 1 for column c), and
  // the pixel a column-by-column drawing sets last (column 0: none).
  uint16_t rowMasks[kGlyphCount][kGlyphRows];
  int8_t lastColumn[kGlyphCount];
  int8_t lastRow[kGlyphCount];
};

// Fills `font` from the bytes of a font file. Widths above 16 keep their first
// 16 columns, negative widths read as 0, and words missing at the end of a
// short file read as 0; the words of a glyph past its width keep what they held.
void ParseFont(std::string_view bytes, Font& font);

// Whether the bytes hold a whole font file: each of the 224 glyphs' width
// word and as many column words (what ParseFont reads past the end is 0).
bool IsWholeFont(std::string_view bytes);

// Reads the desktop's font file into `font`; a missing or empty file prints
// "Can't load " and the file's name and ends the run.
void LoadDesktopFontFile(Font& font);

// The desktop's font the toolkit holds, as last read.
const Font& DesktopFont();
// Looks at the desktop's font file's stamp (one stat) and reads the file into
// the toolkit's font when it may have changed since it was last read. A full
// redraw does this once; a program does it before it measures or draws text
// ahead of its first redraw.
void RefreshDesktopFont();

void DrawGlyph(const Font& font, int& x, int y, int code, int colour, int style);
void DrawFontTextStyled(const Font& font, int& x, int y, std::string_view text, int colour,
                        int style);
void DrawFontText(const Font& font, std::string_view text, int x, int y, int colour);
void DrawCenteredText(const Font& font, std::string_view text, double x1, double x2, double y,
                      double colour);
int FontTextWidth(const Font& font, std::string_view text, int style);
// How many of the text's first characters fit in room pixels (plain style).
size_t CharactersFitting(const Font& font, std::string_view text, int room);
// The text as it fits in room pixels (plain style): whole, or cut short with
// "..." where it would run past.
std::string TextCutToWidth(const Font& font, std::string_view text, int room);

}  // namespace toolkit
