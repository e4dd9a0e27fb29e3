#include "toolkit/font.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/toolkit/toolkit_fixture.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace fs = std::filesystem;

// 'L': a full-height left column and a bottom row, three columns wide.
const std::vector<uint16_t> kL = {0x1FFF, 0x0001, 0x0001};

class FontTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    UseFont(FontBytes({{'L', kL}, {'!', {0x1000}}, {' ', {0, 0}}}));
    Fill(7);
  }
};

// What a look at the font file that must end the run leaves: its exit status
// (-1 when the run went on) and what it printed.
struct Ending {
  int status = -1;
  std::string out, err;
};

Ending RefreshUntilTheRunEnds() {
  Ending e;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    RefreshDesktopFont();
  } catch (const machine::RunEnded& ended) {
    e.status = ended.status;
  }
  e.out = testing::internal::GetCapturedStdout();
  e.err = testing::internal::GetCapturedStderr();
  return e;
}

TEST_F(FontTest, PlainGlyphCoversColumnsAfterItsOrigin) {
  int x = 10;
  DrawGlyph(DesktopFont(), x, 20, 'L', 0, kStylePlain);
  EXPECT_EQ(x, 14);
  std::vector<std::string> rows(13, "7077");
  rows[12] = "7000";
  rows.push_back("7777");
  ExpectArea(10, 20, rows);
}

TEST_F(FontTest, ItalicShiftsTheUpperRows) {
  int x = 10;
  DrawGlyph(DesktopFont(), x, 20, 'L', 0, kStyleItalic);
  EXPECT_EQ(x, 14);
  for (int r = 0; r < 12; ++r) {
    const int shift = r <= 2 ? 3 : r <= 5 ? 2 : r <= 8 ? 1 : 0;
    EXPECT_EQ(Pixel(11 + shift, 20 + r), 0) << "row " << r;
    EXPECT_EQ(Pixel(10 + shift, 20 + r), 7) << "row " << r;
  }
}

TEST_F(FontTest, BoldDrawsTwiceOnePixelApart) {
  int x = 10;
  DrawGlyph(DesktopFont(), x, 20, 'L', 0, kStyleBold);
  EXPECT_EQ(x, 15);
  ExpectArea(10, 20, {"70077", "70077"});
  ExpectArea(10, 32, {"700007"});
  x = 30;
  DrawGlyph(DesktopFont(), x, 40, 'L', 0, kStyleBold | kStyleItalic);
  ExpectArea(33, 40, {"70077"});
}

TEST_F(FontTest, LowCodesUseTheBlankAndEmptyGlyphsStillAdvance) {
  struct Case {
    int code;
    int style;
    int advance;
  };
  for (const Case c : {Case{' ', 0, 3}, Case{9, 0, 3}, Case{0, kStyleBold, 4}, Case{'a', 0, 1},
                       Case{'a', kStyleBold, 2}, Case{255, 0, 1}}) {
    int x = 10;
    DrawGlyph(DesktopFont(), x, 20, c.code, 0, c.style);
    EXPECT_EQ(x, 10 + c.advance) << c.code << " style " << c.style;
  }
  EXPECT_TRUE(BoxIs(0, 0, 100, 40, 7));
}

TEST_F(FontTest, TextAdvancesThroughItsGlyphs) {
  int x = 10;
  DrawFontTextStyled(DesktopFont(), x, 20, "L!L", 0, kStylePlain);
  EXPECT_EQ(x, 10 + 4 + 2 + 4);
  ExpectArea(10, 20, {"70777070777"});
  EXPECT_EQ(FontTextWidth(DesktopFont(), "L!L", kStylePlain), 10);
  EXPECT_EQ(FontTextWidth(DesktopFont(), "L!L", kStyleBold), 13);
  EXPECT_EQ(FontTextWidth(DesktopFont(), "L!L", kStyleItalic), 13);
  EXPECT_EQ(FontTextWidth(DesktopFont(), "", kStyleItalic), 3);
  EXPECT_EQ(FontTextWidth(DesktopFont(), std::string(1, '\t'), kStylePlain), 3);
}

TEST_F(FontTest, AFontNeverFilledMeasuresOnePixelACharacter) {
  const Font empty{};
  EXPECT_EQ(FontTextWidth(empty, "LLL", kStylePlain), 3);
}

TEST_F(FontTest, CharactersAboveOneTwentySevenAreTheirOwnGlyphs) {
  UseFont(FontBytes({{0xE9, kL}}));
  DrawFontText(DesktopFont(), "\xE9", 10, 20, 0);
  EXPECT_EQ(Pixel(11, 20), 0);
}

TEST_F(FontTest, CentredTextRoundsTheSpanThenHalvesIt) {
  UseFont(FontBytes({{'!', {0x1000}}}));
  struct Case {
    double x1, x2;
    int chars;
    int left;
  };
  for (const Case c : {Case{100, 301, 4, 186}, Case{100, 300, 3, 189}, Case{100, 102.5, 1, 97},
                       Case{100, 103.5, 1, 98}, Case{301, 100, 1, 197}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << ".." << c.x2 << " x" << c.chars);
    Fill(7);
    DrawCenteredText(DesktopFont(), std::string(static_cast<size_t>(c.chars), '!'), c.x1, c.x2,
                     20.7, 0.9);
    EXPECT_EQ(Pixel(c.left + 1, 20), 0);  // y and colour are rounded down
    EXPECT_EQ(Pixel(c.left, 20), 7);
  }
}

TEST_F(FontTest, FarOffCentredTextStaysOffTheSurface) {
  UseFont(DotFont());
  struct Case {
    double x1, x2, y;
  };
  for (const Case c : {Case{1e12, 1e12, 20}, Case{2147483647.0, 2147483647.0, 2147483647.0},
                       Case{-1e12, 1e12, -1e12}, Case{100, 200, 1e300}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << ".." << c.x2 << " at " << c.y);
    DrawCenteredText(DesktopFont(), "abc", c.x1, c.x2, c.y, 0);
  }
  EXPECT_TRUE(BoxIs(0, 0, 639, 479, 7));
}

// Each text is drawn in the font it is given, whatever was drawn between; the
// desktop's font stays as last read until the file is looked at again.
TEST_F(FontTest, TextsDrawInTheFontTheyAreGiven) {
  Font low{};
  ParseFont(FontBytes({{'!', {0x0001}}}), low);
  DrawFontText(low, "!", 10, 20, 0);
  DrawFontText(DesktopFont(), "!", 20, 20, 0);
  DrawFontText(low, "!", 30, 20, 0);
  EXPECT_TRUE(SpotsAre({{11, 20, 7}, {11, 32, 0}, {21, 20, 0}, {21, 32, 7}, {31, 32, 0}}));
  WriteFont(FontBytes({{'!', {0x0001}}}));
  DrawFontText(DesktopFont(), "!", 40, 20, 0);
  EXPECT_EQ(Pixel(41, 20), 0);
  RefreshDesktopFont();
  DrawFontText(DesktopFont(), "!", 50, 20, 0);
  EXPECT_TRUE(SpotsAre({{51, 20, 7}, {51, 32, 0}}));
}

// The font held (the file's times long past) still gives way, at the next
// look, to a rewrite that keeps the size and the modification time, and a font
// removed since still ends the run.
TEST_F(FontTest, TheFontHeldGivesWayToChangesOfTheFile) {
  const std::filesystem::path file = ws_.Dir() / "fonts" / "verdana.fon";
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(file, past);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the change time old enough too
  RefreshDesktopFont();
  DrawFontText(DesktopFont(), "!", 10, 20, 0);
  EXPECT_EQ(Pixel(11, 20), 0);
  WriteFont(FontBytes({{'!', {0x0001}}, {'L', kL}, {' ', {0, 0}}}));
  std::filesystem::last_write_time(file, past);
  RefreshDesktopFont();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  RefreshDesktopFont();  // read once more, and now held
  DrawFontText(DesktopFont(), "!", 30, 20, 0);
  EXPECT_TRUE(SpotsAre({{31, 20, 7}, {31, 32, 0}}));
  std::filesystem::remove(file);
  const Ending ending = RefreshUntilTheRunEnds();
  EXPECT_EQ(ending.out, "Can't load fonts\\verdana.fon\n");
  EXPECT_EQ(ending.status, 1);
}

// The font held gives way when the folder on the font's way changes: a fresh
// "fonts" folder put in place of the old one, then the folder gone.
TEST_F(FontTest, TheFontHeldGivesWayWhenTheFontsFolderIsReplacedOrRemoved) {
  const fs::path folder = ws_.Dir() / "fonts";
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(folder / "verdana.fon", past);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the change time old enough too
  RefreshDesktopFont();
  DrawFontText(DesktopFont(), "!", 10, 20, 0);
  EXPECT_EQ(Pixel(11, 20), 0);
  fs::rename(folder, ws_.Dir() / "old fonts");
  WriteFont(FontBytes({{'!', {0x0001}}, {'L', kL}, {' ', {0, 0}}}));
  fs::last_write_time(folder / "verdana.fon", past);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  RefreshDesktopFont();
  DrawFontText(DesktopFont(), "!", 30, 20, 0);
  EXPECT_TRUE(SpotsAre({{31, 20, 7}, {31, 32, 0}}));
  fs::rename(folder, ws_.Dir() / "older fonts");
  const Ending ending = RefreshUntilTheRunEnds();
  EXPECT_EQ(ending.out, "Can't load fonts\\verdana.fon\n");
  EXPECT_EQ(ending.status, 1);
}

TEST_F(FontTest, AFontFileThatCannotBeReadEndsTheRunNamingIt) {
  const fs::path font = ws_.Dir() / "fonts" / "verdana.fon";
  const struct {
    const char* what;
    void (*make)(const fs::path&);
    const char* reason;
  } cases[] = {
      {"missing", [](const fs::path&) {}, "the file does not exist"},
      {"empty", [](const fs::path& f) { std::ofstream{f}; }, "the file is empty"},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
       "it is a FIFO, not a regular file"},
      {"too large", [](const fs::path& f) { fs::resize_file((std::ofstream{f}, f), 17 << 20); },
       "it is too large (17825792 bytes; the limit is 16 MiB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(font);
    c.make(font);
    const Ending ending = RefreshUntilTheRunEnds();
    EXPECT_EQ(ending.out, "Can't load fonts\\verdana.fon\n");
    EXPECT_EQ(ending.err, std::string("Can't load fonts\\verdana.fon: ") + c.reason + "\n");
    EXPECT_EQ(ending.status, 1);
  }
}

TEST_F(FontTest, ParsingOverwritesOnlyTheWordsTheFileHolds) {
  Font font{};
  font.FontGlyphs['!' - 32][5] = 1234;
  ParseFont(FontBytes({{'!', {1, 2, 3}}}), font);
  EXPECT_EQ(font.FontGlyphs['!' - 32][0], 3);
  EXPECT_EQ(font.FontGlyphs['!' - 32][3], 3);
  EXPECT_EQ(font.FontGlyphs['!' - 32][5], 1234);
}

TEST_F(FontTest, OversizedNegativeAndShortGlyphsStayInsideTheTable) {
  // '!' claims 20 columns, '"' a negative width, '#' a normal glyph after both.
  std::string bytes;
  auto put = [&bytes](uint16_t w) {
    bytes.push_back(static_cast<char>(w & 0xFF));
    bytes.push_back(static_cast<char>(w >> 8));
  };
  put(0);  // ' '
  put(20);
  for (int c = 1; c <= 20; ++c) put(static_cast<uint16_t>(c));
  put(0xFFFF);
  put(2);
  put(0x1FFF);
  put(0x1FFF);
  put(1);  // '$' is cut short: a width and no column
  Font font{};
  ParseFont(bytes, font);
  const auto& g = font.FontGlyphs;
  EXPECT_EQ(g['!' - 32][0], 16);  // the first 16 columns are kept
  EXPECT_EQ(g['!' - 32][16], 16);
  EXPECT_EQ(g['"' - 32][0], 0);  // a negative width reads as no columns
  EXPECT_EQ(g['#' - 32][0], 2);  // and the glyphs after them are where the file has them
  EXPECT_EQ(g['#' - 32][2], 0x1FFF);
  EXPECT_EQ(g['$' - 32][0], 1);  // missing words read as 0
  EXPECT_EQ(g['$' - 32][1], 0);
  EXPECT_EQ(g[223][0], 0);
  ParseFont("\x05", font);  // one byte: a width of 5 and nothing else
  EXPECT_EQ(g[0][0], 5);
  EXPECT_EQ(g[0][5], 0);
}

// The shipped font: exactly 224 records, and shapes that read at 13 pixels.
TEST(ShippedFont, IsWellFormedAndProportional) {
  testing_support::Workspace shipped;
  const std::string bytes = shipped.Read("fonts/verdana.fon");
  size_t pos = 0;
  auto word = [&bytes, &pos]() {
    const auto lo = static_cast<unsigned char>(bytes.at(pos));
    const auto hi = static_cast<unsigned char>(bytes.at(pos + 1));
    pos += 2;
    return static_cast<uint16_t>(lo | hi << 8);
  };
  struct Extent {
    int width = 0, top = 13, bottom = -1;
  };
  std::vector<Extent> glyphs;
  for (int g = 0; g < 224; ++g) {
    Extent e;
    e.width = word();
    ASSERT_LE(e.width, 16) << "code " << g + 32;
    for (int c = 0; c < e.width; ++c) {
      const uint16_t column = word();
      EXPECT_EQ(column >> 13, 0) << "code " << g + 32;
      for (int r = 0; r < 13; ++r) {
        if ((column >> (12 - r)) & 1) {
          e.top = std::min(e.top, r);
          e.bottom = std::max(e.bottom, r);
        }
      }
    }
    glyphs.push_back(e);
  }
  EXPECT_EQ(pos, bytes.size());
  auto of = [&glyphs](unsigned char c) { return glyphs[c - 32]; };
  EXPECT_EQ(of('H').bottom - of('H').top + 1, 9);  // capitals 9 pixels
  EXPECT_EQ(of('H').bottom, of('x').bottom);       // on one baseline
  EXPECT_GT(of('g').bottom, of('H').bottom);       // descenders below it, inside 13 rows
  EXPECT_LT(of('i').width, of('n').width);
  EXPECT_LT(of('n').width, of('W').width);
  EXPECT_GT(of(' ').width, 0);
  EXPECT_LT(of(0xC4).top, of('H').top);  // accented capitals keep their accent
  EXPECT_EQ(of(0xC4).bottom, of('H').bottom);
}

}  // namespace
}  // namespace toolkit_test
