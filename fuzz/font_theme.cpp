// The font and theme parsers on arbitrary bytes. The font must stay inside its
// glyph table whatever widths the bytes claim, and every glyph must then draw
// within bounds (across the bottom edge, where only its top rows show, the
// ones italics shift furthest: that keeps each input's work small); the theme
// either yields palette colours or ends the run with a report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/surface.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "machine/run.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Once: a parse overwrites every glyph's width, and drawing only needs a surface.
  static const bool machine = (machine::ResetMachineHeadless(), toolkit::ResetToolkit(), true);
  (void)machine;
  static toolkit::Font font;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Whether the designer takes the file as a font: a whole one is read
  // without a word past its end.
  const bool whole = toolkit::IsWholeFont(bytes);
  toolkit::ParseFont(bytes, font);
  if (whole && bytes.size() < 2 * static_cast<size_t>(toolkit::kGlyphCount)) std::abort();
  for (const auto& glyph : font.FontGlyphs) {
    if (glyph[0] < 0 || glyph[0] > toolkit::kGlyphWords - 1) std::abort();
  }
  // Each glyph in one of the four styles, by its code: the bytes decide which
  // glyph is wide, so every width meets every style. The glyphs after the
  // last one with columns are empty and draw nothing wherever they stand:
  // past the first of them in each style, the rest only repeat it.
  int last = toolkit::kGlyphCount - 1;
  while (last >= 0 && font.FontGlyphs[last][0] == 0) --last;
  const int lastCode = std::min(255, 32 + last + 4);
  int x = -4;
  for (int code = 31; code <= lastCode; ++code)
    toolkit::DrawGlyph(font, x, 476, code, 15, code & 3);

  try {
    const toolkit::ThemeSettings theme = toolkit::ParseTheme(bytes);
    for (int colour : {theme.TitleColor, theme.ShadowColor, theme.WindowColor}) {
      if (colour < 0 || colour > 15) std::abort();
    }
  } catch (const machine::RunEnded& ended) {
    if (ended.status != 1 || ended.message.empty()) std::abort();
  }
  return 0;
}
