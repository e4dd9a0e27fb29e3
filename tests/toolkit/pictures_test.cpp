#include "toolkit/pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "tests/support/surface.h"
#include "tests/support/workspace.h"
#include "tests/toolkit/picture_files.h"
#include "toolkit/controls.h"

namespace {

using picture_files::BitmapFile;
using picture_files::Hex;
using picture_files::IconFile;
using picture_files::PutLong;
using picture_files::PutWord;
using picture_files::Rgb;
using picture_files::Rows;

using Registers = std::array<std::array<uint8_t, 3>, machine::kColourRegisters>;

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine::ResetMachineHeadless();
    toolkit::ResetToolkit();
  }

  static void Fill(int colour) {
    std::memset(machine::Display().pixel, colour, sizeof machine::Display().pixel);
  }

  static Registers ReadRegisters() {
    Registers r{};
    for (int i = 0; i < machine::kColourRegisters; ++i) {
      for (int c = 0; c < 3; ++c) r[i][c] = machine::Display().palette[i][c];
    }
    return r;
  }

  static void ExpectScreenIs(int colour) {
    static machine::DisplayState want;
    std::memset(want.pixel, colour, sizeof want.pixel);
    testing_support::ExpectSurface(want, "surface");
  }

  testing_support::Workspace workspace_{false};
};

// ---- Bitmaps ----

TEST_F(PicturesTest, OneBitRowsReadTwoBytesSkipTwoAndDrawTheWholeLastByte) {
  // Padding bytes are 0xFF, so reading them as pixels would show.
  workspace_.Write("ONE.BMP", BitmapFile(1, 10, 2, {{0, 0, 0}, {255, 255, 255}},
                                         Rows({"A5 C3 FF FF", "0F 20 FF FF"})));
  Fill(5);
  toolkit::DrawBitmapFile("ONE.BMP", 20, 10);
  testing_support::ExpectArea(19, 9,
                              {"555555555555555555",  //
                               "500001111001555555",  // file's second row on top; bit 10 drawn
                               "510100101115555115",  // first row at the bottom
                               "555555555555555555"});
}

TEST_F(PicturesTest, FourBitRowsReadThreeBytesSkipOneAndZeroBytesDrawNothing) {
  workspace_.Write("FOUR.BMP", BitmapFile(4, 5, 2, {}, Rows({"12 30 40 EE", "00 56 00 EE"})));
  Fill(9);
  toolkit::DrawBitmapFile("FOUR.BMP", 3, 4);
  // The last byte's low nibble lands past the width: drawn in colour 0 when the
  // byte is not 0, not drawn at all when it is.
  testing_support::ExpectArea(2, 3,
                              {"99999999",  //
                               "90056099",  //
                               "91230409",  //
                               "99999999"});
}

TEST_F(PicturesTest, EightBitPixelsKeepTheirLowFourBitsAndAllRegistersLoad) {
  std::vector<Rgb> palette(256, Rgb{0, 0, 0});
  palette[200] = {200, 100, 40};
  workspace_.Write("EIGHT.BMP", BitmapFile(8, 3, 1, palette, Rows({"1C 10 05 EE"})));
  Fill(9);
  toolkit::DrawBitmapFile("EIGHT.BMP", 0, 0);
  testing_support::ExpectArea(0, 0, {"c059"});
  const auto regs = ReadRegisters();
  EXPECT_EQ((std::array<uint8_t, 3>{50, 25, 10}), regs[200]);
}

TEST_F(PicturesTest, PaletteOfSixteenEntriesReachesTheRegistersAndEntryZeroFillsTheBox) {
  std::vector<Rgb> palette;
  for (int i = 0; i < 16; ++i) palette.push_back({255 - i, 16 * i + 3, 4 * i + 2});
  std::string file =
      BitmapFile(4, 6, 3, palette, Rows({"00 00 00 00", "00 00 00 00", "00 00 00 00"}));
  PutLong(file, 46, 2);  // a colour count that says 2 does not shorten the palette
  workspace_.Write("ZERO.BMP", file);
  Fill(7);
  const auto before = ReadRegisters();
  toolkit::DrawBitmapFile("ZERO.BMP", 1, 1);
  testing_support::ExpectArea(0, 0,
                              {"77777777",  //
                               "70000007",  //
                               "70000007",  //
                               "70000007",  //
                               "77777777"});
  const auto regs = ReadRegisters();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ((std::array<uint8_t, 3>{static_cast<uint8_t>((255 - i) / 4),
                                      static_cast<uint8_t>((16 * i + 3) / 4),
                                      static_cast<uint8_t>((4 * i + 2) / 4)}),
              regs[i])
        << "register " << i;
  }
  for (int i = 16; i < machine::kColourRegisters; ++i) EXPECT_EQ(before[i], regs[i]) << i;
}

TEST_F(PicturesTest, FilesTheReaderCannotDrawDrawNothingAndKeepTheRegisters) {
  const std::string good = BitmapFile(4, 2, 1, {{0, 0, 0}, {252, 0, 0}}, Rows({"11 00 00 00"}));
  struct Case {
    const char* name;
    std::function<void(std::string&)> spoil;
  };
  const Case cases[] = {
      {"wrong signature", [](std::string& f) { PutWord(f, 0, 0x4D43); }},
      {"run-length compressed", [](std::string& f) { PutWord(f, 30, 2); }},
      {"24 bits a pixel", [](std::string& f) { PutWord(f, 28, 24); }},
      {"2 bits a pixel", [](std::string& f) { PutWord(f, 28, 2); }},
      {"empty file", [](std::string& f) { f.clear(); }},
      {"cut inside the header", [](std::string& f) { f.resize(53); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::string file = good;
    c.spoil(file);
    workspace_.Write("BAD.BMP", file);
    Fill(7);
    const auto before = ReadRegisters();
    toolkit::DrawBitmapFile("BAD.BMP", 10, 10);
    ExpectScreenIs(7);
    EXPECT_EQ(before, ReadRegisters());
  }
  SCOPED_TRACE("missing file");
  Fill(7);
  const auto before = ReadRegisters();
  toolkit::DrawBitmapFile("NONE.BMP", 10, 10);
  ExpectScreenIs(7);
  EXPECT_EQ(before, ReadRegisters());
}

TEST_F(PicturesTest, OnlyTheLowWordOfEachFieldCounts) {
  std::string file = BitmapFile(4, 2, 1, {}, Rows({"12 00 00 00"}));
  PutLong(file, 18, 0x00030002);  // width 2
  PutLong(file, 22, 0x7FFF0001);  // height 1
  PutLong(file, 30, 0x00010000);  // compression 0
  workspace_.Write("WORD.BMP", file);
  Fill(7);
  toolkit::DrawBitmapFile("WORD.BMP", 0, 0);
  testing_support::ExpectArea(0, 0, {"127", "777"});
}

TEST_F(PicturesTest, BrokenBitmapsDrawWhatTheyHoldAndNothingElse) {
  struct Case {
    const char* name;
    std::string file;
    int x, y;
    std::vector<std::string> expected;  // from (0, 0)
  };
  const std::string rows = Rows({"12 00 00 00", "34 00 00 00", "56 00 00 00"});
  std::string negativeOffset = BitmapFile(4, 2, 2, {}, rows);
  PutWord(negativeOffset, 10, -20);
  const Case cases[] = {
      // Stops inside the second row, after its first byte.
      {"cut inside a row",
       BitmapFile(4, 4, 3, {}, rows).substr(0, 54 + 64 + 5),
       0,
       0,
       {"00007", "34007", "12007", "77777"}},
      // No area: the palette loads, but no box is filled and no row is read.
      {"height 0", BitmapFile(4, 2, 0, {}, rows), 0, 0, {"777", "777"}},
      {"height -2 (rows top first)", BitmapFile(4, 2, -2, {}, rows), 0, 0, {"777", "777"}},
      {"width 0", BitmapFile(4, 0, 2, {}, rows), 1, 1, {"777", "777", "777"}},
      {"data offset before the file", negativeOffset, 0, 0, {"007", "007", "777"}},
      // Off the left and top edges: the visible part is drawn in place.
      {"left of and above the surface",
       BitmapFile(1, 16, 2, {}, Rows({"F0 0F 00 00", "FF FF 00 00"})),
       -4,
       -1,
       {"000000001111777", "777777777777777"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    workspace_.Write("BROKEN.BMP", c.file);
    Fill(7);
    toolkit::DrawBitmapFile("BROKEN.BMP", c.x, c.y);
    testing_support::ExpectArea(0, 0, c.expected);
  }
}

TEST_F(PicturesTest, HugeBitmapWithLittleDataEndsAtTheSurfaceAndTheData) {
  const std::string file = BitmapFile(8, 32767, 32767, {}, Rows({"01 02 03 04 05 06 07 08"}));
  workspace_.Write("HUGE.BMP", file);
  Fill(7);
  toolkit::DrawBitmapFile("HUGE.BMP", 600, 400);
  // The box is clipped to the surface; the only row held lies far below it.
  testing_support::ExpectArea(599, 399, {"77", "70"});
  testing_support::ExpectArea(638, 478, {"00", "00"});
  for (int x : {0, 599}) EXPECT_EQ(7, machine::Display().pixel[479][x]);
  // Placed so that the stored bottom row is the surface's last row.
  Fill(7);
  toolkit::DrawBitmapFile("HUGE.BMP", 630, 479 - 32766);
  testing_support::ExpectArea(630, 478, {"0000000000", "1234567800"});
}

// A picture's rows are decoded a unit (a byte, or an icon's pixel pair) at a
// time, and the units that reach the surface may stick out of it: placed
// across each edge, a picture draws what it draws inside the surface, moved,
// and nothing else. Every depth, with widths that end inside a byte (icons on
// black, which their sweeps leave as it is: across an edge they sweep as if
// the rows beyond it were black).
TEST_F(PicturesTest, PicturesAcrossTheSurfaceEdgesDrawTheirPixelsMoved) {
  std::mt19937 random(3);
  auto randomRows = [&random](int bytes, int rows) {
    std::string out;
    for (int i = 0; i < bytes * rows; ++i)
      out.push_back(static_cast<char>(random() % 3 == 0 ? 0 : random()));
    return out;
  };
  struct Picture {
    const char* name;
    std::string file;
    bool icon;
  };
  const Picture pictures[] = {
      {"1-bit bitmap", BitmapFile(1, 21, 6, {}, randomRows(4, 6)), false},
      {"4-bit bitmap", BitmapFile(4, 13, 5, {}, randomRows(8, 5)), false},
      {"8-bit bitmap", BitmapFile(8, 7, 4, {}, randomRows(8, 4)), false},
      {"icon", IconFile(4, 9, 10, randomRows(8, 5)), true},
  };
  auto draw = [](const Picture& p, int x, int y) {
    if (p.icon) {
      toolkit::DrawIconBytes(x, y, p.file);
    } else {
      toolkit::DrawBitmapBytes(p.file, x, y);
    }
  };
  for (const Picture& p : pictures) {
    const int background = p.icon ? 0 : 7;
    Fill(background);
    draw(p, 100, 100);
    const machine::DisplayState placed = machine::Display();
    const int moves[][2] = {{-101, 0}, {-105, 0}, {-117, 0},    {533, 0},   {537, 0},  {539, 0},
                            {0, -102}, {0, 377},  {-103, -104}, {535, 376}, {-130, 0}, {540, 0}};
    for (const auto& move : moves) {
      SCOPED_TRACE(testing::Message() << p.name << " moved by " << move[0] << ", " << move[1]);
      Fill(background);
      draw(p, 100 + move[0], 100 + move[1]);
      machine::DisplayState want;
      std::memset(want.pixel, background, sizeof want.pixel);
      for (int y = 0; y < machine::kScreenHeight; ++y) {
        for (int x = 0; x < machine::kScreenWidth; ++x) {
          const int fromX = x - move[0], fromY = y - move[1];
          if (fromX < 0 || fromX >= machine::kScreenWidth || fromY < 0 ||
              fromY >= machine::kScreenHeight) {
            continue;
          }
          want.pixel[y][x] = placed.pixel[fromY][fromX];
        }
      }
      testing_support::ExpectSurface(want, "moved");
    }
  }
}

// A picture whose visible pixels all lie inside the clip is decoded straight
// into the display memory; any other goes row by row through spans. Clipped
// on its outermost pixels and one pixel inside them, it draws the same pixels
// inside the smaller clip, none outside it, and leaves the turtle path at the
// same point: the last pixel drawn of the last row that drew one (a bitmap's
// top row, or the one below when that draws nothing, or where a short file's
// data ends). Icons on black, which their sweeps leave as it is.
TEST_F(PicturesTest, PicturesInsideAndAcrossTheClipDrawTheSamePixels) {
  std::mt19937 random(8);
  auto randomBytes = [&random](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out.push_back(static_cast<char>(random()));
    return out;
  };
  struct Picture {
    const char* name;
    std::string file;
    int columns, rows;  // the pixels its row bytes cover, and the rows drawn
    bool icon;
  };
  std::string shortFile = BitmapFile(4, 13, 6, {}, randomBytes(8 * 6));
  shortFile.resize(shortFile.size() - 8 * 2 - 3);  // the two top rows and a bit of the third gone
  const Picture pictures[] = {
      {"1-bit", BitmapFile(1, 21, 6, {}, randomBytes(4 * 6)), 24, 6, false},
      {"4-bit", BitmapFile(4, 13, 5, {}, randomBytes(8 * 5)), 14, 5, false},
      {"8-bit", BitmapFile(8, 7, 4, {}, randomBytes(8 * 4)), 8, 4, false},
      {"4-bit, top row empty", BitmapFile(4, 5, 3, {}, randomBytes(4 * 2) + std::string(4, '\0')),
       6, 3, false},
      {"4-bit, short", shortFile, 14, 6, false},
      {"icon", IconFile(4, 9, 12, randomBytes(8 * 6)), 10, 6, true},
  };
  const int x = 100, y = 50;
  for (const Picture& p : pictures) {
    const int background = p.icon ? 0 : 7;
    auto draw = [&p] {
      if (p.icon) {
        toolkit::DrawIconBytes(x, y, p.file);
      } else {
        toolkit::DrawBitmapBytes(p.file, x, y);
      }
    };
    const int x2 = x + p.columns - 1, y2 = y + p.rows - 1;
    for (const auto& cut : std::vector<std::array<int, 4>>{
             {x + 1, y, x2, y2}, {x, y + 1, x2, y2}, {x, y, x2 - 1, y2}, {x, y, x2, y2 - 1}}) {
      SCOPED_TRACE(testing::Message() << p.name << " cut to " << cut[0] << "," << cut[1] << "-"
                                      << cut[2] << "," << cut[3]);
      Fill(background);
      machine::SetClipRectangle(x, y, x2, y2);
      draw();
      machine::ClearClipRectangle();
      const machine::DisplayState inside = machine::Display();
      Fill(background);
      machine::SetClipRectangle(cut[0], cut[1], cut[2], cut[3]);
      draw();
      machine::ClearClipRectangle();
      machine::DisplayState want;
      std::memset(want.pixel, background, sizeof want.pixel);
      for (int v = cut[1]; v <= cut[3]; ++v) {
        for (int u = cut[0]; u <= cut[2]; ++u) want.pixel[v][u] = inside.pixel[v][u];
      }
      testing_support::ExpectSurface(want, "cut");
      EXPECT_EQ(machine::Display().lastX, inside.lastX);
      EXPECT_EQ(machine::Display().lastY, inside.lastY);
    }
  }
}

// ---- Icons ----

TEST_F(PicturesTest, SixteenColourIconOfStoredHeight64Draws32RowsOf16Bytes) {
  auto colour = [](int i, int j) { return 1 + (i + 3 * j) % 15; };
  std::string rows;
  for (int j = 31; j >= 0; --j) {
    for (int i = 0; i < 32; i += 2)
      rows.push_back(static_cast<char>(colour(i, j) << 4 | colour(i + 1, j)));
  }
  workspace_.Write("BIG.ICO", IconFile(4, 32, 64, rows));
  Fill(0);
  machine::Display().pixel[50][40] = 7;
  toolkit::DrawIconFile(40, 50, "BIG.ICO", 0);
  std::vector<std::string> expected;
  for (int j = 0; j < 33; ++j) {
    std::string line;
    for (int i = 0; i < 33; ++i) line += "0123456789abcdef"[i < 32 && j < 32 ? colour(i, j) : 0];
    expected.push_back(line);
  }
  testing_support::ExpectArea(40, 50, expected);
}

TEST_F(PicturesTest, IconRowsOfWidth20AreTwelveBytesAndAnOddWidthDrawsOneMoreColumn) {
  Fill(7);
  workspace_.Write("WIDE.ICO", IconFile(4, 20, 4,
                                        Rows({"11 22 33 44 55 66 77 88 99 AA FF FF",
                                              "AB AB AB AB AB AB AB AB AB AB FF FF"})));
  toolkit::DrawIconFile(0, 0, "WIDE.ICO", 0);
  testing_support::ExpectArea(
      0, 0, {"abababababababababab7", "112233445566778899aa7", "777777777777777777777"});

  Fill(7);
  workspace_.Write("ODD.ICO", IconFile(4, 3, 2, Rows({"12 34 00 00"})));
  toolkit::DrawIconFile(0, 0, "ODD.ICO", 0);
  testing_support::ExpectArea(0, 0, {"12347", "77777"});
}

TEST_F(PicturesTest, IconWithANonZeroFirstWordKeepsItsStoredHeight) {
  std::string file = IconFile(4, 2, 2, Rows({"12 00 00 00", "34 00 00 00"}));
  PutWord(file, 0, 1);
  workspace_.Write("TALL.ICO", file);
  Fill(7);
  toolkit::DrawIconFile(0, 0, "TALL.ICO", 0);
  testing_support::ExpectArea(0, 0, {"347", "127", "777"});
}

TEST_F(PicturesTest, IconSweepsMakeTheBlackSeenFromTheEdgesTakeTheBackground) {
  struct Case {
    const char* name;
    int screen;  // colour of the screen, and so of the background pixel
    std::vector<std::string> picture;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"all black over colour 7", 7, {"000", "000"}, {"777", "777"}},
      {"all black over colour 0", 0, {"000", "000"}, {"000", "000"}},
      // Coloured edges: the row sweeps change nothing except the top row, whose
      // repainted ends the column sweeps then pass over; in each column the first
      // black run from the top and from the bottom is repainted, the middle one stays.
      {"coloured edges",
       7,
       {"0110", "1001", "1111", "1001", "1111", "1001", "1111"},
       {"7117", "1771", "1111", "1001", "1111", "1771", "1111"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = static_cast<int>(c.picture[0].size());
    std::string rows;
    for (auto it = c.picture.rbegin(); it != c.picture.rend(); ++it) {
      std::string row = Hex(*it + (w % 2 ? "0" : ""));
      row.resize((row.size() + 3) / 4 * 4, '\0');
      rows += row;
    }
    workspace_.Write("SWEEP.ICO", IconFile(4, w, 2 * static_cast<int>(c.picture.size()), rows));
    Fill(c.screen);
    toolkit::DrawIconFile(5, 5, "SWEEP.ICO", 0);
    testing_support::ExpectArea(5, 5, c.expected);
  }
}

TEST_F(PicturesTest, IconsOfOtherDepthsDrawNothingAndTheirPointerHidesAreMatched) {
  for (int bits : {1, 8, 24, 0}) {
    SCOPED_TRACE(bits);
    SetUp();
    workspace_.Write("DEPTH.ICO", IconFile(bits, 2, 4, std::string(16, '\x11')));
    Fill(7);
    machine::ShowMouse();
    toolkit::DrawIconFile(0, 0, "DEPTH.ICO", 0);
    ExpectScreenIs(7);
    EXPECT_TRUE(machine::MousePointerVisible());
    machine::HideMouse();
    toolkit::DrawIconFile(0, 0, "DEPTH.ICO", 0);
    EXPECT_FALSE(machine::MousePointerVisible());
  }
  toolkit::DrawIconFile(0, 0, "NONE.ICO", 0);
  ExpectScreenIs(7);
}

TEST_F(PicturesTest, BrokenIconsDrawWhatTheyHoldAndNothingElse) {
  const std::string rows = Rows({"01 10 00 00", "20 00 00 00", "33 33 00 00", "44 44 00 00"});
  std::string farOffset = IconFile(4, 4, 8, rows);
  PutLong(farOffset, 18, 0x7FFFFF00);
  std::string huge = IconFile(4, 4, 8, rows);
  PutLong(huge, 22 + 4, 0x7FFFFFFF);
  PutLong(huge, 22 + 8, 0x7FFFFFFE);
  std::string negative = IconFile(4, 4, 8, rows);
  PutLong(negative, 22 + 4, -4);
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // The rows held are the bottom ones; only they are drawn and swept (here
      // the partly held row's missing pixels are black screen, swept to 7).
      {"cut inside the second row",
       IconFile(4, 4, 8, rows).substr(0, 22 + 40 + 64 + 5),
       {"70000", "00000", "27770", "71170", "00000"}},
      {"picture offset past the end", farOffset, {"70000", "00000", "00000", "00000", "00000"}},
      {"huge width and height", huge, {"70000", "00000", "00000", "00000", "00000"}},
      {"negative width", negative, {"70000", "00000", "00000", "00000", "00000"}},
      {"empty file", "", {"70000", "00000", "00000", "00000", "00000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    workspace_.Write("BROKEN.ICO", c.file);
    Fill(0);
    machine::Display().pixel[0][0] = 7;
    toolkit::DrawIconFile(0, 0, "BROKEN.ICO", 0);
    testing_support::ExpectArea(0, 0, c.expected);
  }
}

TEST_F(PicturesTest, IconAcrossTheSurfaceEdgesDrawsItsVisiblePart) {
  workspace_.Write(
      "EDGE.ICO",
      IconFile(4, 4, 8, Rows({"55 55 00 00", "56 65 00 00", "56 65 00 00", "55 55 00 00"})));
  Fill(7);
  toolkit::DrawIconFile(-2, 478, "EDGE.ICO", 0);
  testing_support::ExpectArea(0, 478, {"557", "657"});
  toolkit::DrawIconFile(638, -2, "EDGE.ICO", 0);
  testing_support::ExpectArea(637, 0, {"756", "755"});
}

}  // namespace
