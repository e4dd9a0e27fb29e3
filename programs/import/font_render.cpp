// FreeType renders each character in monochrome with the font's own hinting;
// a glyph keeps its inked columns and its bearings beyond the one blank
// column the format puts before every glyph (so that "1.5" does not read as
// "15"), and accents above the top row are moved down into it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <string>
#include <utility>

#include "programs/import/font.h"

namespace importer {

namespace {

struct Cell {
  std::vector<std::pair<int, int>> ink;  // (row, column), column 0 the pen position
  int advance = 0;
};

bool RenderCell(FT_Face face, FT_UInt index, int baseline, bool bold, Cell& cell) {
  cell = {};
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  if (bold) FT_GlyphSlot_Embolden(slot);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return false;
  cell.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // A bitmap font's glyph may come in grey levels, or with rows it has no
  // bytes for: one byte a pixel, whatever it was, and ink where a pixel is
  // at least half dark.
  FT_Bitmap bytes;
  FT_Bitmap_Init(&bytes);
  if (slot->bitmap.buffer != nullptr &&
      FT_Bitmap_Convert(slot->library, &slot->bitmap, &bytes, 1) == 0 && bytes.buffer != nullptr) {
    const int dark = std::max(1, (bytes.num_grays + 1) / 2);
    for (unsigned r = 0; r < bytes.rows; ++r) {
      const unsigned char* row = bytes.buffer + static_cast<long>(r) * bytes.pitch;
      for (unsigned c = 0; c < bytes.width; ++c) {
        if (row[c] >= dark) {
          cell.ink.emplace_back(baseline - slot->bitmap_top + static_cast<int>(r),
                                slot->bitmap_left + static_cast<int>(c));
        }
      }
    }
  }
  FT_Bitmap_Done(slot->library, &bytes);
  return true;
}

// Moves ink that would fall above the top row down into the cell (accents of
// capitals), squeezing out the blank rows between accent and letter first.
void FitRows(Cell& cell) {
  int top = kFontRows;
  for (const auto& p : cell.ink) top = std::min(top, p.first);
  if (top >= 0) return;
  // Rows from `top` to the last row, as offsets from `top`.
  const int span = kFontRows - top;
  std::vector<bool> used(static_cast<size_t>(span), false);
  for (const auto& p : cell.ink) {
    if (p.first < kFontRows) used[static_cast<size_t>(p.first - top)] = true;
  }
  // Row map: walking down from the top, blank rows are dropped until the ink fits.
  const int excess = -top;
  std::vector<int> shift(static_cast<size_t>(span), 0);
  int dropped = 0;
  for (int r = top; r < kFontRows; ++r) {
    shift[static_cast<size_t>(r - top)] = dropped;
    if (!used[static_cast<size_t>(r - top)] && dropped < excess && r > top) ++dropped;
  }
  for (auto& p : cell.ink) {
    if (p.first < kFontRows) p.first += excess - shift[static_cast<size_t>(p.first - top)];
  }
}

// The glyph of a cell; `cut` is set when its ink and bearings pass 16 columns.
FontGlyph ToGlyph(const Cell& cell, bool& cut) {
  cut = false;
  if (cell.ink.empty()) {
    return FontGlyph(static_cast<size_t>(std::clamp(cell.advance - 1, 0, kFontMaxColumns)), 0);
  }
  int left = 1 << 20, right = -(1 << 20);
  for (const auto& p : cell.ink) {
    left = std::min(left, p.second);
    right = std::max(right, p.second);
  }
  const int leftPad = std::max(0, left - 1);
  const int rightPad = std::max(0, cell.advance - right - 2);
  const int inked = leftPad + right - left + 1;
  cut = inked > kFontMaxColumns;
  const int width = std::min(inked + rightPad, kFontMaxColumns);
  FontGlyph glyph(static_cast<size_t>(width), 0);
  for (const auto& [row, col] : cell.ink) {
    const int c = col - left + leftPad;
    if (row < 0 || row >= kFontRows || c >= width) continue;
    glyph[static_cast<size_t>(c)] |= static_cast<uint16_t>(1u << (kFontRows - 1 - row));
  }
  return glyph;
}

// Rows above and below the baseline at the face's current size.
void Extent(FT_Face face, int& ascent, int& descent) {
  ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
}

// Sets the size: the one asked for, or the largest at which ascent plus
// descent fit the rows. Bitmap fonts have only their own sizes.
std::string ChooseSize(FT_Face face, int asked, int& size) {
  if (!FT_IS_SCALABLE(face)) {
    if (face->num_fixed_sizes <= 0) return "it has no sizes";
    std::string sizes;
    int best = -1, bestSize = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      const int pixels = face->available_sizes[i].height;
      sizes += (sizes.empty() ? "" : ", ") + std::to_string(pixels);
      if (FT_Select_Size(face, i) != 0) continue;
      int ascent = 0, descent = 0;
      Extent(face, ascent, descent);
      const bool wanted =
          asked != 0 ? pixels == asked : ascent + descent <= kFontRows && pixels > bestSize;
      if (wanted) best = i, bestSize = pixels;
    }
    // Nothing fits the rows: the smallest size.
    if (best < 0 && asked == 0) {
      for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if (best < 0 || face->available_sizes[i].height < bestSize)
          best = i, bestSize = face->available_sizes[i].height;
      }
    }
    if (best < 0) {
      return "it has no " + std::to_string(asked) + "-pixel size (its sizes are " + sizes + ")";
    }
    size = bestSize;
    return FT_Select_Size(face, best) == 0 ? "" : "its size cannot be chosen";
  }
  if (asked != 0) {
    size = asked;
    return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(asked)) == 0
               ? ""
               : "that size cannot be set";
  }
  for (size = 2 * kFontRows; size > 1; --size) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) continue;
    int ascent = 0, descent = 0;
    Extent(face, ascent, descent);
    if (ascent + descent <= kFontRows) break;
  }
  return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0 ? "" : "no size can be set";
}

std::string RenderFace(FT_Face face, const FontOptions& options, RenderedFont& out) {
  const std::string problem = ChooseSize(face, options.size, out.size);
  if (!problem.empty()) return problem;
  int ascent = 0, descent = 0;
  Extent(face, ascent, descent);
  // Top-aligned when it fits; else the descenders keep their rows and the
  // accents are fitted in above.
  out.baseline = options.baseline >= 0           ? options.baseline
                 : ascent + descent <= kFontRows ? ascent
                                                 : std::max(1, kFontRows - descent);

  Cell cell;
  bool cut = false;
  // The replacement: U+FFFD, else glyph 0 when it is inked, else an empty
  // glyph as wide as the space.
  FontGlyph replacement;
  const FT_UInt fffd = FT_Get_Char_Index(face, 0xFFFD);
  if ((fffd != 0 && RenderCell(face, fffd, out.baseline, options.bold, cell) &&
       !cell.ink.empty()) ||
      (RenderCell(face, 0, out.baseline, options.bold, cell) && !cell.ink.empty())) {
    FitRows(cell);
    replacement = ToGlyph(cell, cut);
  } else {
    const FT_UInt space = FT_Get_Char_Index(face, ' ');
    RenderCell(face, space, out.baseline, options.bold, cell);
    replacement =
        FontGlyph(static_cast<size_t>(std::clamp(cell.advance - 1, 0, kFontMaxColumns)), 0);
  }

  for (int code = kFontFirstCode; code <= kFontLastCode; ++code) {
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    if (index == 0 || !RenderCell(face, index, out.baseline, options.bold, cell)) {
      out.glyphs.push_back(replacement);
      continue;
    }
    FitRows(cell);
    out.glyphs.push_back(ToGlyph(cell, cut));
    if (cut) out.cut.push_back(code);
  }
  return "";
}

void PutWord(std::string& out, uint16_t word) {
  out.push_back(static_cast<char>(word & 0xFF));
  out.push_back(static_cast<char>(word >> 8));
}

}  // namespace

std::string RenderFont(std::string_view fontBytes, const FontOptions& options, RenderedFont& out) {
  out = {};
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return "the font renderer cannot start";
  FT_Face face = nullptr;
  std::string problem;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(fontBytes.data()),
                         static_cast<FT_Long>(fontBytes.size()), 0, &face) != 0) {
    problem = "it is not a font FreeType reads (TrueType, OpenType, BDF or PCF)";
  } else {
    problem = RenderFace(face, options, out);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  if (!problem.empty()) out = {};
  return problem;
}

std::string FontFileBytes(const std::vector<FontGlyph>& glyphs) {
  std::string bytes;
  for (const FontGlyph& glyph : glyphs) {
    PutWord(bytes, static_cast<uint16_t>(glyph.size()));
    for (uint16_t column : glyph) PutWord(bytes, column);
  }
  return bytes;
}

}  // namespace importer
