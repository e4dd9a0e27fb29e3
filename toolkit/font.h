// The desktop's proportional bitmap font from "fonts\verdana.fon", held
// between paints: 224 glyphs for codes 32..255, 13 pixels tall.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

constexpr int kStylePlain = 0;
constexpr int kStyleItalic = 1;
constexpr int kStyleBold = 2;

// Loads the font file into FontGlyphs; a missing or empty file prints
// "Can't load " and ends the run.
void LoadFont();
// LoadFont, unless the file is unchanged since it was last loaded.
void LoadFontIfChanged();
// Fills FontGlyphs from the bytes of a font file. Widths above 16 keep their
// first 16 columns, negative widths read as 0, and words missing at the end of
// a short file read as 0.
void LoadFontBytes(std::string_view bytes);
void DrawGlyph(int& x, int y, int code, int colour, int style);
void DrawFontTextStyled(int& x, int y, std::string_view text, int colour, int style);
void DrawFontText(std::string_view text, int x, int y, int colour);
// DrawFontText in another font: the bytes of a font file, loaded into
// FontGlyphs in place of the desktop's font (the next DrawFontText reads the
// desktop's font again).
void DrawFontTextIn(std::string_view fontBytes, std::string_view text, int x, int y, int colour);
// How many times the glyph table has been filled. A caller that drew in some
// bytes with DrawFontTextIn and finds the count unchanged since knows that the
// table still holds them, and may draw in them with DrawHeldFontText without
// DrawFontTextIn's look at every byte.
uint32_t FontLoads();
void DrawHeldFontText(std::string_view text, int x, int y, int colour);
void DrawCenteredText(std::string_view text, double x1, double x2, double y, double colour);
int FontTextWidth(std::string_view text, int style);
// The plain width of a text in another font (the bytes of a font file), which
// is left in FontGlyphs as DrawFontTextIn leaves it; and in the desktop's font.
int FontTextWidthIn(std::string_view fontBytes, std::string_view text);
int DesktopTextWidth(std::string_view text);
// The text as it fits in room pixels (plain style): whole, or cut short with
// "..." where it would run past.
std::string TextCutToWidth(std::string_view text, int room);

}  // namespace toolkit
