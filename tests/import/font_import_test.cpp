// Fonts brought in: what the glyphs hold, the size chosen, the replacement
// glyph, and the shipped fonts as the desktop draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "files/files.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "programs/import/font.h"
#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"

namespace {

using testing_support::ProgramPath;
using testing_support::RunCommand;

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

std::string Read(const std::string& file) {
  const auto bytes = files::ReadWholeFile(file);
  EXPECT_TRUE(bytes.has_value()) << file;
  return bytes.value_or("");
}

importer::RenderedFont Render(const std::string& bytes, importer::FontOptions options = {}) {
  importer::RenderedFont font;
  EXPECT_EQ("", importer::RenderFont(bytes, options, font));
  return font;
}

// Rows a glyph's ink covers, from the top row 0.
int InkTop(const importer::FontGlyph& glyph) {
  int top = importer::kFontRows;
  for (const uint16_t column : glyph)
    for (int r = 0; r < importer::kFontRows; ++r)
      if (column >> (importer::kFontRows - 1 - r) & 1) top = std::min(top, r);
  return top;
}

TEST(FontImport, GlyphsHoldAtMost13RowsAnd16ColumnsAtAnySize) {
  for (const int size : {0, 8, 12, 20, 40}) {
    SCOPED_TRACE(size);
    importer::FontOptions options;
    options.size = size;
    const importer::RenderedFont font = Render(Read(kDejaVu + "DejaVuSerif.ttf"), options);
    ASSERT_EQ(static_cast<size_t>(importer::kFontGlyphs), font.glyphs.size());
    for (const importer::FontGlyph& glyph : font.glyphs) {
      EXPECT_LE(glyph.size(), 16u);
      for (const uint16_t column : glyph) EXPECT_EQ(0, column >> 13);
    }
    // What does not fit is cut and named; at the small sizes nothing is.
    EXPECT_EQ(size >= 20, !font.cut.empty());
    // The desktop's reader takes the file whole: every glyph as written.
    auto parsed = std::make_unique<toolkit::Font>();
    toolkit::ParseFont(importer::FontFileBytes(font.glyphs), *parsed);
    for (size_t g = 0; g < font.glyphs.size(); ++g) {
      EXPECT_EQ(static_cast<int>(font.glyphs[g].size()), parsed->FontGlyphs[g][0]);
    }
  }
}

TEST(FontImport, TheDefaultSizeIsTheLargestWhoseAscentAndDescentFit13Rows) {
  // DejaVu Sans: 10 pixels (10 rows above the baseline, 3 below); at 11 its
  // accented capitals and descenders would take 14.
  const importer::RenderedFont font = Render(Read(kDejaVu + "DejaVuSans.ttf"));
  EXPECT_EQ(10, font.size);
  EXPECT_EQ(10, font.baseline);
  EXPECT_TRUE(font.cut.empty());
  // The accent of "É" has room above the capital.
  EXPECT_LT(InkTop(font.glyphs[0xC9 - 32]), InkTop(font.glyphs['E' - 32]));
}

// A bitmap font of one size, 8 pixels: a space, "A", and (when `replacement`)
// a glyph for U+FFFD, a full box. With `defaultChar` its DEFAULT_CHAR names "A".
std::string Bdf(bool replacement, bool defaultChar = true) {
  std::string bdf =
      "STARTFONT 2.1\nFONT -test-tiny-medium-r-normal--8-80-75-75-c-60-iso10646-1\n"
      "SIZE 8 75 75\nFONTBOUNDINGBOX 5 8 0 -1\n";
  bdf += defaultChar ? "STARTPROPERTIES 3\n" : "STARTPROPERTIES 2\n";
  bdf += "FONT_ASCENT 7\nFONT_DESCENT 1\n";
  if (defaultChar) bdf += "DEFAULT_CHAR 65\n";
  bdf += "ENDPROPERTIES\n";
  bdf += replacement ? "CHARS 3\n" : "CHARS 2\n";
  bdf +=
      "STARTCHAR space\nENCODING 32\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 1 1 0 0\nBITMAP\n00\nENDCHAR\n";
  bdf +=
      "STARTCHAR A\nENCODING 65\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 5 7 0 0\nBITMAP\n"
      "20\n50\n88\nF8\n88\n88\n88\nENDCHAR\n";
  if (replacement) {
    bdf +=
        "STARTCHAR box\nENCODING 65533\nSWIDTH 600 0\nDWIDTH 6 0\nBBX 5 7 0 0\nBITMAP\n"
        "F8\nF8\nF8\nF8\nF8\nF8\nF8\nENDCHAR\n";
  }
  return bdf + "ENDFONT\n";
}

TEST(FontImport, AMissingCharacterGetsTheFontsReplacementGlyph) {
  const importer::FontGlyph box(5, 0x1FC0);  // rows 0..6 set
  struct Case {
    const char* name;
    std::string font;
    importer::FontGlyph missing;
  };
  const importer::RenderedFont plain = Render(Bdf(false));
  const Case cases[] = {
      {"U+FFFD", Bdf(true), box},
      // FreeType gives a bitmap font's default character as its glyph 0.
      {"the default character", Bdf(false), plain.glyphs['A' - 32]},
      {"neither: empty, as wide as the space", Bdf(false, false), importer::FontGlyph(5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const importer::RenderedFont font = Render(c.font);
    EXPECT_EQ(8, font.size);
    EXPECT_EQ(c.missing, font.glyphs['B' - 32]);
    EXPECT_EQ(c.missing, font.glyphs[0xE9 - 32]);
    EXPECT_EQ(importer::FontGlyph(5, 0), font.glyphs[0]);  // the space: empty, 6 - 1 wide
  }
  // An outline font: the control codes 128..159 are no characters of it,
  // and all get its U+FFFD, which is inked.
  const importer::RenderedFont mono = Render(Read(kDejaVu + "DejaVuSansMono.ttf"));
  EXPECT_EQ(mono.glyphs[130 - 32], mono.glyphs[150 - 32]);
  EXPECT_LT(InkTop(mono.glyphs[130 - 32]), importer::kFontRows);
}

TEST(FontImport, ABitmapGlyphWithoutItsRowsIsEmpty) {
  // The space's BITMAP section holds none of the row its BBX promises.
  std::string bdf = Bdf(false);
  const std::string row = "BITMAP\n00\nENDCHAR";
  bdf.replace(bdf.find(row), row.size(), "BITMAP\nENDCHAR");
  importer::RenderedFont font;
  if (importer::RenderFont(bdf, {}, font).empty()) {
    EXPECT_EQ(importer::FontGlyph(5, 0), font.glyphs[0]);
  }
}

TEST(FontImport, TheProgramWritesTheFontAndWarnsOnceAboutCutGlyphs) {
  testing_support::Workspace workspace;
  workspace.Write("tiny.bdf", Bdf(true));
  std::string output;
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {kDejaVu + "DejaVuSans.ttf big.fon --size 30 --bold", 0,
       "norvane-import: warning: " + kDejaVu + "DejaVuSans.ttf: "},
      {"tiny.bdf tiny.fon", 0, ""},
      {"tiny.bdf tiny.fon --size 12", 1, "tiny.bdf: it has no 12-pixel size (its sizes are 8)"},
      {"tiny.bdf tiny.txt", 1, "tiny.txt: a font is written as a .fon file"},
      {"tiny.bdf tiny.fon --size none", 2, "bad value for --size: none"},
      {"tiny.bdf tiny.fon --fit 10x10", 2, "unknown option --fit for a font"},
  };
  workspace.Write("nothing.ttf", "not a font at all");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::filesystem::remove("tiny.fon");
    EXPECT_EQ(c.status, RunCommand(ProgramPath("norvane-import") + " " + c.arguments, &output));
    EXPECT_NE(std::string::npos, output.find(c.message)) << output;
    EXPECT_EQ(c.status == 0 && c.message.empty(), std::filesystem::exists("tiny.fon"));
    // One warning line, however many glyphs were cut.
    if (!c.message.empty() && c.status == 0) {
      EXPECT_EQ(1, std::count(output.begin(), output.end(), '\n')) << output;
      EXPECT_NE(std::string::npos, output.find("\"W\" (87)")) << output;
    }
  }
  EXPECT_EQ(1, RunCommand(ProgramPath("norvane-import") + " nothing.ttf x.fon", &output));
  EXPECT_NE(std::string::npos, output.find("nothing.ttf: it is not a font FreeType reads"));
  EXPECT_FALSE(std::filesystem::exists("x.fon"));
}

TEST(FontImport, FontgenMakesTheDesktopsFontWithTheSameRenderer) {
  testing_support::Workspace workspace;
  std::string output;
  ASSERT_EQ(0, RunCommand(ProgramPath("fontgen") + " " + kDejaVu +
                              "DejaVuSans.ttf made.fon --size 12 --baseline 10",
                          &output))
      << output;
  EXPECT_EQ(Read(std::string(NORVANE_SHARE_DIR) + "/fonts/verdana.fon"), Read("made.fon"));
}

// The shipped fonts: each is what the renderer makes of its DejaVu face at
// 12 pixels, and draws a line of text exactly as the reference picture shows.
struct Shipped {
  const char* file;
  const char* source;
};
constexpr Shipped kShipped[] = {
    {"sansbold.fon", "DejaVuSans-Bold.ttf"},
    {"serif.fon", "DejaVuSerif.ttf"},
    {"mono.fon", "DejaVuSansMono.ttf"},
};

TEST(FontImport, TheShippedFontsAreTheRenderersOwnAndDrawAsTheReference) {
  for (const Shipped& s : kShipped) {
    SCOPED_TRACE(s.file);
    importer::FontOptions options;
    options.size = 12;
    EXPECT_EQ(Read(std::string(NORVANE_SHARE_DIR) + "/fonts/" + s.file),
              importer::FontFileBytes(Render(Read(kDejaVu + s.source), options).glyphs));
  }
  testing_support::Workspace workspace;
  machine::ResetMachineHeadless();
  toolkit::ResetToolkit();
  std::memset(machine::Display().pixel, 15, sizeof machine::Display().pixel);
  int y = 4;
  for (const char* file : {"verdana.fon", "sansbold.fon", "serif.fon", "mono.fon"}) {
    auto font = std::make_unique<toolkit::Font>();
    toolkit::ParseFont(Read(std::string(NORVANE_SHARE_DIR) + "/fonts/" + file), *font);
    toolkit::DrawFontText(
        *font,
        std::string(file) + ": The quick brown fox, 0123 \xC4\xD6\xDC \xE4\xF6\xFC\xDF \xE9!", 4, y,
        0);
    y += 18;
  }
  // Kept for a look at what was drawn: build/shipped_fonts_drawn.png.
  ASSERT_TRUE(
      machine::WriteScreenshot(std::string(NORVANE_BIN_DIR) + "/../shipped_fonts_drawn.png"));
  ASSERT_TRUE(machine::WriteScreenshot("fonts.png"));
  testing_support::RgbImage drawn, reference;
  std::string error;
  ASSERT_TRUE(testing_support::ReadPng("fonts.png", drawn, error)) << error;
  const std::string referenceFile =
      std::string(NORVANE_SOURCE_DIR) + "/tests/import/reference/shipped_fonts.png";
  ASSERT_TRUE(testing_support::ReadPng(referenceFile, reference, error)) << error;
  ASSERT_EQ(reference.width, drawn.width);
  int differ = 0;
  for (int py = 0; py < 80; ++py)
    for (int px = 0; px < drawn.width; ++px)
      if (drawn.At(px, py) != reference.At(px, py)) ++differ;
  EXPECT_EQ(0, differ);
}

}  // namespace
