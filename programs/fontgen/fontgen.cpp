// Makes the desktop's own font file: the font rendered as norvane-import
// renders one (programs/import/font.h), at a size and baseline of its own,
// with a few finishing touches. Codes 127..159 have no printable character and
// get a small hollow box; a few glyphs whose monochrome rendering reads badly
// at this size are drawn by hand below.
//
//   fontgen FONT.ttf OUT.fon [--size PX] [--baseline ROW] [--preview OUT.pgm]
#include "programs/fontgen/fontgen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "norvane_version.h"
#include "programs/import/font.h"

namespace {

constexpr int kRows = importer::kFontRows;

struct Options {
  std::string font;
  std::string out;
  std::string preview;
  int size = 12;
  int baseline = 10;  // cell row just below the baseline
};

using Glyph = importer::FontGlyph;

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
  const auto bytes = files::ReadWholeFile(o.font);
  if (!bytes) Fail("cannot open " + o.font);
  importer::FontOptions options;
  options.size = o.size;
  options.baseline = o.baseline;
  importer::RenderedFont font;
  const std::string problem = importer::RenderFont(*bytes, options, font);
  if (!problem.empty()) Fail(o.font + ": " + problem);

  std::vector<Glyph>& glyphs = font.glyphs;
  for (int code = importer::kFontFirstCode; code <= importer::kFontLastCode; ++code) {
    Glyph& glyph = glyphs[static_cast<size_t>(code - importer::kFontFirstCode)];
    if (code >= 127 && code <= 159) {
      glyph = BoxGlyph(o.baseline);
    } else if (const HandGlyph* hand = FindHandGlyph(code)) {
      glyph = FromRows(*hand);
    }
  }

  const std::string out = importer::FontFileBytes(glyphs);
  const std::string written = files::WriteFileSafely(o.out, out);
  if (!written.empty()) Fail(o.out + ": " + written);
  if (!o.preview.empty()) WritePreview(o.preview, glyphs);
  return 0;
}

}  // namespace fontgen
