/*
 * The tests click the toolbar's Delete button and then controls of the window it opens, and check
 * what became of the presentation, the canvas and the list. A DesignerRun plays start-up,
 * `prepare` and the script inside its constructor, so the checks after it read the final global
 * state through Designer() and Toolkit(). The next run resets that state. Expected names and
 * positions count on this: in each run the first object of a kind takes slot 1, and the first on a
 * page takes order 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/preview.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;
using presentation::Presentation;

// The entries of the list's eleven positions, whole (the rows show them cut
// to the list's width).
std::vector<std::string> ListRows() {
  std::vector<std::string> rows;
  // Positions count from 1. Only the empty tail is dropped below, so a gap between entries stays
  // and shows as a difference.
  for (int k = 1; k <= 11; ++k) rows.push_back(Designer().pres.DeleteList[k]);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

TEST(DeleteDialog, ListsThePageInOrderNumbersThenThePageEntry) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"created order",
       [] {
         MakeObject(2);
         MakeObject(3);
         MakeObject(2);
       },
       {"Text 1", "Line 1 0,0 0,0", "Text 2", "Page 1"}},
      {"a font of page 1 gives way to the text numbered 1 on page 2",
       [] {
         MakeObject(1);
         MakePage();
         MakeObject(2);
       },
       {"Text 1", "Page 2"}},
      {"the page entry takes the first free position",
       [] {
         MakeObject(2);
         MakeObject(2);
         MakeObject(2);
         // The texts hold positions 1 to 3; deleting text 2 empties position 2, and the page entry
         // goes there, not to position 4.
         presentation::DeleteObject(Designer().pres, presentation::KindText, 2);
       },
       {"Text 1", "Page 1", "Text 3"}},
      {"other pages' objects are left out",
       [] {
         MakeObject(9);
         MakePage();
         MakeObject(6);
         MakeObject(10);
       },
       {"Backdrop 1 c0", "Action Wait 1", "Page 2"}},
      {"two-word kinds and numbers above 9",
       [] {
         // These take slots 1 to 11 on page 1, so the box on page 2 is number 12 and yet first in
         // its page's list.
         for (int i = 0; i < 11; ++i) MakeObject(5);
         MakePage();
         MakeObject(5);
       },
       {"Filled Box 12 0,0 0,0", "Page 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignerRun run(Click(kToolbarDelete), c.prepare);
    EXPECT_EQ(toolkit::ActiveWindow(), 2);
    EXPECT_EQ(toolkit::Toolkit().WindowTitles[2], "Delete");
    EXPECT_EQ(ListRows(), c.rows);
    EXPECT_EQ(toolkit::Toolkit().ListTable[1].count, 11);
  }
}

// The string of slot 1 of the kind, if the kind has one.
std::string* KindString(presentation::Presentation& p, int kind) {
  switch (kind) {
    case 1:
      return &p.PresFontFiles[1];
    case 2:
      return &p.PresTextStrings[1];
    case 7:
      return &p.PresBitmapFiles[1];
    case 8:
      return &p.PresIconFiles[1];
    default:
      return nullptr;
  }
}

TEST(DeleteDialog, DeletesTheChosenObjectOfEachKind) {
  for (int kind = 1; kind <= 10; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    auto prepare = [kind] {
      MakeObject(kind);
      // Without this text the check for an emptied string would pass even if the delete left the
      // string alone.
      if (std::string* text = KindString(Designer().pres, kind)) *text = "x";
      MakeObject(kind);
    };
    DesignerRun run(Click(kToolbarDelete) + Click(ListRow(0)) + Click(kDeleteEntry), prepare);
    const presentation::Presentation& p = Designer().pres;
    const auto k = static_cast<presentation::Kind>(kind);
    EXPECT_EQ(presentation::ObjectOrder(p, k, 1), 0);
    EXPECT_EQ(presentation::ObjectPage(p, k, 1), 0);
    EXPECT_EQ(presentation::ObjectOrder(p, k, 2), 2) << "the other object stays";
    if (std::string* text = KindString(Designer().pres, kind)) {
      EXPECT_EQ(*text, "");
    }
    // The two objects took orders 1 and 2, so the next is 3; deleting the first neither lowers
    // this nor renumbers the second.
    EXPECT_EQ(p.PageNextOrder[1], 3);
    EXPECT_EQ(toolkit::ActiveWindow(), 1);
    EXPECT_EQ(toolkit::Toolkit().ListTable[1].count, 0) << "the window's controls are gone";
  }
}

TEST(DeleteDialog, AnEmptyRowOrNoChoiceDeletesNothingAndCloses) {
  // The circle holds position 1 and the page entry position 2, so row 3, counted from 0, is the
  // empty position 4. The empty string leaves out the click on the list.
  for (const std::string& choice : {std::string(), Click(ListRow(3))}) {
    SCOPED_TRACE(choice);
    DesignerRun run(Click(kToolbarDelete) + choice + Click(kDeleteEntry), [] { MakeObject(9); });
    const presentation::Presentation& p = Designer().pres;
    EXPECT_EQ(p.PresCircleTable[1].order, 1);
    EXPECT_EQ(p.PageCount, 1);
    EXPECT_EQ(toolkit::ActiveWindow(), 1);
  }
}

TEST(DeleteDialog, ADeletedObjectLeavesTheCanvasAtOnce) {
  auto prepare = [] {
    Designer().pres.PresBoxTable[MakeObject(4)].x2 = 50;
    Designer().pres.PresFilledBoxTable[MakeObject(5)].x2 = 60;
    // The values go straight into the records, so the canvas has to be filled from them before one
    // box is deleted.
    designer::ShowPagePreview();
  };
  DesignerRun run(Click(kToolbarDelete) + Click(ListRow(1)) + Click(kDeleteEntry), prepare);
  const toolkit::ToolkitState& t = toolkit::Toolkit();
  // Box 1 was given x2 50 and its rectangle holds 10 more; this is not the 60 given to the filled
  // box.
  EXPECT_EQ(t.RectangleTable[1].x2, 60) << "the box stays";
  EXPECT_EQ(t.RectangleTable[111].x2, 0);
  EXPECT_EQ(t.RectangleTable[111].colour, 7);
  EXPECT_EQ(t.RectangleTable[111].window, 1);
}

TEST(DeleteDialog, AnEarlierAddWindowLeavesNothingBehind) {
  // Adding a circle leaves the Add window's "Add" (button 8) in window 2, at
  // the place of "Delete"; the click must delete, not open a property window.
  DesignerRun run(AddDefault(9) + Click(kToolbarDelete) + Click(ListRow(0)) + Click(kDeleteEntry));
  EXPECT_EQ(Designer().pres.PresCircleTable[1].order, 0);
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
  EXPECT_EQ(toolkit::Toolkit().ButtonCaptions[8], "");
}

}  // namespace
}  // namespace designer_test
