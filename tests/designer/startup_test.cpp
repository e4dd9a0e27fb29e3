/*
 * Starts the designer with an empty or a very short input script and checks the state it is left
 * in. Each test makes one DesignerRun and then reads the toolkit's tables and the designer's
 * document, which outlast the script.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/designer_state.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

TEST(StartUp, MainWindowControlsAndPresentationState) {
  DesignerRun run("");
  EXPECT_EQ(run.Ended().status, 0) << run.Ended().message;

  const toolkit::ToolkitState& t = toolkit::Toolkit();
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
  EXPECT_EQ(t.WindowTitles[1], "Norvane OS Presentations - Designer");
  const toolkit::WindowRecord& w = t.WindowTable[1];
  EXPECT_EQ(std::vector<int>({w.x1, w.y1, w.x2, w.y2}), std::vector<int>({10, 10, 630, 470}));

  struct Button {
    int id;
    const char* caption;
    int x, y;
  };
  // Positions are relative to the window, whose corner is at (10, 10), so "New" at (5, 5) starts
  // at screen point (15, 15).
  for (const Button& b :
       {Button{1, "New", 5, 5}, Button{2, "Open", 78, 5}, Button{3, "Save", 161, 5},
        Button{4, "Add", 253, 5}, Button{5, "Refresh", 325, 5}, Button{6, "Delete", 439, 5},
        Button{7, "Exit", 534, 5}, Button{20, "<<", 453, 381}, Button{21, ">>", 539, 381},
        Button{22, "Show", 5, 381}, Button{26, "Pages", 365, 381}}) {
    SCOPED_TRACE(b.caption);
    EXPECT_EQ(t.ButtonCaptions[b.id], b.caption);
    EXPECT_EQ(t.ButtonTable[b.id].x, b.x);
    EXPECT_EQ(t.ButtonTable[b.id].y, b.y);
    EXPECT_EQ(t.ButtonTable[b.id].window, 1);
  }
  const toolkit::RectangleRecord& canvas = t.RectangleTable[101];
  // The canvas corner (10, 65) plus the window's (10, 10) puts presentation point (0, 0) at screen
  // point (20, 75).
  EXPECT_EQ(std::vector<int>({canvas.x1, canvas.y1, canvas.x2, canvas.y2, canvas.colour,
                              canvas.filled, canvas.window}),
            std::vector<int>({10, 65, 605, 445, 15, 0, 1}));
  // The page number takes two places, so a single digit has a space before it.
  EXPECT_EQ(t.LabelTexts[103], " 1");
  EXPECT_EQ(t.LabelTable[103].x, 519);
  EXPECT_EQ(t.LabelTable[103].y, 415);
  EXPECT_EQ(t.LabelTable[103].colour, 0);

  const presentation::Presentation& p = designer::Designer().pres;
  EXPECT_EQ(p.CurrentPage, 1);
  EXPECT_EQ(p.PageCount, 1);
  // Page 1 exists from the start, so the next page made gets number 2, while the first object on
  // page 1 gets order 1.
  EXPECT_EQ(p.NextPageNumber, 2);
  EXPECT_EQ(p.PageExists[1], 1);
  EXPECT_EQ(p.PageNextOrder[1], 1);
  EXPECT_EQ(p.TypeNames[11], "Page");
  EXPECT_TRUE(designer::Designer().FileName.empty());
}

TEST(StartUp, SavesTheBareScreenBeforeAnyWindow) {
  DesignerRun run("");
  const Screen bare = SavedScreen("TEMP");
  // Stops here when there is no picture, since an empty screen would match the empty one built
  // from its size below.
  ASSERT_FALSE(bare.empty()) << "TEMP0.BSV .. TEMP3.BSV missing";
  EXPECT_EQ(CompareScreens(bare, Screen(bare.size(), 0), "startup-bare"), "");
}

TEST(StartUp, ExitEndsTheRunAtOnceAndTheToolbarButtonsOfNoCommandChangeNothing) {
  // With a single page, << and >> have nowhere to go. The Add click comes after Exit and would
  // leave window 2 active if it were still carried out.
  DesignerRun run(Click(kPrevious) + Click(kNext) + Click(kExit) + Click(kToolbarAdd));
  EXPECT_EQ(run.Ended().status, 0);
  EXPECT_EQ(toolkit::ActiveWindow(), 1) << "the click after Exit must not have run";
  EXPECT_EQ(designer::Designer().pres.CurrentPage, 1);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 1");
}

}  // namespace
}  // namespace designer_test
