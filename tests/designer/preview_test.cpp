/*
 * Runs scripted clicks through the designer and checks what the canvas then holds, mainly by
 * reading the toolkit's label, line, rectangle and circle tables. TwoPages supplies the
 * presentation for the preview tests and the one for New, while the navigation tests add their own
 * pages by script. A page position appears on the canvas moved by 10 to the right and 65 down. An
 * object hidden by a page change stays in window 1 with zero coordinates and colour 7, whereas New
 * clears its record to zeros.
 */
#include "designer/preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "machine/display.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;
using presentation::Presentation;

// Flattens a record into a vector so that one assertion compares it whole and a failure prints all
// its values. The window comes last, and 0 there means the line is in no window.
std::vector<int> Line(int id) {
  const auto& l = toolkit::Toolkit().LineTable[id];
  return {l.x1, l.y1, l.x2, l.y2, l.colour, l.window};
}
std::vector<int> Rectangle(int id) {
  const auto& r = toolkit::Toolkit().RectangleTable[id];
  return {r.x1, r.y1, r.x2, r.y2, r.colour, r.filled, r.window};
}
std::vector<int> Circle(int id) {
  const auto& c = toolkit::Toolkit().CircleTable[id];
  return {c.x, c.y, c.radius, c.colour, c.window};
}

// Sets only the place and the colour. The order and the page that MakeObject filled in stay as
// they are.
void SetShape(presentation::ShapeRecord& s, int x1, int y1, int x2, int y2, int colour) {
  s.x1 = static_cast<int16_t>(x1);
  s.y1 = static_cast<int16_t>(y1);
  s.x2 = static_cast<int16_t>(x2);
  s.y2 = static_cast<int16_t>(y2);
  s.colour = static_cast<int16_t>(colour);
}

// Page 1: a text at (0, 0), a line past the canvas's right edge, a circle, and
// a box and a filled box in the same slot. Page 2: one line.
void TwoPages() {
  presentation::Presentation& p = Designer().pres;
  const int text = MakeObject(2);
  p.PresTextStrings[text] = "Hi";
  p.PresTextTable[text].colour = 4;
  // The x values become 610 and 650 on the canvas, past its right edge at 615. The tests expect
  // them unclipped in the line table.
  SetShape(p.PresLineTable[MakeObject(3)], 600, 10, 640, 10, 2);
  const int circle = MakeObject(9);
  p.PresCircleTable[circle].x = 100;
  p.PresCircleTable[circle].y = 50;
  p.PresCircleTable[circle].radius = 30;
  p.PresCircleTable[circle].colour = 13;
  MakeObject(4);
  // The second box and the second filled box both get slot 2. Their rectangles must still differ,
  // and the tests expect ids 2 and 112.
  SetShape(p.PresBoxTable[MakeObject(4)], 1, 2, 3, 4, 5);
  MakeObject(5);
  SetShape(p.PresFilledBoxTable[MakeObject(5)], 6, 7, 8, 9, 10);
  // Page 2 is set up by hand here, before it becomes the current page and receives its line.
  p.PageExists[2] = 2;
  p.PageNextOrder[2] = 1;
  p.PageCount = 2;
  p.NextPageNumber = 3;
  p.CurrentPage = 2;
  // Slots are counted across the whole presentation, so this line gets slot 2 although it is the
  // first on its page.
  SetShape(p.PresLineTable[MakeObject(3)], 5, 5, 20, 20, 14);
  p.CurrentPage = 1;
}

TEST(Preview, RefreshShowsThePageMappedOntoTheCanvas) {
  DesignerRun run(Click(kRefresh), TwoPages);
  const toolkit::ToolkitState& t = toolkit::Toolkit();
  EXPECT_EQ(t.LabelTexts[1], "Hi");
  EXPECT_EQ(std::vector<int>({t.LabelTable[1].x, t.LabelTable[1].y, t.LabelTable[1].colour,
                              t.LabelTable[1].window}),
            std::vector<int>({10, 65, 4, 1}));
  // 600 + 10 and 10 + 65 give (610, 75). The other objects are moved by the same amounts, and the
  // circle's radius stays 30.
  EXPECT_EQ(Line(1), std::vector<int>({610, 75, 650, 75, 2, 1}));
  EXPECT_EQ(Circle(1), std::vector<int>({110, 115, 30, 13, 1}));
  // A box and a filled box of one slot both show, each as an outline.
  EXPECT_EQ(Rectangle(2), std::vector<int>({11, 67, 13, 69, 5, 0, 1}));
  EXPECT_EQ(Rectangle(112), std::vector<int>({16, 72, 18, 74, 10, 0, 1}));
  EXPECT_EQ(Line(2), std::vector<int>({0, 0, 0, 0, 0, 0})) << "page 2 is not shown";
  // Seven objects were made on page 1: a text, a line, a circle, two boxes and two filled boxes.
  // The next order is therefore 8, before the refresh as well as after it.
  EXPECT_EQ(Designer().pres.PageNextOrder[1], 8) << "the presentation does not change";
}

TEST(Preview, PageChangesHideTheOldPageAndShowTheNew) {
  // What a hidden line looks like: still in window 1, but without length and in colour 7. A line
  // that was never shown has window 0 instead.
  const std::vector<int> blankLine{0, 0, 0, 0, 7, 1};
  {
    DesignerRun run(Click(kRefresh) + Click(kNext), TwoPages);
    EXPECT_EQ(Designer().pres.CurrentPage, 2);
    EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 2");
    EXPECT_EQ(toolkit::Toolkit().LabelTexts[1], "");
    EXPECT_EQ(Line(1), blankLine);
    EXPECT_EQ(Circle(1), std::vector<int>({0, 0, 0, 7, 1}));
    EXPECT_EQ(Rectangle(2), std::vector<int>({0, 0, 0, 0, 7, 0, 1}));
    EXPECT_EQ(Rectangle(112), std::vector<int>({0, 0, 0, 0, 7, 0, 1}));
    // Page 2's line from (5, 5) to (20, 20), moved by 10 and 65.
    EXPECT_EQ(Line(2), std::vector<int>({15, 70, 30, 85, 14, 1}));
  }
  {
    DesignerRun run(Click(kRefresh) + Click(kNext) + Click(kPrevious), TwoPages);
    EXPECT_EQ(Designer().pres.CurrentPage, 1);
    EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 1");
    EXPECT_EQ(Line(2), blankLine);
    // Hiding page 1 blanked only the toolkit's records; coming back fills them again from the
    // presentation.
    EXPECT_EQ(Line(1), std::vector<int>({610, 75, 650, 75, 2, 1}));
  }
}

TEST(Preview, ObjectsShownWhileAPropertyWindowIsOpenStayOnTheCanvas) {
  // The Add window's "Add" opens the property window and then shows the page.
  DesignerRun run(OpenKind(3), TwoPages);
  EXPECT_EQ(toolkit::ActiveWindow(), 3);
  EXPECT_EQ(Circle(1), std::vector<int>({110, 115, 30, 13, 1}));
  EXPECT_EQ(toolkit::Toolkit().LabelTable[1].window, 1);
  // The main window is inactive under the property window, yet its objects must still belong to
  // it, or they would be missing once it is active again.
  EXPECT_EQ(toolkit::Toolkit().WindowTable[1].active, 0);
  // The property window is on top: nothing of the canvas shows inside it.
  const auto& d = machine::Display();
  const toolkit::WindowRecord& w = toolkit::Toolkit().WindowTable[3];
  for (int y = w.y1; y <= w.y2; ++y) {
    for (int x = w.x1; x <= w.x2; ++x) {
      // Colour 13 is the circle's alone among page 1's objects with a set colour, so finding it
      // inside the window points to the circle painted over it.
      ASSERT_NE(d.pixel[y][x], 13) << "the circle shows through at " << x << "," << y;
    }
  }
}

TEST(Preview, AddingAPageEmptiesTheCanvas) {
  DesignerRun run(Click(kRefresh) + OpenKind(11), TwoPages);
  const presentation::Presentation& p = Designer().pres;
  // The run starts on page 1 of two, and the new page still gets number 3, after the last page.
  EXPECT_EQ(p.CurrentPage, 3);
  EXPECT_EQ(p.PageCount, 3);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[1], "");
  EXPECT_EQ(Circle(1), std::vector<int>({0, 0, 0, 7, 1}));
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 3");
}

TEST(Navigation, StaysWithinTheReachablePagesAndUsesUpThePress) {
  // "<<" on page 1 and ">>" on the last page do nothing; a later page change
  // must not pick up their presses.
  DesignerRun run(Click(kPrevious) + OpenKind(11) + Click(kNext) + OpenKind(11));
  const presentation::Presentation& p = Designer().pres;
  // The pages go 1, 2, 2, 3: the first press is refused on page 1, the added page is 2, the next
  // press is refused there, and the second added page is 3. A press still waiting would move the
  // page once more.
  EXPECT_EQ(p.CurrentPage, 3);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 3");

  DesignerRun back(OpenKind(11) + OpenKind(11) + Click(kPrevious));
  EXPECT_EQ(Designer().pres.CurrentPage, 2);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 2");
}

TEST(Navigation, BackTwiceFromThePageAddedLast) {
  DesignerRun run(OpenKind(11) + OpenKind(11) + Click(kPrevious) + Click(kPrevious) +
                  Click(kPrevious));
  // From page 3 the presses lead to 2 and 1, and the third has no effect. Going back does not
  // lower the page count.
  EXPECT_EQ(Designer().pres.CurrentPage, 1);
  EXPECT_EQ(Designer().pres.PageCount, 3);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 1");
}

TEST(NewPresentation, StartsAfreshAndForgetsTheFileName) {
  // The preview is shown during the setup, so page 1's objects are on the canvas, and ">>" then
  // shows page 2's line. New has to clear the traces of both.
  auto prepare = [] {
    TwoPages();
    Designer().FileName = "old.prs";
    designer::ShowPagePreview();
  };
  DesignerRun run(Click(kNext) + Click(kNew), prepare);
  const presentation::Presentation& p = Designer().pres;
  EXPECT_EQ(p.CurrentPage, 1);
  EXPECT_EQ(p.PageCount, 1);
  EXPECT_EQ(p.NextPageNumber, 2);
  EXPECT_EQ(p.PageExists[2], 0);
  EXPECT_EQ(p.PresLineTable[1].page, 0);
  for (int kind = 1; kind <= 10; ++kind) EXPECT_EQ(p.NextSlot[kind], 1) << kind;
  EXPECT_EQ(p.PageNextOrder[1], 1);
  EXPECT_EQ(Designer().FileName, "");
  const toolkit::ToolkitState& t = toolkit::Toolkit();
  EXPECT_EQ(t.LabelTexts[103], " 1");
  EXPECT_EQ(Line(2), std::vector<int>({0, 0, 0, 0, 0, 0})) << "the canvas is emptied";
  EXPECT_EQ(Circle(1), std::vector<int>({0, 0, 0, 0, 0}));
  // Rectangle 101 is the canvas's own frame, so the clearing must pass over it.
  EXPECT_EQ(t.RectangleTable[101].window, 1) << "the canvas itself stays";
}

}  // namespace
}  // namespace designer_test
