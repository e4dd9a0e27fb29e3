// The property windows' fields as a user meets them: Tab from field to field,
// typed numbers beyond the range, long texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"
#include "toolkit/question.h"

namespace designer_test {
namespace {

using designer::Designer;

// The Line window's X digits (number field 1 at (50, 25) of the window at (55, 30)).
constexpr Point kLineX{115, 65};

int Tones() {
  int count = 0;
  for (const machine::ToneRecord& tone : machine::RecordedTones()) count += tone.frequency == 2000;
  return count;
}

TEST(Fields, TabFillsInTheLineWindowFieldByField) {
  struct Case {
    const char* what;
    std::string keys;
    int x1, colour;
  };
  const Case cases[] = {
      {"from a click on X", Click(kLineX) + "type 60\nkey tab\ntype 85\nkey enter\n", 60, 0},
      {"Tab starts with the first field", "key tab\ntype 60\nkey tab\ntype 85\nkey enter\n", 60, 0},
      {"Tab from the colour wraps round to X",
       "key tab\ntype 60\nkey tab\ntype 85\nkey tab\nkey tab\nkey tab\ntype 4\nkey tab\ntype "
       "61\nkey enter\n",
       61, 4},
      {"Shift+Tab starts with the last field and goes back",
       "key shift+tab\ntype 4\nkey shift+tab\nkey shift+tab\nkey shift+tab\ntype 85\nkey "
       "shift+tab\ntype 60\nkey enter\n",
       60, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignerRun run(OpenKind(3) + c.keys + Click(kAddObject));
    const presentation::ShapeRecord& line = Designer().pres.PresLineTable[1];
    EXPECT_EQ(line.x1, c.x1);
    EXPECT_EQ(line.y1, 85);
    EXPECT_EQ(line.colour, c.colour);
    EXPECT_EQ(Tones(), 0);
  }
}

TEST(Fields, ATypedNumberBeyondTheRangeIsHeldWithTheTone) {
  DesignerRun run(OpenKind(3) + Click(kLineX) + "type -25\nkey tab\ntype 479\nkey tab\n" +
                  "key tab\ntype 9999\nkey enter\n" + Click(kAddObject));
  const presentation::ShapeRecord& line = Designer().pres.PresLineTable[1];
  EXPECT_EQ(line.x1, 0);
  EXPECT_EQ(line.y1, 479);
  EXPECT_EQ(line.y2, 480);
  // -25, and 9999: its fourth digit does not fit and 999 is held at 480.
  EXPECT_EQ(Tones(), 3);
}

// The Bitmap window's file field (text field 1 at (5, 106)), and the buttons of
// the question a name that cannot be read asks, at (55, 90) on the screen.
constexpr Point kPictureFile{100, 145};
constexpr Point kKeepName{104, 191}, kBackToWindow{205, 191};

TEST(Fields, AddAsksAboutAFileThatCannotBeRead) {
  struct Case {
    const char* what;
    std::string answer;
    int window;   // active at the end
    int bitmaps;  // made
  };
  const Case cases[] = {
      {"OK keeps the name", Click(kKeepName), 1, 1},
      {"Cancel goes back to the window", Click(kBackToWindow), 3, 0},
      {"so does Escape", "key escape\n", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignerRun run(OpenKind(7) + Click(kPictureFile) + "type none.bmp\nkey enter\n" +
                    Click(kAddObject) + "shot asked.png\n" + c.answer);
    EXPECT_EQ(toolkit::ActiveWindow(), c.window);
    EXPECT_EQ(Designer().pres.NextSlot[7], 1 + c.bitmaps);
    if (c.bitmaps == 1) {
      EXPECT_EQ(Designer().pres.PresBitmapFiles[1], "none.bmp");
    }
    if (c.window == 3) {
      EXPECT_EQ(toolkit::TextFieldValue(1), "none.bmp");
    }
  }
  // The question itself.
  DesignerRun asked(OpenKind(8) + Click(kPictureFile) + "type none.ico\nkey enter\n" +
                    Click(kAddObject));
  EXPECT_EQ(toolkit::ActiveWindow(), 4);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[toolkit::kQuestionLabel],
            "The file none.ico cannot be read (missing)");
  // A file that is there is taken without a word.
  DesignerRun there(
      OpenKind(7) + Click(kPictureFile) + "type pic.bmp\nkey enter\n" + Click(kAddObject), [] {
        std::string bmp(62, '\0');
        bmp[0] = 'B', bmp[1] = 'M', bmp[28] = 1;
        std::FILE* f = std::fopen("pic.bmp", "wb");
        std::fwrite(bmp.data(), 1, bmp.size(), f);
        std::fclose(f);
      });
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
  EXPECT_EQ(Designer().pres.PresBitmapFiles[1], "pic.bmp");
}

int PixelAt(Point p) {
  return machine::ReadPixel(p.x, p.y);
}

// Each kind's colour field (window coordinates, range 0..15): the swatch's
// middle lies at (x + 52, y + 11) of the window at (55, 30).
struct ColourField {
  int kind, x, y;
  Point Swatch() const { return {55 + x + 52, 30 + y + 11}; }
  Point Up() const { return NumberUp(x, y, 15); }
};
constexpr ColourField kColourFields[] = {
    {2, 180, 75}, {3, 50, 105}, {4, 50, 105}, {5, 50, 105}, {6, 50, 25}, {9, 50, 125},
};

TEST(Fields, EveryColourFieldShowsItsColourInASwatch) {
  for (const ColourField& f : kColourFields) {
    SCOPED_TRACE("kind " + std::to_string(f.kind));
    DesignerRun run(OpenKind(f.kind) + Click(f.Up()) + Click(f.Up()));
    EXPECT_EQ(toolkit::ActiveWindow(), 3);
    // Colour 2 inside a black outline of 13 pixels.
    const Point mid = f.Swatch();
    EXPECT_EQ(PixelAt(mid), 2);
    EXPECT_EQ(PixelAt({mid.x - 5, mid.y - 5}), 2);
    EXPECT_EQ(PixelAt({mid.x - 6, mid.y - 6}), 0);
    EXPECT_EQ(PixelAt({mid.x + 6, mid.y + 6}), 0);
    EXPECT_NE(PixelAt({mid.x + 7, mid.y + 7}), 0);
  }
  // The Font window has no colour field, and no swatch.
  DesignerRun font(OpenKind(1));
  EXPECT_EQ(Designer().swatch.window, 0);
}

TEST(Fields, TheSwatchStaysRightOfAFieldWidenedForAValueFromAFile) {
  // Colour 100 widens the field to three digits: its box is 48 pixels, and
  // the swatch (the colour's low four bits) stands 6 pixels right of it.
  DesignerRun run("", [] {
    const int slot = MakeObject(3);
    Designer().pres.PresLineTable[slot].colour = 100;
    designer::OpenChangeWindow({3, slot}, 2);
  });
  EXPECT_EQ(PixelAt({165, 146}), 4);
  EXPECT_EQ(PixelAt({159, 140}), 0);
}

// The Line window's swatch opens the Colours window at (172, 130): colour c
// has its square at (184 + 46 (c % 4), 160 + 26 (c / 4)), 20 pixels wide.
Point ColourInWindow(int c) {
  return {184 + 46 * (c % 4) + 10, 160 + 26 * (c / 4) + 10};
}

TEST(Fields, TheColoursWindowPutsTheColourClickedIntoTheField) {
  const Point swatch = kColourFields[1].Swatch();
  {
    DesignerRun run(OpenKind(3) + Click(swatch));
    EXPECT_EQ(toolkit::ActiveWindow(), 4);
    EXPECT_EQ(toolkit::Toolkit().WindowTitles[4], "Colours");
    for (int c = 0; c < 16; ++c) EXPECT_EQ(PixelAt(ColourInWindow(c)), c) << c;
  }
  DesignerRun run(OpenKind(3) + Click(swatch) + Click(ColourInWindow(12)));
  EXPECT_EQ(toolkit::ActiveWindow(), 3);
  EXPECT_EQ(toolkit::NumberFieldValue(5), 12);
  EXPECT_EQ(PixelAt(swatch), 12);
  // Nothing of the Colours window is left on the screen.
  EXPECT_EQ(PixelAt(ColourInWindow(14)), PixelAt({600, 300}));

  // Escape (and the close box) put it aside without a colour.
  DesignerRun escaped(OpenKind(3) + Click(swatch) + "key escape\n");
  EXPECT_EQ(toolkit::ActiveWindow(), 3);
  EXPECT_EQ(toolkit::NumberFieldValue(5), 0);

  DesignerRun added(OpenKind(3) + Click(swatch) + Click(ColourInWindow(9)) + Click(kAddObject));
  EXPECT_EQ(Designer().pres.PresLineTable[1].colour, 9);
}

}  // namespace
}  // namespace designer_test
