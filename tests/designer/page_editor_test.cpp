// The page editor: the page on the whole screen exactly as the show exports
// it, and the way back to the designer's screen and registers.
#include "designer/page_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "designer/commands.h"
#include "designer/designer_state.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "show/show.h"
#include "tests/designer/designer_run.h"
#include "tests/show/show_fixture.h"
#include "tests/support/png_file.h"
#include "tests/toolkit/picture_files.h"
#include "toolkit/controls.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer_test {
namespace {

using presentation::Kind;

constexpr Point kDraw{327, 432};

presentation::Presentation& Pres() {
  return designer::Designer().pres;
}

void Shape(Kind kind, int x1, int y1, int x2, int y2, int colour) {
  presentation::ShapeRecord& r = presentation::ShapeTable(Pres(), kind)[MakeObject(kind)];
  r.x1 = static_cast<int16_t>(x1), r.y1 = static_cast<int16_t>(y1);
  r.x2 = static_cast<int16_t>(x2), r.y2 = static_cast<int16_t>(y2);
  r.colour = static_cast<int16_t>(colour);
}

void Text(const char* text, int x, int y, int font, int colour) {
  const int slot = MakeObject(presentation::KindText);
  presentation::TextRecord& t = Pres().PresTextTable[slot];
  t.x = static_cast<int16_t>(x), t.y = static_cast<int16_t>(y);
  t.font = static_cast<int16_t>(font), t.colour = static_cast<int16_t>(colour);
  Pres().PresTextStrings[slot] = text;
}

// Page 1: a backdrop, every shape and texts in two fonts; page 2: a bitmap
// that changes the registers, an icon and a filled box in a changed colour.
void MakeTalk() {
  std::filesystem::create_directories("pics");
  std::ofstream("pics/pal.bmp", std::ios::binary) << picture_files::RedGreenPaletteBitmap();
  std::filesystem::copy_file(std::string(NORVANE_SHARE_DIR) + "/samples/sample.ico",
                             "pics/dot.ico");
  std::ofstream("fonts/block.fon", std::ios::binary) << show_test::BlockFont();
  presentation::Presentation& p = Pres();
  const int font = MakeObject(presentation::KindFont);
  p.PresFontTable[font].port = 20;
  p.PresFontFiles[font] = "fonts\\block.fon";
  p.PresBackdropTable[MakeObject(presentation::KindBackdrop)].colour = 1;
  Shape(presentation::KindLine, 0, 0, 639, 479, 14);
  Shape(presentation::KindBox, 20, 400, 200, 470, 15);
  Shape(presentation::KindFilledBox, 300, 380, 620, 475, 4);
  const int circle = MakeObject(presentation::KindCircle);
  presentation::CircleRecord& c = p.PresCircleTable[circle];
  c.x = 320, c.y = 240, c.radius = 100, c.colour = 10;
  Text("Desktop font", 40, 30, 10, 15);
  Text("Block font", 40, 440, 20, 14);
  MakePage();
  const int bitmap = MakeObject(presentation::KindBitmap);
  p.PresBitmapTable[bitmap].x = 100;
  p.PresBitmapTable[bitmap].y = 100;
  p.PresBitmapFiles[bitmap] = "PICS\\PAL.BMP";
  const int icon = MakeObject(presentation::KindIcon);
  p.PresIconTable[icon].x = 200;
  p.PresIconTable[icon].y = 120;
  p.PresIconFiles[icon] = "pics\\dot.ico";
  Shape(presentation::KindFilledBox, 300, 300, 400, 350, 14);
  p.CurrentPage = 1;
}

// Empty when the two pictures are equal, else where they first differ.
std::string ComparePngs(const std::string& actual, const std::string& expected) {
  testing_support::RgbImage a, e;
  std::string error;
  if (!testing_support::ReadPng(actual, a, error)) return actual + ": " + error;
  if (!testing_support::ReadPng(expected, e, error)) return expected + ": " + error;
  if (a.width != e.width || a.height != e.height) return "the sizes differ";
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) != e.At(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + a.At(x, y) +
               " where the export has " + e.At(x, y);
    }
  }
  return "";
}

TEST(PageEditor, ShowsEachPageExactlyAsTheShowExportsIt) {
  DesignerRun run(
      "key f6\nkey tab\nshot one.png\nkey pagedown\nshot two.png\nkey pageup\n"
      "shot again.png\nkey f6",
      MakeTalk, true);
  ASSERT_EQ(show::ExportShow(Pres(), show::ShowSources{}, 1, "export", false), "");
  EXPECT_EQ(ComparePngs("one.png", "export/page-01.png"), "");
  EXPECT_EQ(ComparePngs("two.png", "export/page-02.png"), "");
  EXPECT_EQ(ComparePngs("again.png", "export/page-01.png"), "");
}

TEST(PageEditor, TheWayBackRestoresTheDesignersScreenAndRegisters) {
  // In by F6 and out by Escape, in by "Draw" and out by F6, and a show from
  // the page editor (F5) that comes back to it; page 2 leaves the registers
  // changed by its bitmap.
  static machine::SurfaceCopy before, after;
  DesignerRun run("shot before.png\nkey f6\nkey pagedown\nkey pageup\nkey escape\nshot out1.png\n" +
                      Click(kDraw) +
                      "\nkey pagedown\nkey tab\nshot page2.png\nkey f5\nidle 2\n"
                      "key escape\nshot back.png\nkey pageup\nkey f6\nshot out2.png",
                  [] {
                    MakeTalk();
                    designer::RefreshCanvas();
                    machine::CopySurface(before);
                  });
  EXPECT_EQ(ComparePngs("out1.png", "before.png"), "");
  EXPECT_EQ(ComparePngs("back.png", "page2.png"), "");
  EXPECT_EQ(Pres().CurrentPage, 1);
  machine::CopySurface(after);
  EXPECT_EQ(std::memcmp(after.palette, before.palette, sizeof before.palette), 0);
  // "Draw" keeps the focus it took, in the tables as on the screen.
  EXPECT_NE(ComparePngs("out2.png", "before.png"), "");
  toolkit::RedrawScreen();
  ASSERT_TRUE(machine::WriteScreenshot("redrawn.png"));
  EXPECT_EQ(ComparePngs("redrawn.png", "out2.png"), "");
}

TEST(PageEditor, TheToolsWindowHidesShowsMovesAndClosesOverThePage) {
  // Its title dragged up and left by (160, 100), hidden, shown again where it
  // was left; its close box hides it too. Under it the page stays whole.
  DesignerRun run(
      "key f6\nshot open.png\nkey tab\nkey tab\nshot again.png\ndrag 460 372 300 272\n"
      "shot moved.png\nkey tab\nshot page.png\nkey tab\nshot moved-again.png\n"
      "click 315 333\nclick 146 274\nshot closed.png",
      MakeTalk);
  ASSERT_EQ(show::ExportShow(Pres(), show::ShowSources{}, 1, "export", false), "");
  EXPECT_EQ(ComparePngs("again.png", "open.png"), "");
  EXPECT_NE(ComparePngs("moved.png", "open.png"), "");
  EXPECT_EQ(ComparePngs("page.png", "export/page-01.png"), "");
  EXPECT_EQ(ComparePngs("moved-again.png", "moved.png"), "");
  EXPECT_EQ(ComparePngs("closed.png", "export/page-01.png"), "");
  const toolkit::WindowPlace place = designer::Designer().editor.toolsPlace;
  EXPECT_EQ(place.x1, 132);
  EXPECT_EQ(place.y1, 260);
  // The Circle button (moved with the window) chose its tool.
  EXPECT_EQ(designer::Designer().editor.tool, designer::Tool::Circle);
  EXPECT_EQ(toolkit::ActiveWindow(), designer::kToolsWindow - 1);
}

}  // namespace
}  // namespace designer_test
