// The font import on arbitrary bytes (FreeType reads them as whatever font
// they look like): a font is refused with a reason, or every one of its 224
// glyphs fits the format (at most 16 columns of 13 rows) and the desktop's
// reader takes the file back glyph for glyph. The first byte chooses the
// size (0: the default) and emboldening.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "programs/import/font.h"
#include "toolkit/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static auto parsed = std::make_unique<toolkit::Font>();
  importer::FontOptions options;
  options.size = data[0] & 0x1F;
  options.bold = (data[0] & 0x20) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  importer::RenderedFont font;
  const std::string problem = importer::RenderFont(bytes, options, font);
  if (!problem.empty()) {
    if (!font.glyphs.empty()) std::abort();
    return 0;
  }
  if (font.glyphs.size() != static_cast<size_t>(importer::kFontGlyphs)) std::abort();
  for (const importer::FontGlyph& glyph : font.glyphs) {
    if (glyph.size() > static_cast<size_t>(importer::kFontMaxColumns)) std::abort();
    for (const uint16_t column : glyph) {
      if (column >> importer::kFontRows) std::abort();
    }
  }
  toolkit::ParseFont(importer::FontFileBytes(font.glyphs), *parsed);
  for (size_t g = 0; g < font.glyphs.size(); ++g) {
    if (parsed->FontGlyphs[g][0] != static_cast<int16_t>(font.glyphs[g].size())) std::abort();
  }
  return 0;
}
