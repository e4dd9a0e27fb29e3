// norvane-show's contact sheet and handouts, run from build/bin: the sheet's
// layout and thumbnails against the reduction rule applied to the exported
// pages, and the handout PDF's sheets and page images read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ColourImage;

// Runs the show program on a generated deck and checks its two printed forms, the contact sheet
// and the handout PDF, against page pictures from a plain export of that deck. Both tests write
// the deck and export the pages first, since the expected pixels are read from those files. Then
// they run the program again for each case and compare page by page. File names are relative
// throughout, so the workspace's folder has to be the current one.
int Show(const testing_support::Workspace& ws, const std::string& arguments,
         std::string* err = nullptr) {
  const std::string command =
      testing_support::ProgramPath("norvane-show") + " " + arguments + " >show.out 2>show.err";
  const int raw = std::system(command.c_str());
  if (err != nullptr) *err = ws.Read("show.err");
  // The exit code means something only after a normal exit; a run ended by a signal gives -1, so
  // it can't pass for success.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Seven pages (page 4 not declared, so six are shown): page q has a
// backdrop of colour q (none on page 1), a one-pixel line, a small text and
// a box of its own size.
std::string Deck() {
  std::string s;
  for (int q : {1, 2, 3, 5, 6, 7, 8}) {
    s += "page\n" + std::to_string(q) + "\n";
    if (q > 1) s += "screen\n" + std::to_string(q) + "\n";
    // The line's height and the box's right edge both depend on q, so a page in the wrong place
    // shows up: page 1 has them at 41 and 140, page 8 at 48 and 280.
    s += "line\n10," + std::to_string(40 + q) + ",630," + std::to_string(40 + q) + ",15\n";
    s += "text\n20,300,\"Page " + std::to_string(q) + " says hello\",14,0\n";
    s += "fillbox\n100,100," + std::to_string(120 + 20 * q) + ",200,12\n";
  }
  return s;
}

// The gap at 4 parts index from page number: index 3 is page 5, which is why `--from 4` below
// starts at index 3.
const int kShown[] = {1, 2, 3, 5, 6, 7, 8};

std::string Two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

TEST(ShowSheets, TheContactSheetHoldsEveryPagesThumbnailByTheRule) {
  testing_support::Workspace ws;
  ws.Write("deck.prs", Deck());
  ASSERT_EQ(Show(ws, "deck.prs --export pages"), 0);
  struct Case {
    std::string options;
    int first;  // the index in kShown of the first page on the sheet
  };
  for (const Case& c : {Case{"", 0}, Case{" --from 4", 3}}) {
    SCOPED_TRACE(c.options);
    std::string err;
    ASSERT_EQ(Show(ws, "deck.prs --export sheet.png --sheet" + c.options, &err), 0) << err;
    const ColourImage sheet = testing_support::ReadPngColours("sheet.png");
    const int count = static_cast<int>(std::size(kShown)) - c.first;
    // Rounded up to whole rows of four: seven pages need 2 rows, the four from page 5 on need 1.
    const int rows = (count + 3) / 4;
    // Each cell is a 128-pixel thumbnail and an 8-pixel gap, after a left margin of 8: 8 + 4 * 136
    // = 552. Downwards it is 96 rows of thumbnail, 16 of number and 8 of gap.
    ASSERT_EQ(sheet.width, 552);
    ASSERT_EQ(sheet.height, 8 + 120 * rows);
    EXPECT_EQ(sheet.At(0, 0), 7);
    EXPECT_EQ(sheet.At(551, sheet.height - 1), 7);
    // Goes on to the end of the last row, so cells without a page are checked too: with seven
    // pages, k = 7 has its corner at 416,128 and must be blank.
    for (int k = 0; k < 4 * rows; ++k) {
      const int x0 = 8 + 136 * (k % 4), y0 = 8 + 120 * (k / 4);
      SCOPED_TRACE("k " + std::to_string(k));
      if (k >= count) {
        EXPECT_EQ(sheet.At(x0 + 64, y0 + 48), 7) << "no page there";
        continue;
      }
      const int page = kShown[c.first + k];
      const ColourImage expected = testing_support::ThumbnailByTheRule(
          testing_support::ReadPngColours("pages/page-" + Two(page) + ".png"), page > 1 ? page : 0);
      // Counted rather than expected pixel by pixel, so a bad thumbnail gives one failure and not
      // up to 12288.
      int differences = 0;
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) differences += sheet.At(x0 + x, y0 + y) != expected.At(x, y);
      EXPECT_EQ(differences, 0) << "page " << page;
      // The number: colour 0 on colour 7, only in the 16 rows under the
      // thumbnail, about its middle.
      int ink = 0, left = 128, right = -1;
      for (int y = 96; y < 112; ++y) {
        for (int x = 0; x < 128; ++x) {
          const uint8_t v = sheet.At(x0 + x, y0 + y);
          ASSERT_TRUE(v == 0 || v == 7) << int{v};
          if (v != 0) continue;
          ++ink;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
      // With no ink at all, left and right would still average 63 and pass the check of the
      // middle, so this one is needed as well.
      EXPECT_GT(ink, 5);
      EXPECT_LE(std::abs((left + right) / 2 - 64), 4) << left << ".." << right;
    }
  }
}

TEST(ShowSheets, HandoutsHoldEveryPageImageAsTheExportDrawsIt) {
  if (testing_support::RunCommand("command -v pdfimages >/dev/null && command -v pdfinfo "
                                  ">/dev/null") != 0)
    GTEST_SKIP() << "needs poppler's pdfimages and pdfinfo";
  testing_support::Workspace ws;
  ws.Write("deck.prs", Deck());
  ASSERT_EQ(Show(ws, "deck.prs --export pages"), 0);
  struct Case {
    int perSheet;
    std::string from;
    int first;  // the index in kShown of the first page
  };
  const Case cases[] = {{1, "", 0}, {2, "", 0}, {3, "", 0},         {4, "", 0},
                        {6, "", 0}, {9, "", 0}, {4, " --from 6", 4}};
  for (const Case& c : cases) {
    // The suffix keeps the two cases of four a sheet apart. In a shared folder, the fourth image
    // of the full run would still be there when the three-page run checks that no further image
    // exists.
    const std::string n = std::to_string(c.perSheet) + (c.from.empty() ? "" : "-from");
    SCOPED_TRACE(n + c.from);
    std::string err;
    ASSERT_EQ(
        Show(ws,
             "deck.prs --export h" + n + ".pdf --handout " + std::to_string(c.perSheet) + c.from,
             &err),
        0)
        << err;
    const int count = static_cast<int>(std::size(kShown)) - c.first;
    ASSERT_EQ(testing_support::RunCommand("pdfinfo h" + n + ".pdf > info.txt"), 0);
    // Sheets are rounded up: seven pages at three a sheet make 3. The newline in the pattern makes
    // the whole number match, not just its first digits.
    EXPECT_NE(ws.Read("info.txt")
                  .find("Pages:           " +
                        std::to_string((count + c.perSheet - 1) / c.perSheet) + "\n"),
              std::string::npos)
        << ws.Read("info.txt");
    EXPECT_NE(ws.Read("info.txt").find("595.276 x 841.89 pts (A4)"), std::string::npos);
    // pdfimages doesn't create the folder it writes to.
    fs::create_directories("images" + n);
    ASSERT_EQ(testing_support::RunCommand("pdfimages -png h" + n + ".pdf images" + n + "/i"), 0);
    for (int k = 0; k < count; ++k) {
      const int page = kShown[c.first + k];
      SCOPED_TRACE("page " + std::to_string(page));
      char name[64];
      std::snprintf(name, sizeof name, "images%s/i-%03d.png", n.c_str(), k);
      const ColourImage image = testing_support::ReadPngColours(name);
      const ColourImage exported =
          testing_support::ReadPngColours("pages/page-" + Two(page) + ".png");
      EXPECT_EQ(image.width, 640);
      EXPECT_TRUE(image.pixel == exported.pixel);
    }
    char after[64];
    // pdfimages numbers from 000 without gaps, so if the name after the last page is free, there
    // are no more images.
    std::snprintf(after, sizeof after, "images%s/i-%03d.png", n.c_str(), count);
    EXPECT_FALSE(fs::exists(after)) << "one image a page";
  }
}

}  // namespace
