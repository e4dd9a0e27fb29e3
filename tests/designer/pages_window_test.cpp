// The Pages window through the input script: its thumbnails against the
// reduction rule, going to a page, inserting, copying, deleting and moving
// pages (the saved file checked after each, and each taken back and put back),
// the limits' messages and scrolling past twelve pages.
#include "designer/pages_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/undo.h"
#include "presentation/script.h"
#include "show/show.h"
#include "tests/designer/designer_run.h"
#include "tests/support/png_file.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;

// Returns a reference, so the setups write straight into the designer's own presentation and the
// checks read what the script left there.
presentation::Presentation& Pres() {
  return Designer().pres;
}

// The screen places of the Pages window (see the README).
const Point kPagesButton{421, 432};
const Point kInsert{59, 432}, kCopy{153, 432}, kDelete{247, 432}, kEarlier{353, 432},
    kLater{455, 432};
const Point kScrollUp{601, 55}, kScrollDown{601, 361};
const Point kPagesClose{10, 10};

// The top-left corner of the k-th thumbnail shown, and its centre.
Point ThumbnailCorner(int k) {
  // Four places to a row, with k counted from 0: k = 5 gives column 1 of row 1, so (152, 160). The
  // thumbnails are 128 by 96, which leaves gaps of 12 across and 24 down.
  return {12 + 140 * (k % 4), 40 + 120 * (k / 4)};
}
Point Thumbnail(int k) {
  const Point c = ThumbnailCorner(k);
  // Half of 128 by 96. Place 5 is clicked at (216, 208), well away from the gaps on either side.
  return {c.x + 64, c.y + 48};
}

std::string Key(const std::string& name) {
  // Each script helper ends its line with a newline, so the pieces can be joined with + in the
  // order they are to run.
  return "key " + name + "\n";
}
std::string DoubleClick(Point p) {
  return "doubleclick " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}
std::string Drag(Point from, Point to) {
  return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
         std::to_string(to.x) + " " + std::to_string(to.y) + "\n";
}
std::string SaveAs(const std::string& name) {
  // The line with the name goes before the click on Save. The tests then read the file of that
  // name from the run's workspace.
  return "select " + name + "\n" + Click(kSave);
}

// Pages 1..count, page q holding the text "q" and then a circle of radius q.
void NumberedPages(int count) {
  for (int q = 1; q <= count; ++q) {
    // Page 1 is already there, so a page is made only from q = 2 on.
    if (q > 1) MakePage();
    // One text and one circle are made per page, so page q's objects take slot q of their tables.
    // The label checks further down rely on that.
    Pres().PresTextStrings[MakeObject(2)] = std::to_string(q);
    Pres().PresCircleTable[MakeObject(9)].radius = static_cast<int16_t>(q);
  }
  // Making pages leaves the last one current. The tests start from page 1 unless they set another
  // page themselves.
  Pres().CurrentPage = 1;
  Pres().PageCount = static_cast<int16_t>(count);
  // Has to come last: the history then starts from the finished pages, and a single Undo in a test
  // leads back to exactly this state.
  designer::StartHistory();
}

// A saved script page by page: its page number, then its objects in order
// ("t2 c2": the text "2", then the circle of radius 2).
std::vector<std::string> PagesOfFile(const std::string& script) {
  std::vector<std::string> pages;
  std::istringstream in(script);
  std::string line;
  // Reads into the shared `line` and also returns a copy. The loop uses `line` to recognise a
  // keyword, and the branches use the returned value for the line that follows it. A trailing
  // carriage return is dropped, since "page\r" would not equal "page".
  auto next = [&] {
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  };
  // The stream is tested before the read, so the last pass works on an empty line after the end of
  // the file. It matches no keyword and adds nothing.
  while (in) {
    next();
    if (line == "page") {
      pages.push_back(next() + ":");
    } else if (line == "text" && !pages.empty()) {
      const std::string values = next();
      // The text is what stands between the first two quotation marks of the values line, so a
      // text containing a quotation mark would be cut short there.
      const size_t open = values.find('"');
      pages.back() += " t" + values.substr(open + 1, values.find('"', open + 1) - open - 1);
    } else if (line == "circle" && !pages.empty()) {
      // Takes what lies between the second comma and the last one, which is the radius only while
      // the line has four values: "320,240,2,15" has commas at 3, 7 and 9, so one character from
      // position 8 is taken, "2". A fifth value would end up in the result as well.
      const std::string values = next();
      pages.back() +=
          " c" + values.substr(values.find(',', values.find(',') + 1) + 1,
                               values.rfind(',') - values.find(',', values.find(',') + 1) - 1);
    }
  }
  return pages;
}

// Builds the expected list in the form PagesOfFile returns. The number before the colon is the
// place, the rest is the page that moved there: {1, 3, 0} gives "1: t1 c1", "2: t3 c3" and "3:".
std::vector<std::string> Numbered(const std::vector<int>& order) {
  std::vector<std::string> pages;
  for (size_t i = 0; i < order.size(); ++i) {
    const int q = order[i];
    pages.push_back(std::to_string(i + 1) + ":" +
                    (q == 0 ? "" : " t" + std::to_string(q) + " c" + std::to_string(q)));
  }
  return pages;
}

// Compares two routes to the same picture: the thumbnails in the window, and the exported
// full-size pages reduced by the test support's own code. A fault in the window's reduction
// therefore cannot hide in the expected values.
TEST(PagesWindow, ThumbnailsAreTheShowsPagesReducedByTheRule) {
  DesignerRun run(Key("f7") + "shot pages.png\n", [] {
    // Page 1: a dark backdrop, a one-pixel line and a small text.
    Pres().PresBackdropTable[MakeObject(6)].colour = 1;
    presentation::ShapeRecord& line = Pres().PresLineTable[MakeObject(3)];
    // The whole record is replaced, so the order MakeObject gave it is passed back in. The last
    // value is the page number, which has to match the page being built or the object would belong
    // to another page.
    line = {line.order, 20, 200, 620, 200, 14, 1};
    presentation::TextRecord& text = Pres().PresTextTable[MakeObject(2)];
    text = {text.order, 0, 40, 40, 15, 1};
    Pres().PresTextStrings[1] = "Thin lines and small texts";
    // Page 2: no backdrop, a box outline and a text.
    MakePage();
    presentation::ShapeRecord& box = Pres().PresBoxTable[MakeObject(4)];
    box = {box.order, 100, 100, 300, 201, 10, 2};
    presentation::TextRecord& second = Pres().PresTextTable[MakeObject(2)];
    second = {second.order, 0, 320, 240, 12, 2};
    Pres().PresTextStrings[2] = "Page two";
    // Page 3: a white backdrop with a black text and a circle.
    MakePage();
    // With a light backdrop the reduction is also tried with dark ink on a light ground, the
    // reverse of page 1.
    Pres().PresBackdropTable[MakeObject(6)].colour = 15;
    presentation::TextRecord& third = Pres().PresTextTable[MakeObject(2)];
    third = {third.order, 0, 10, 10, 0, 3};
    Pres().PresTextStrings[3] = "Black on white";
    presentation::CircleRecord& circle = Pres().PresCircleTable[MakeObject(9)];
    circle = {circle.order, 320, 300, 100, 4, 3};
    Pres().CurrentPage = 1;
  });
  ASSERT_EQ(toolkit::Toolkit().WindowTitles[2], "Pages (3)");
  const Screen shown = ScreenOfPng((run.Space().Dir() / "pages.png").string());
  // Exports the presentation the run left behind; an empty result means success. The pictures are
  // read from the folder "exported" below.
  ASSERT_EQ(show::ExportShow(Pres(), show::ShowSources{}, 1, "exported", false), "");
  // The backdrop colour of each page, handed to the rule as its base: 1 and 15 as set above, and 0
  // for page 2, which has no backdrop.
  const int bases[] = {1, 0, 15};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("page " + std::to_string(k + 1));
    const testing_support::ColourImage page = testing_support::ReadPngColours(
        (run.Space().Dir() / ("exported/page-0" + std::to_string(k + 1) + ".png")).string());
    const testing_support::ColourImage expected =
        testing_support::ThumbnailByTheRule(page, bases[k]);
    const Point corner = ThumbnailCorner(k);
    int differences = 0;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 128; ++x) {
        // The screen is stored row by row, 640 pixels each. For k = 2 the corner is (292, 40), so
        // its pixel (5, 10) is at 50 * 640 + 297 = 32297.
        const uint8_t got = shown[static_cast<size_t>((corner.y + y) * 640 + corner.x + x)];
        // The counter goes up only for a pixel that differs, because && stops early otherwise. The
        // first three are reported one by one, and the total is checked after the loops.
        if (got != expected.At(x, y) && differences++ < 3)
          ADD_FAILURE() << "(" << x << ", " << y << "): " << int{got} << ", expected "
                        << int{expected.At(x, y)};
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

TEST(PagesWindow, GoesToTheChosenPageOrStaysOnThePageShownBefore) {
  struct Case {
    const char* what;
    std::string script;
    int page;
  };
  // The window opens with page 2 chosen. The arrow case goes 2, 6, 5, 6, 5. In the next one Right
  // gives 3, and Down would lead to 7 of 6 pages, so the choice stays at 3. Page 0 stands for a
  // window that must still be open.
  const Case cases[] = {
      {"a click and Enter", Click(Thumbnail(3)) + Key("enter"), 4},
      {"a double click", DoubleClick(Thumbnail(4)), 5},
      {"the arrow keys and Enter",
       Key("down") + Key("left") + Key("right") + Key("left") + Key("enter"), 5},
      {"Down past the last page", Key("right") + Key("down") + Key("enter"), 3},
      {"two clicks far apart", Click(Thumbnail(0)) + "idle 30\n" + Click(Thumbnail(0)), 0},
      {"Escape", Click(Thumbnail(4)) + Key("escape"), 2},
      {"the close box", Click(Thumbnail(4)) + Click(kPagesClose), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignerRun run(Click(kPagesButton) + c.script, [] {
      NumberedPages(6);
      Pres().CurrentPage = 2;
    });
    if (c.page == 0) {
      EXPECT_EQ(toolkit::ActiveWindow(), 2) << "still open";
      // The two separate clicks chose page 1 without going to it.
      EXPECT_EQ(designer::PagesWindow().chosen, 1);
      continue;
    }
    EXPECT_EQ(toolkit::ActiveWindow(), 1);
    EXPECT_EQ(Pres().CurrentPage, c.page);
    EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], toolkit::NumberText(c.page));
    // The canvas shows that page's text again.
    EXPECT_EQ(toolkit::Toolkit().LabelTexts[c.page], std::to_string(c.page));
    // The label of page c.page has the same number as the page, because NumberedPages gives text q
    // slot q. Window 1 is the main window that holds the canvas.
    EXPECT_EQ(toolkit::Toolkit().LabelTable[c.page].window, 1);
  }
}

TEST(PagesWindow, EachChangeIsSavedAsItShowsAndIsOneStepOfUndo) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<int> pages;  // the page each place now holds (0: a new empty page)
  };
  // The numbers name the original pages by place. Dragging place 0 onto place 2 puts page 1 third
  // and moves pages 2 and 3 forward, while dragging place 3 onto place 0 puts page 4 first and
  // moves the other three back.
  const Case cases[] = {
      {"Insert", Click(Thumbnail(1)) + Click(kInsert), {1, 2, 0, 3, 4}},
      {"Copy", Click(Thumbnail(1)) + Click(kCopy), {1, 2, 2, 3, 4}},
      {"Delete", Click(Thumbnail(1)) + Click(kDelete), {1, 3, 4}},
      {"Earlier", Click(Thumbnail(2)) + Click(kEarlier), {1, 3, 2, 4}},
      {"Later", Click(Thumbnail(1)) + Click(kLater), {1, 3, 2, 4}},
      {"a drag onto a later page", Drag(Thumbnail(0), Thumbnail(2)), {2, 3, 1, 4}},
      {"a drag onto an earlier page", Drag(Thumbnail(3), Thumbnail(0)), {4, 1, 2, 3}},
  };
  ProgramsOnPath programs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Escape closes the Pages window first, so that Save, Undo and Redo are used in the main
    // window. With a single ctrl+z between the files, a change recorded as two steps would leave
    // "undone.prs" half changed.
    DesignerRun run(Click(kPagesButton) + c.script + Key("escape") + SaveAs("changed.prs") +
                        Key("ctrl+z") + SaveAs("undone.prs") + Key("ctrl+y") + SaveAs("redone.prs"),
                    [] { NumberedPages(4); });
    EXPECT_EQ(PagesOfFile(run.Space().Read("changed.prs")), Numbered(c.pages));
    EXPECT_EQ(PagesOfFile(run.Space().Read("undone.prs")), Numbered({1, 2, 3, 4}));
    EXPECT_EQ(PagesOfFile(run.Space().Read("redone.prs")), Numbered(c.pages));
  }
}

TEST(PagesWindow, OnlyThePagesAChangeTouchedAreDrawnAgain) {
  DesignerRun run(Click(kPagesButton) + Click(Thumbnail(1)) + Click(kLater) + Click(kInsert) +
                      "shot inserted.png\n" + Key("ctrl+z") + Key("ctrl+y") + "shot after.png\n",
                  [] { NumberedPages(4); });
  // Four at the opening, then the inserted page, gone with Undo and drawn
  // again when Redo puts it back; swapping pages draws nothing.
  EXPECT_EQ(designer::PagesWindow().thumbnails.pagesDrawn, 6);
  // The choice follows the page: 2 is clicked, Later moves it to place 3, and Insert puts the new
  // page after it and chooses place 4. Redo has to bring that choice back too.
  EXPECT_EQ(designer::PagesWindow().chosen, 4);
  EXPECT_EQ(toolkit::Toolkit().WindowTitles[2], "Pages (5)");
  // The window shows the pages in their new order: 1, 3, 2, new, 4.
  const char* numbers[] = {" 1", " 2", " 3", " 4", " 5"};
  // Label k + 1 belongs to place k and shows the place's number, so the labels read 1 to 5
  // although the pages behind them have been swapped.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(toolkit::Toolkit().LabelTexts[k + 1], numbers[k]);
  const Screen shown = ScreenOfPng((run.Space().Dir() / "after.png").string());
  // The whole screens are compared, so the frame, the choice and the buttons have to return with
  // Redo, not only the thumbnails.
  EXPECT_EQ(shown, ScreenOfPng((run.Space().Dir() / "inserted.png").string()));
  auto thumbnailPixel = [&](int k, int x, int y) {
    const Point c = ThumbnailCorner(k);
    return shown[static_cast<size_t>((c.y + y) * 640 + c.x + x)];
  };
  // The circles (radius = page number) tell pages apart only by size: the
  // inserted page is empty, colour 0 throughout.
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 128; ++x) ASSERT_EQ(thumbnailPixel(3, x, y), 0);
}

TEST(PagesWindow, TheLimitsSayWhyAndChangeNothing) {
  struct Case {
    const char* what;
    int pages;
    bool circlesUsedUp;
    Point button;
    const char* message;
  };
  const Case cases[] = {
      {"Insert, 50 pages", 50, false, kInsert,
       "Cannot add another page: a presentation has at most 50 pages"},
      {"Copy, 50 pages", 50, false, kCopy,
       "Cannot copy the page: a presentation has at most 50 pages"},
      {"Copy, circles used up", 3, true, kCopy,
       "Cannot copy the page: it has 1 circles, and only 0 more circles can be added to one "
       "presentation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int pages = c.pages;
    const bool usedUp = c.circlesUsedUp;
    DesignerRun run(
        Click(kPagesButton) + Click(c.button) + Click(kMessageOk),
        [pages, usedUp] {
          NumberedPages(pages);
          // The next free circle slot is put past the last one. Only three circles exist, but none
          // can be added, so copying page 1 with its one circle has to be refused.
          if (usedUp) Pres().NextSlot[9] = 101;
        },
        true);
    EXPECT_NE(run.Stderr().find(c.message), std::string::npos) << run.Stderr();
    EXPECT_EQ(Pres().PageCount, c.pages);
    // The click on the message's OK closed only the message; window 2 stays active beneath it.
    EXPECT_EQ(toolkit::ActiveWindow(), 2) << "back in the Pages window";
  }
}

TEST(PagesWindow, ClosingTheHostWindowAsksAsExitDoes) {
  const Point kQuestionCancel{415, 281}, kQuestionDiscard{294, 281};
  {
    // Insert leaves unsaved work, which is what makes closing ask. Cancel keeps the designer
    // running, but the Pages window is gone by then, so window 1 is the active one.
    DesignerRun run(Click(kPagesButton) + Click(kInsert) + "close\n" + Click(kQuestionCancel),
                    [] { NumberedPages(4); });
    EXPECT_EQ(toolkit::ActiveWindow(), 1);
    EXPECT_TRUE(std::filesystem::exists(run.Space().Dir() / "RECOVER.DAT")) << "work kept";
    EXPECT_EQ(Pres().PageCount, 5);
    EXPECT_EQ(Pres().CurrentPage, 1) << "the page shown before";
  }
  DesignerRun run(Click(kPagesButton) + Click(kInsert) + "close\n" + Click(kQuestionDiscard),
                  [] { NumberedPages(4); });
  EXPECT_EQ(run.Ended().status, 0);
  EXPECT_FALSE(std::filesystem::exists(run.Space().Dir() / "RECOVER.DAT")) << "discarded";
}

TEST(PagesWindow, ScrollsARowAtAStepPastTwelvePages) {
  struct Case {
    const char* what;
    std::string script;
    int firstShown, chosen;
  };
  // Fourteen pages make four rows, of which three fit. Each PgDn or Down moves the choice by four:
  // 1, 5, 9, 13. The view can move down by only one row, so 5 is the highest first page.
  const Case cases[] = {
      {"PgDn", Key("pagedown"), 5, 5},
      {"PgDn twice: the view stops at the last row", Key("pagedown") + Key("pagedown"), 5, 9},
      {"the down arrow, then the up arrow", Click(kScrollDown) + Click(kScrollUp), 1, 1},
      {"PgDn, PgUp", Key("pagedown") + Key("pageup"), 1, 1},
      {"Down past the third row", Key("down") + Key("down") + Key("down"), 5, 13},
      {"End", Key("end"), 5, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignerRun run(Click(kPagesButton) + c.script, [] { NumberedPages(14); });
    const toolkit::ToolkitState& t = toolkit::Toolkit();
    EXPECT_EQ(t.WindowTitles[2], "Pages (14)");
    EXPECT_EQ(designer::PagesWindow().chosen, c.chosen);
    // From page 5 on there are 14 - 5 + 1 = 10 pages left for the twelve places.
    const int shown = c.firstShown == 1 ? 12 : 10;
    for (int k = 0; k < 12; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(t.LabelTexts[k + 1], k < shown ? toolkit::NumberText(c.firstShown + k) : "");
      // A place without a page has window 0, which takes its picture out of the Pages window, and
      // its label is blank. Leftovers from before the scroll would fail here.
      EXPECT_EQ(t.PixelPictureTable[k + 1].window, k < shown ? 2 : 0);
    }
    EXPECT_EQ(designer::PagesWindow().thumbnails.pagesDrawn, 14) << "scrolling draws no page";
  }
}

}  // namespace
}  // namespace designer_test
