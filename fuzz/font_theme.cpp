// The font and theme loaders on arbitrary bytes. The font must stay inside its
// glyph table whatever widths the bytes claim, and every glyph must then draw
// within bounds; the theme either yields palette colours or ends the run with
// a report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/display.h"
#include "platform/machine.h"
#include "platform/run.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ResetMachineHeadless();
  toolkit::ResetToolkit();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  toolkit::LoadFontBytes(bytes);
  for (const auto& glyph : toolkit::Toolkit().FontGlyphs) {
    if (glyph[0] < 0 || glyph[0] > toolkit::kGlyphWords - 1) std::abort();
  }
  for (int style = 0; style <= 3; ++style) {
    int x = -4;
    for (int code = 0; code <= 255; ++code) toolkit::DrawGlyph(x, 470, code, 15, style);
  }

  try {
    const toolkit::ThemeSettings theme = toolkit::ParseTheme(bytes);
    for (int colour : {theme.TitleColor, theme.ShadowColor, theme.WindowColor}) {
      if (colour < 0 || colour > 15) std::abort();
    }
  } catch (const platform::RunEnded& ended) {
    if (ended.status != 1 || ended.message.empty()) std::abort();
  }
  return 0;
}
