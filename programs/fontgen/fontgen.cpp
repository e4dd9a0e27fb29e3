// Renders an outline font with FreeType, in monochrome, into the desktop's
// bitmap font file: 224 glyph records for codes 32..255 (ISO-8859-1), each a
// little-endian width word and one word per pixel column, bit 12 the top row.
//
//   fontgen FONT.ttf OUT.fon [--size PX] [--baseline ROW] [--preview OUT.pgm]
//
// Glyphs keep their inked columns and only the bearing beyond one column: the
// file format itself puts one blank column before every glyph. Codes 127..159 have no printable
// character and get a small hollow box. A few glyphs whose monochrome rendering reads badly at this
// size are drawn by hand below.
#include "programs/fontgen/fontgen.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "norvane_version.h"

namespace {

constexpr int kRows = 13;
constexpr int kMaxWidth = 16;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 255;

struct Options {
  std::string font;
  std::string out;
  std::string preview;
  int size = 12;
  int baseline = 10;  // cell row just below the baseline
};

using Glyph = std::vector<uint16_t>;  // one word per column

struct Cell {
  // ink[row][col] in pen-relative columns; col 0 is the pen position.
  std::vector<std::pair<int, int>> ink;
  int advance = 0;
};

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "fontgen: %s\n", why.c_str());
  std::exit(1);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail("missing value after " + arg);
      return argv[++i];
    };
    if (arg == "--version") {
      std::printf("fontgen %.*s\n", static_cast<int>(norvane::kVersion.size()),
                  norvane::kVersion.data());
      std::exit(0);
    }
    if (arg == "--size") {
      o.size = std::stoi(value());
    } else if (arg == "--baseline") {
      o.baseline = std::stoi(value());
    } else if (arg == "--preview") {
      o.preview = value();
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) {
    Fail("usage: fontgen FONT.ttf OUT.fon [--size PX] [--baseline ROW] [--preview OUT.pgm]");
  }
  o.font = positional[0];
  o.out = positional[1];
  return o;
}

Cell RenderCell(FT_Face face, int code, int baseline) {
  Cell cell;
  if (FT_Load_Char(face, static_cast<FT_ULong>(code),
                   FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
    return cell;
  }
  const FT_GlyphSlot slot = face->glyph;
  cell.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const FT_Bitmap& bm = slot->bitmap;
  for (unsigned r = 0; r < bm.rows; ++r) {
    const unsigned char* row = bm.buffer + static_cast<long>(r) * bm.pitch;
    for (unsigned c = 0; c < bm.width; ++c) {
      if ((row[c / 8] >> (7 - c % 8)) & 1) {
        cell.ink.emplace_back(baseline - slot->bitmap_top + static_cast<int>(r),
                              slot->bitmap_left + static_cast<int>(c));
      }
    }
  }
  return cell;
}

// Moves ink that would fall above the top row down into the cell (accents of
// capitals), squeezing out the blank rows between accent and letter first.
void FitRows(Cell& cell) {
  int top = kRows;
  for (const auto& p : cell.ink) top = std::min(top, p.first);
  if (top >= 0) return;
  std::vector<bool> used(64, false);
  for (const auto& p : cell.ink) used[static_cast<size_t>(p.first + 32)] = true;
  // Row map: walking down from the top, blank rows are dropped until the ink fits.
  int excess = -top;
  std::vector<int> shift(64, 0);
  int dropped = 0;
  for (int r = top; r < kRows; ++r) {
    shift[static_cast<size_t>(r + 32)] = dropped;
    if (!used[static_cast<size_t>(r + 32)] && dropped < excess && r > top) ++dropped;
  }
  for (auto& p : cell.ink) {
    p.first += excess - shift[static_cast<size_t>(p.first + 32)];
  }
}

Glyph ToGlyph(const Cell& cell) {
  if (cell.ink.empty()) {
    return Glyph(static_cast<size_t>(std::clamp(cell.advance - 1, 0, kMaxWidth)), 0);
  }
  int left = 1 << 20, right = -(1 << 20);
  for (const auto& p : cell.ink) {
    left = std::min(left, p.second);
    right = std::max(right, p.second);
  }
  // The format's blank column stands for one column of bearing; wider bearings
  // (punctuation) keep the rest so that "1.5" does not read as "15".
  const int leftPad = std::max(0, left - 1);
  const int rightPad = std::max(0, cell.advance - right - 2);
  const int width = std::min(leftPad + right - left + 1 + rightPad, kMaxWidth);
  Glyph glyph(static_cast<size_t>(width), 0);
  for (const auto& [row, col] : cell.ink) {
    const int c = col - left + leftPad;
    if (row < 0 || row >= kRows || c >= width) continue;
    glyph[static_cast<size_t>(c)] |= static_cast<uint16_t>(1u << (kRows - 1 - row));
  }
  return glyph;
}

Glyph BoxGlyph(int baseline) {
  // A hollow box from x-height to the baseline.
  Glyph glyph(5, 0);
  const int top = baseline - 7;
  const int bottom = baseline - 1;
  for (int c = 0; c < 5; ++c) {
    for (int r = top; r <= bottom; ++r) {
      if (c == 0 || c == 4 || r == top || r == bottom) {
        glyph[static_cast<size_t>(c)] |= static_cast<uint16_t>(1u << (kRows - 1 - r));
      }
    }
  }
  return glyph;
}

// Hand-drawn glyphs: 13 rows each, '#' a pixel; the width is the row length.
struct HandGlyph {
  int code;
  const char* rows[kRows];
};

constexpr HandGlyph kHandGlyphs[] = {
    {'<',
     {"    ", "    ", "    ", "   #", "  # ", " #  ", "#   ", " #  ", "  # ", "   #", "    ",
      "    ", "    "}},
    {'>',
     {"    ", "    ", "    ", "#   ", " #  ", "  # ", "   #", "  # ", " #  ", "#   ", "    ",
      "    ", "    "}},
};

const HandGlyph* FindHandGlyph(int code) {
  for (const HandGlyph& hand : kHandGlyphs) {
    if (hand.code == code) return &hand;
  }
  return nullptr;
}

Glyph FromRows(const HandGlyph& hand) {
  Glyph glyph(std::string(hand.rows[0]).size(), 0);
  for (int r = 0; r < kRows; ++r) {
    for (size_t c = 0; c < glyph.size(); ++c) {
      if (hand.rows[r][c] == '#') glyph[c] |= static_cast<uint16_t>(1u << (kRows - 1 - r));
    }
  }
  return glyph;
}

void PutWord(std::string& out, uint16_t word) {
  out.push_back(static_cast<char>(word & 0xFF));
  out.push_back(static_cast<char>(word >> 8));
}

// A grey-map picture of every glyph, 16 to a row, as the toolkit spaces them.
void WritePreview(const std::string& file, const std::vector<Glyph>& glyphs) {
  constexpr int kCellW = 20, kCellH = 17, kPerRow = 16;
  const int rowsOfCells = (static_cast<int>(glyphs.size()) + kPerRow - 1) / kPerRow;
  const int w = kCellW * kPerRow, h = kCellH * rowsOfCells;
  std::vector<unsigned char> px(static_cast<size_t>(w * h), 255);
  for (size_t g = 0; g < glyphs.size(); ++g) {
    const int ox = static_cast<int>(g % kPerRow) * kCellW + 2;
    const int oy = static_cast<int>(g / kPerRow) * kCellH + 2;
    for (int c = 0; c < static_cast<int>(glyphs[g].size()); ++c) {
      for (int r = 0; r < kRows; ++r) {
        if ((glyphs[g][static_cast<size_t>(c)] >> (kRows - 1 - r)) & 1) {
          px[static_cast<size_t>((oy + r) * w + ox + 1 + c)] = 0;
        }
      }
    }
    px[static_cast<size_t>((oy + kRows) * w + ox)] = 160;  // origin mark
  }
  std::ofstream out(file, std::ios::binary);
  out << "P5\n" << w << " " << h << "\n255\n";
  out.write(reinterpret_cast<const char*>(px.data()), static_cast<std::streamsize>(px.size()));
}

}  // namespace

namespace fontgen {

int FontgenProgram(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0) Fail("cannot start FreeType");
  if (FT_New_Face(library, o.font.c_str(), 0, &face) != 0) Fail("cannot open " + o.font);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(o.size)) != 0) Fail("bad size");

  std::vector<Glyph> glyphs;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (code >= 127 && code <= 159) {
      glyphs.push_back(BoxGlyph(o.baseline));
      continue;
    }
    if (const HandGlyph* hand = FindHandGlyph(code)) {
      glyphs.push_back(FromRows(*hand));
      continue;
    }
    Cell cell = RenderCell(face, code, o.baseline);
    FitRows(cell);
    glyphs.push_back(ToGlyph(cell));
  }

  std::string bytes;
  for (const Glyph& glyph : glyphs) {
    PutWord(bytes, static_cast<uint16_t>(glyph.size()));
    for (uint16_t column : glyph) PutWord(bytes, column);
  }
  std::ofstream out(o.out, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + o.out);
  if (!o.preview.empty()) WritePreview(o.preview, glyphs);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}

}  // namespace fontgen
