// "Show" in the designer: the presentation as it stands, from the current
// page, and afterwards the designer's screen and registers exactly as before.
#include "designer/show_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "designer/commands.h"
#include "designer/designer_state.h"
#include "machine/display.h"
#include "machine/mouse.h"
#include "presentation/script.h"
#include "tests/designer/designer_run.h"
#include "tests/support/png_file.h"
#include "tests/toolkit/picture_files.h"

namespace designer_test {
namespace {

constexpr Point kShow{56, 432};

// Page 1: a blue backdrop; page 2: the bitmap and a filled box in colour 14;
// page 3 declared and empty.
void MakeThreePages() {
  presentation::Presentation& p = designer::Designer().pres;
  p.PresBackdropTable[MakeObject(presentation::KindBackdrop)].colour = 1;
  MakePage();
  const int bitmap = MakeObject(presentation::KindBitmap);
  p.PresBitmapTable[bitmap].x = 40;
  p.PresBitmapTable[bitmap].y = 60;
  p.PresBitmapFiles[bitmap] = "PICS\\Red.BMP";
  presentation::ShapeRecord& box = p.PresFilledBoxTable[MakeObject(presentation::KindFilledBox)];
  box.x1 = 300, box.y1 = 300, box.x2 = 400, box.y2 = 350, box.colour = 14;
  MakePage();
}

std::string Script(presentation::Presentation& p) {
  std::string bytes;
  presentation::WritePresentation(p, bytes);
  return bytes;
}

TEST(ShowCommand, PlaysFromTheCurrentPageAndPutsBackScreenAndRegisters) {
  static machine::SurfaceCopy before, after;
  static presentation::Presentation kept;
  bool ended = false, pointerHidden = false;
  // The show starts before the first read: page 2, then page 3, then past the end.
  DesignerRun run("idle 1\nshot page2.png\nkey space\nshot page3.png\nkey space\nidle 10", [&] {
    std::filesystem::create_directory("pics");
    std::ofstream("pics/red.bmp", std::ios::binary) << picture_files::RedGreenPaletteBitmap();
    MakeThreePages();
    designer::Designer().pres.CurrentPage = 2;
    designer::RefreshCanvas();
    machine::CopySurface(before);
    kept = designer::Designer().pres;
    pointerHidden = !machine::MousePointerVisible();
    designer::ShowFromCurrentPage();
    machine::CopySurface(after);
    ended = true;
  });
  ASSERT_TRUE(ended) << "the show did not end by going past its last page";
  EXPECT_EQ(std::memcmp(before.pixel, after.pixel, sizeof before.pixel), 0);
  EXPECT_EQ(std::memcmp(before.palette, after.palette, sizeof before.palette), 0);
  EXPECT_EQ(pointerHidden, !machine::MousePointerVisible());
  presentation::Presentation& now = designer::Designer().pres;
  EXPECT_EQ(now.CurrentPage, 2);
  EXPECT_EQ(Script(now), Script(kept));

  testing_support::RgbImage page2, page3;
  std::string error;
  ASSERT_TRUE(testing_support::ReadPng((run.Space().Dir() / "page2.png").string(), page2, error))
      << error;
  EXPECT_EQ(page2.At(40, 60), "255,0,0");    // the bitmap's own colour 14
  EXPECT_EQ(page2.At(41, 60), "0,255,0");    // and its colour 1
  EXPECT_EQ(page2.At(350, 325), "255,0,0");  // the box drawn in the bitmap's shades
  EXPECT_EQ(page2.At(10, 10), "0,0,0");      // a fresh page, not the designer
  ASSERT_TRUE(testing_support::ReadPng((run.Space().Dir() / "page3.png").string(), page3, error))
      << error;
  EXPECT_EQ(page3.At(350, 325), "0,0,0");  // page 3 starts from the standard registers
}

TEST(ShowCommand, TheShowButtonPlaysAndEscapeReturnsToTheDesigner) {
  DesignerRun run(Click(kShow) + "shot during.png\nkey escape\nshot after.png\n" + Click(kNext) +
                      Click(kShow) + "key escape\n",
                  [] {
                    MakeThreePages();
                    designer::Designer().pres.CurrentPage = 1;
                    designer::RefreshCanvas();
                  });
  EXPECT_EQ(run.Ended().status, 0) << run.Ended().message;
  testing_support::RgbImage during, after;
  std::string error;
  ASSERT_TRUE(testing_support::ReadPng((run.Space().Dir() / "during.png").string(), during, error))
      << error;
  EXPECT_EQ(during.At(0, 0), "0,0,170");  // page 1's blue backdrop, the whole screen
  EXPECT_EQ(during.At(639, 479), "0,0,170");
  ASSERT_TRUE(testing_support::ReadPng((run.Space().Dir() / "after.png").string(), after, error))
      << error;
  EXPECT_NE(after.At(0, 0), "0,0,170");
  EXPECT_EQ(designer::Designer().pres.CurrentPage, 2);
}

}  // namespace
}  // namespace designer_test
