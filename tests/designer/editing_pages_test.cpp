// The Delete window's entries, Edit, Earlier and Later; deleting and copying
// pages; a canvas that leaves no marks; the close box's restore; the number
// field's hit area. Through the input script.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/preview.h"
#include "presentation/script.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;
using presentation::Presentation;

presentation::Presentation& Pres() {
  return Designer().pres;
}

// The Delete window's buttons beside its list (see the README).
const Point kEarlier{239, 148};
const Point kLater{231, 188};
const Point kDeleteWindowClose{45, 60};

int Circle(int radius) {
  const int slot = MakeObject(9);
  // The values are order, x, y, radius, colour and page. The whole record is replaced, so the
  // order MakeObject gave has to be written back along with the current page, or the circle would
  // lose its place on the page.
  Pres().PresCircleTable[slot] = {Pres().PresCircleTable[slot].order, 100, 100,
                                  static_cast<int16_t>(radius),       4,   Pres().CurrentPage};
  return slot;
}

// Sets single fields and so keeps the order and page from MakeObject. Box(200) is saved as "box
// 200,10,300,110,1".
int Box(int x1) {
  const int slot = MakeObject(4);
  presentation::ShapeRecord& s = Pres().PresBoxTable[slot];
  s.x1 = static_cast<int16_t>(x1);
  s.y1 = 10;
  s.x2 = static_cast<int16_t>(x1 + 100);
  s.y2 = 110;
  s.colour = 1;
  return slot;
}

// What a Save writes for the presentation as the run left it.
std::string Saved(const DesignerRun& run) {
  // The file is read back through the run's workspace, so the run must still be alive here.
  EXPECT_TRUE(presentation::SavePresentation(Pres(), "out.prs").ok);
  return run.Space().Read("out.prs");
}

// The keyword lines of a saved script with their value lines, page by page:
// "circle 100,100,30,4" and so on; a "page" line starts a new page.
std::vector<std::vector<std::string>> PagesOf(const std::string& script) {
  std::vector<std::vector<std::string>> pages;
  std::istringstream in(script);
  std::string line, keyword;
  while (std::getline(in, line)) {
    // getline stops at the line feed and leaves a carriage return, which would keep the line from
    // matching a keyword.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "page") {
      pages.emplace_back();
      // The number is read past and not kept, so the result tells pages apart by their place
      // alone.
      std::getline(in, line);  // its number
    } else if (line == "box" || line == "circle" || line == "text" || line == "wait") {
      keyword = line;
      std::getline(in, line);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!pages.empty()) pages.back().push_back(keyword + " " + line);
    }
  }
  return pages;
}

TEST(DeleteWindow, EntriesTellObjectsOfOneKindApart) {
  auto prepare = [] {
    const int font = MakeObject(1);
    Pres().PresFontFiles[font] = "fonts\\verdana.fon";
    Pres().PresFontTable[font].port = 10;
    const int text = MakeObject(2);
    Pres().PresTextStrings[text] = "Welcome";
    // A whole record replaces the one MakeObject filled, so its first value must repeat the
    // object's order: the line is the third object made, the circle below the eighth.
    Pres().PresLineTable[MakeObject(3)] = {3, 10, 20, 30, 40, 1, 1};
    Pres().PresFilledBoxTable[MakeObject(5)] = {4, 1, 2, 3, 4, 5, 1};
    Pres().PresBackdropTable[MakeObject(6)].colour = 9;
    Pres().PresBitmapFiles[MakeObject(7)] = "LOGO.BMP";
    Pres().PresIconFiles[MakeObject(8)] = "APP.ICO";
    Pres().PresCircleTable[MakeObject(9)] = {8, 320, 240, 50, 4, 1};
    MakeObject(10);
  };
  DesignerRun run(Click(kToolbarDelete), prepare);
  // The empty first entry lines the index up with the list's positions, which start at 1. Nine
  // objects come first, so the page entry is at 10.
  const std::vector<std::string> expected = {
      "",
      "Font 1 fonts\\verdana.fon p10",
      "Text 1 Welcome",
      "Line 1 10,20 30,40",
      "Filled Box 1 1,2 3,4",
      "Backdrop 1 c9",
      "Bitmap 1 LOGO.BMP",
      "Icon 1 APP.ICO",
      "Circle 1 320,240 r50",
      "Action Wait 1",
      "Page 1",
  };
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(Pres().DeleteList[s], expected[s]) << s;
  // The rows show what fits beside the scroll bar.
  EXPECT_EQ(toolkit::Toolkit().ListItems[1][2], "Text 1 Welcome");
  // The row is cut and ends in dots, while DeleteList keeps the whole text with the port.
  EXPECT_EQ(toolkit::Toolkit().ListItems[1][1].substr(0, 7), "Font 1 ");
  EXPECT_EQ(
      toolkit::Toolkit().ListItems[1][1].substr(toolkit::Toolkit().ListItems[1][1].size() - 3),
      "...");
}

TEST(DeleteWindow, EarlierAndLaterSwapNeighboursAndTheFileFollows) {
  struct Case {
    const char* what;
    std::string steps;
    std::vector<std::string> written;
  };
  const std::string box1 = "box 10,10,110,110,1", box2 = "box 200,10,300,110,1";
  // The boxes start with orders 1 and 2, and the file follows the order, so a swap shows as the
  // two lines changing places. The last case clicks Later and then Earlier without choosing again:
  // the moved box stays chosen, so the second click takes it back.
  const Case cases[] = {
      {"the second earlier", Click(ListRow(1)) + Click(kEarlier), {box2, box1}},
      {"the first later", Click(ListRow(0)) + Click(kLater), {box2, box1}},
      {"the first earlier: nothing before it", Click(ListRow(0)) + Click(kEarlier), {box1, box2}},
      {"the second later: nothing after it", Click(ListRow(1)) + Click(kLater), {box1, box2}},
      {"later twice: back where it was",
       Click(ListRow(0)) + Click(kLater) + Click(kEarlier),
       {box1, box2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignerRun run(Click(kToolbarDelete) + c.steps + Click(kDeleteWindowClose), [] {
      Box(10);
      Box(200);
    });
    EXPECT_EQ(PagesOf(Saved(run)), (std::vector<std::vector<std::string>>{c.written}));
  }
  // The window stays, the list in the new order, the moved entry still chosen.
  DesignerRun open(Click(kToolbarDelete) + Click(ListRow(1)) + Click(kEarlier), [] {
    Box(10);
    Box(200);
  });
  EXPECT_EQ(toolkit::ActiveWindow(), 2);
  // The number in an entry is the slot, which a move leaves alone; only the two orders change
  // places.
  EXPECT_EQ(Pres().DeleteList[1], "Box 2 200,10 300,110");
  EXPECT_EQ(toolkit::ListSelection(1), 1);
  EXPECT_EQ(std::vector<int>({Pres().PresBoxTable[1].order, Pres().PresBoxTable[2].order}),
            std::vector<int>({2, 1}));
}

TEST(DeleteWindow, TheCanvasPaintsTheLaterOfTwoBoxesOnTop) {
  auto crossing = [] {
    // The order comes first and the colour next to last. Box 1 has colour 1 and box 2 colour 4, so
    // the pixel where they cross tells which was painted last.
    Pres().PresBoxTable[MakeObject(4)] = {1, 10, 10, 110, 110, 1, 1};
    Pres().PresBoxTable[MakeObject(4)] = {2, 60, 60, 160, 160, 4, 1};
    designer::ShowPagePreview();
  };
  // Where box 1's right edge crosses box 2's top edge: presentation (110, 60).
  auto crossingColour = [] { return CurrentScreen()[static_cast<size_t>((60 + 75) * 640 + 130)]; };
  DesignerRun before(Click(kRefresh), crossing);
  EXPECT_EQ(crossingColour(), 4);
  // The pixel looked at, (130, 135) on the screen, lies under the Delete window's list, so the
  // window is closed before the colour is read.
  DesignerRun after(
      Click(kToolbarDelete) + Click(ListRow(1)) + Click(kEarlier) + Click(kDeleteWindowClose),
      crossing);
  EXPECT_EQ(crossingColour(), 1) << "box 1 now comes later";
}

// Three pages, a circle of radius 10, 20 and 30 on pages 1, 2 and 3.
void ThreePages() {
  Circle(10);
  MakePage();
  Circle(20);
  MakePage();
  Circle(30);
  // MakePage makes its page current, so each circle landed on a page of its own. Setting the field
  // goes back to page 1, but the label and the canvas follow only through the two calls after it.
  Pres().CurrentPage = 1;
  designer::SetPageLabel();
  designer::ShowPagePreview();
}

TEST(PageDelete, DeletesThePageAndMovesTheLaterPagesDown) {
  struct Case {
    const char* what;
    std::string toPage;
    int shownPage;
    std::vector<std::vector<std::string>> written;
  };
  const std::string r10 = "circle 100,100,10,4", r20 = "circle 100,100,20,4",
                    r30 = "circle 100,100,30,4";
  // The view keeps its page number when a later page moves down into it: deleting page 2 of 3
  // shows the old page 3 as page 2. When the last page goes, the view falls back to the new last
  // one.
  const Case cases[] = {
      {"page 1", "", 1, {{r20}, {r30}}},
      {"the middle page", Click(kNext), 2, {{r10}, {r30}}},
      {"the last page", Click(kNext) + Click(kNext), 2, {{r10}, {r20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The page entry follows the page's one object.
    DesignerRun run(c.toPage + Click(kToolbarDelete) + Click(ListRow(1)) + Click(kDeleteEntry),
                    ThreePages);
    EXPECT_EQ(PagesOf(Saved(run)), c.written);
    EXPECT_EQ(Pres().PageCount, 2);
    // Page numbers close up, so the next one is again one above the count.
    EXPECT_EQ(Pres().NextPageNumber, 3);
    EXPECT_EQ(Pres().CurrentPage, c.shownPage);
    EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " " + std::to_string(c.shownPage));
    // The expected radius comes from the first line written for the shown page: with page 1
    // deleted that line is r20, so the canvas must show 20.
    const int radius = c.written[static_cast<size_t>(c.shownPage - 1)][0] == r30   ? 30
                       : c.written[static_cast<size_t>(c.shownPage - 1)][0] == r20 ? 20
                                                                                   : 10;
    int shownSlot = 0;
    // The canvas keeps a circle under its slot, and after a delete the page number no longer tells
    // the slot, so it is looked up by page.
    for (int slot = 1; slot <= 3; ++slot) {
      if (Pres().PresCircleTable[slot].page == c.shownPage) shownSlot = slot;
    }
    EXPECT_EQ(toolkit::Toolkit().CircleTable[shownSlot].radius, radius) << "on the canvas";
  }
}

TEST(PageDelete, TheOnlyPageIsLeftEmpty) {
  DesignerRun run(Click(kToolbarDelete) + Click(ListRow(1)) + Click(kDeleteEntry), [] {
    Circle(10);
    designer::ShowPagePreview();
  });
  EXPECT_EQ(Pres().PageCount, 1);
  EXPECT_EQ(Pres().PresCircleTable[1].page, 0);
  EXPECT_EQ(toolkit::Toolkit().CircleTable[1].radius, 0) << "gone from the canvas";
  // One page with no objects: the delete empties the only page but keeps it, in the count and in
  // the file.
  EXPECT_EQ(PagesOf(Saved(run)), (std::vector<std::vector<std::string>>{{}}));
}

std::string PageCopy() {
  // Entry 12 lies below the six visible rows, so this clicks down six times and then on the bottom
  // row.
  return Click(kToolbarAdd) + ChooseEntry(12) + Click(kAddKind);
}

TEST(PageCopy, ANewLastPageWithACopyOfEveryObject) {
  DesignerRun run(PageCopy(), [] {
    Circle(10);
    Pres().PresTextStrings[MakeObject(2)] = "Hello";
    MakeObject(10);
    designer::ShowPagePreview();
  });
  const std::vector<std::string> page = {"circle 100,100,10,4", "text 0,0,\"Hello\",0,0", "wait"};
  const auto written = PagesOf(Saved(run));
  // Ends the test when a page is missing, because the lines below index both.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].size(), 3u);
  EXPECT_EQ(written[0], written[1]) << "the same objects in the same order";
  EXPECT_EQ(Pres().CurrentPage, 2);
  EXPECT_EQ(Pres().PageCount, 2);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 2");
  EXPECT_EQ(Pres().PresCircleTable[2].page, 2) << "a new slot";
  EXPECT_EQ(Pres().PresTextStrings[2], "Hello");
  EXPECT_EQ(toolkit::Toolkit().CircleTable[2].radius, 10) << "shown";
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
}

TEST(PageCopy, CopiesNothingPastTheLimitsAndSaysWhy) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* message;
  };
  const Case cases[] = {
      {"circles",
       [] {
         Circle(10);
         Circle(10);
         // With slot 100 next there is room for one more circle, but the page has two. The copy is
         // refused as a whole, not made with the one that fits.
         Pres().NextSlot[9] = 100;
       },
       "Cannot copy the page: it has 2 circles, and only 1 more circles can be added to one "
       "presentation"},
      {"pages",
       [] {
         Circle(10);
         // The limit is judged by the next page number, 51 here, although the presentation still
         // holds one page.
         Pres().NextPageNumber = 51;
       },
       "Cannot copy the page: a presentation has at most 50 pages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The click closes the message box. Its text is looked for on stderr, so the run is told to
    // capture that.
    DesignerRun run(PageCopy() + Click(kMessageOk), c.prepare, true);
    EXPECT_NE(run.Stderr().find(c.message), std::string::npos) << run.Stderr();
    EXPECT_EQ(Pres().PageCount, 1);
    EXPECT_EQ(Pres().CurrentPage, 1);
    EXPECT_EQ(Pres().PresCircleTable[3].page, 0) << "nothing copied";
  }
}

// Objects reaching past the canvas on every side.
void FarObjects() {
  // Set field by field, the circle keeps order 1 from MakeObject; the whole records below have to
  // name orders 2, 3 and 4 themselves. The circle reaches to x 720 and y 540.
  presentation::CircleRecord& c = Pres().PresCircleTable[MakeObject(9)];
  c.x = 600;
  c.y = 420;
  c.radius = 120;
  c.colour = 12;
  Pres().PresLineTable[MakeObject(3)] = {2, 0, 0, 640, 480, 14, 1};
  const int text = MakeObject(2);
  Pres().PresTextTable[text] = {3, 10, 560, 470, 1, 1};
  Pres().PresTextStrings[text] = "A text beyond the canvas's right edge";
  Pres().PresBoxTable[MakeObject(4)] = {4, 500, 300, 640, 480, 2, 1};
}

TEST(Canvas, NothingDrawnReachesOutsideItsInside) {
  DesignerRun far(Click(kRefresh), FarObjects);
  // Copied now, because the next run resets the display. Comparing with a run without objects
  // cancels out the toolbar and the frame.
  const Screen withObjects = CurrentScreen();
  DesignerRun bare(Click(kRefresh));
  const Screen without = CurrentScreen();
  int differences = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Presentation point (0, 0) falls on screen (20, 75), so the first pixel inside is that of
      // point (1, 1).
      const bool inside = x >= 21 && x <= 614 && y >= 76 && y <= 454;
      const size_t i = static_cast<size_t>(y * 640 + x);
      if (!inside && withObjects[i] != without[i]) ++differences;
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(Canvas, APageChangeLeavesNothingOfTheOldPage) {
  auto twoPages = [](bool withObjects) {
    // Returns the prepare step for a run. The objects are made before MakePage and so belong to
    // page 1; page 2 is empty in both runs, and a difference after Next can only be left over from
    // page 1.
    return [withObjects] {
      if (withObjects) FarObjects();
      MakePage();
      Pres().CurrentPage = 1;
      designer::SetPageLabel();
      designer::ShowPagePreview();
    };
  };
  DesignerRun left(Click(kNext), twoPages(true));
  const Screen afterChange = CurrentScreen();
  DesignerRun empty(Click(kNext), twoPages(false));
  EXPECT_EQ(CompareScreens(afterChange, CurrentScreen(), "page_change_leftovers"), "");
}

TEST(CloseBox, PutsBackTheScreenFromBeforeTheWindowOpened) {
  // The Text window is wider than the Add window below it.
  DesignerRun closed(OpenKind(2) + Click({65, 40}));
  const Screen afterClose = CurrentScreen();
  // The same clicks without the Add window's "Add": the Text window never opens, so this is the
  // screen that closing it must bring back.
  DesignerRun chosen(Click(kToolbarAdd) + ChooseEntry(2));
  EXPECT_EQ(CompareScreens(afterClose, CurrentScreen(), "close_box_restore"), "");
}

TEST(NumberFields, TheTopRowsOfAFieldsBoxTypeIntoThatField) {
  // The Line window's fields 1 and 2 lie 20 rows apart, their boxes 23 tall:
  // field 2's box starts at screen row 75, inside field 1's old typing area.
  for (int row : {75, 76, 77}) {
    // Field 1's box covers rows 55 to 77 and field 2's begins at 75, so these are the three rows
    // they share, and field 2 gets them.
    SCOPED_TRACE(row);
    DesignerRun run(OpenKind(3) + Click({115, row}) + "type 123\nkey enter\n");
    EXPECT_EQ(toolkit::NumberFieldValue(1), 0);
    EXPECT_EQ(toolkit::NumberFieldValue(2), 123);
  }
  // Row 74 is the last one that belongs to field 1 alone.
  DesignerRun above(OpenKind(3) + Click({115, 74}) + "type 123\nkey enter\n");
  EXPECT_EQ(toolkit::NumberFieldValue(1), 123) << "field 1's own box";
}

}  // namespace
}  // namespace designer_test
