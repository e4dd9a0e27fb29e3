/*
 * Drives the designer with scripts of clicks and keys, then reads the global presentation and
 * toolkit state to see what they left there. Window 1 is the main window, 2 the Add window and 3
 * the property window opened from it; a message takes the next number, so 3 over the Add window
 * and 2 over the main window alone. Two helpers turn records and controls into plain lists, so
 * that one loop can check several kinds. The checks run while the DesignerRun is still in scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/messages.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/windows.h"

namespace designer_test {
namespace {

using designer::Designer;
using presentation::Presentation;

// Flattens one record into numbers, the order number first and the page, where the kind has one,
// last. Strings such as a text's words are left out and need checks of their own.
std::vector<int> Values(const presentation::Presentation& p, int kind, int slot) {
  switch (kind) {
    case 1:
      return {p.PresFontTable[slot].order, p.PresFontTable[slot].port};
    case 2: {
      const auto& t = p.PresTextTable[slot];
      return {t.order, t.font, t.x, t.y, t.colour, t.page};
    }
    case 3:
    case 4:
    case 5: {
      // Lines, boxes and filled boxes have the same fields, so one list serves all three.
      const auto& s = kind == 3   ? p.PresLineTable[slot]
                      : kind == 4 ? p.PresBoxTable[slot]
                                  : p.PresFilledBoxTable[slot];
      return {s.order, s.x1, s.y1, s.x2, s.y2, s.colour, s.page};
    }
    case 6:
      return {p.PresBackdropTable[slot].order, p.PresBackdropTable[slot].colour,
              p.PresBackdropTable[slot].page};
    case 7: {
      const auto& b = p.PresBitmapTable[slot];
      return {b.order, b.x, b.y, b.page};
    }
    case 8: {
      const auto& i = p.PresIconTable[slot];
      return {i.order, i.x, i.y, i.extra, i.page};
    }
    case 9: {
      const auto& c = p.PresCircleTable[slot];
      return {c.order, c.x, c.y, c.radius, c.colour, c.page};
    }
    // Any other kind is read as a wait, so callers must pass 1 to 10.
    default:
      return {p.PresWaitTable[slot].order, p.PresWaitTable[slot].page};
  }
}

// The lowest value is not always 0: a font's port starts at 10 and a circle's radius at 1. Waits
// and pages are missing from the table because they are added at once, without a property window
// to leave untouched.
TEST(AddDialog, UntouchedFieldsGiveTheLowestValues) {
  struct Case {
    int kind;
    std::vector<int> values;  // in declaration order of the record
  };
  const Case cases[] = {
      {1, {1, 10}},
      {2, {1, 10, 0, 0, 0, 1}},
      {3, {1, 0, 0, 0, 0, 0, 1}},
      {4, {1, 0, 0, 0, 0, 0, 1}},
      {5, {1, 0, 0, 0, 0, 0, 1}},
      {6, {1, 0, 1}},
      {7, {1, 0, 0, 1}},
      {8, {1, 0, 0, 0, 1}},
      {9, {1, 0, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    DesignerRun run(AddDefault(c.kind));
    const presentation::Presentation& p = Designer().pres;
    EXPECT_EQ(Values(p, c.kind, 1), c.values);
    // The first record goes into slot 1, so the next free slot is 2.
    EXPECT_EQ(p.NextSlot[c.kind], 2);
    // The font is in this loop too: it has no page of its own, yet it uses up an order number of
    // the current page.
    EXPECT_EQ(p.PageNextOrder[1], 2);
    EXPECT_EQ(toolkit::ActiveWindow(), 1);
    // The property window's controls are gone; the Add window's stay.
    EXPECT_EQ(toolkit::Toolkit().ButtonCaptions[9], "");
    // Window 0 means that the number field belongs to no window any more.
    EXPECT_EQ(toolkit::Toolkit().NumberFieldTable[1].window, 0);
    EXPECT_EQ(toolkit::Toolkit().ButtonCaptions[8], "Add");
  }
}

// Two clicks on the x field's up arrow and one on the colour's give x = 2 and colour = 1, while y
// stays 0. The label in the main window then shows the text without any further step, at (12, 65)
// for the text's (2, 0).
TEST(AddDialog, TypedTextAndSteppedNumbersFillTheRecordAndShowAtOnce) {
  // Text window: the text field at (5, 48), x at (50, 75) up to 640, colour at (180, 75).
  const std::string script = OpenKind(2) + Click({100, 88}) + "type Hello\nkey enter\n" +
                             Click(NumberUp(50, 75, 640)) + Click(NumberUp(50, 75, 640)) +
                             Click(NumberUp(180, 75, 15)) + Click(kAddObject);
  DesignerRun run(script);
  const presentation::Presentation& p = Designer().pres;
  EXPECT_EQ(p.PresTextStrings[1], "Hello");
  EXPECT_EQ(Values(p, 2, 1), (std::vector<int>{1, 10, 2, 0, 1, 1}));
  const toolkit::ToolkitState& t = toolkit::Toolkit();
  EXPECT_EQ(t.LabelTexts[1], "Hello");
  EXPECT_EQ(t.LabelTable[1].window, 1);
  EXPECT_EQ(t.LabelTable[1].x, 12);
  EXPECT_EQ(t.LabelTable[1].y, 65);
}

// Order numbers are counted for each page separately. The three objects on page 2 get 1, 2 and 3
// and leave its counter at 4, while page 1, where nothing was added, still has 1.
TEST(AddDialog, WaitAndPageActAtOnceAndNumberTheNewPageFromOne) {
  // A page, then a text, a line and a wait on it.
  DesignerRun run(OpenKind(11) + AddDefault(2) + AddDefault(3) + OpenKind(10));
  const presentation::Presentation& p = Designer().pres;
  EXPECT_EQ(p.CurrentPage, 2);
  EXPECT_EQ(p.PageCount, 2);
  EXPECT_EQ(p.NextPageNumber, 3);
  EXPECT_EQ(p.PageExists[2], 2);
  // The main window's page label follows the switch to the new page.
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 2");
  EXPECT_EQ(p.PresTextTable[1].order, 1);
  EXPECT_EQ(p.PresLineTable[1].order, 2);
  EXPECT_EQ(p.PresWaitTable[1].order, 3);
  EXPECT_EQ(p.PresWaitTable[1].page, 2);
  EXPECT_EQ(p.PageNextOrder[2], 4);
  EXPECT_EQ(p.PageNextOrder[1], 1);
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
}

// Two new pages make page 3 the current one. The text there takes order 1 and the font 2, so the
// counter of page 3 ends at 3.
TEST(AddDialog, FontTakesTheOrderNumberOfTheCurrentPage) {
  DesignerRun run(OpenKind(11) + OpenKind(11) + AddDefault(2) + AddDefault(1));
  const presentation::Presentation& p = Designer().pres;
  EXPECT_EQ(p.CurrentPage, 3);
  EXPECT_EQ(p.PresFontTable[1].order, 2);
  EXPECT_EQ(p.PageNextOrder[3], 3);
}

// The Add window's button is clicked with no list entry selected. Slots, order numbers and the
// page number must all keep their starting values.
TEST(AddDialog, NothingChosenChangesNothingAndKeepsTheWindowOpen) {
  DesignerRun run(Click(kToolbarAdd) + Click(kAddKind));
  const presentation::Presentation& p = Designer().pres;
  EXPECT_EQ(toolkit::ActiveWindow(), 2);
  EXPECT_EQ(p.PageNextOrder[1], 1);
  // Kinds 1 to 10 have slots; pages are counted by NextPageNumber instead, checked below.
  for (int kind = 1; kind <= 10; ++kind) EXPECT_EQ(p.NextSlot[kind], 1) << kind;
  EXPECT_EQ(p.NextPageNumber, 2);
}

// The list holds 12 entries, numbered from 1, and shows 6 rows of them at a time.
TEST(AddDialog, AddWindowListsTheElevenKindsAndPageCopy) {
  DesignerRun run(Click(kToolbarAdd));
  const toolkit::ToolkitState& t = toolkit::Toolkit();
  EXPECT_EQ(t.WindowTitles[2], "Add");
  const toolkit::ListRecord& list = t.ListTable[1];
  EXPECT_EQ(std::vector<int>({list.x, list.y, list.x2, list.rows, list.count, list.window}),
            std::vector<int>({5, 45, 140, 6, 12, 2}));
  EXPECT_EQ(t.ListItems[1][1], "Font");
  EXPECT_EQ(t.ListItems[1][5], "Filled Box");
  EXPECT_EQ(t.ListItems[1][10], "Action Wait");
  EXPECT_EQ(t.ListItems[1][11], "Page");
  EXPECT_EQ(t.ListItems[1][12], "Page Copy");
}

// Label 103 is the main window's page number and 107 belongs to the property window. If a property
// window took 103 for itself, the page number would move out of the main window.
TEST(PropertyWindows, PageLabelStaysInTheMainWindow) {
  for (int kind : {2, 3, 7, 9}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    DesignerRun run(OpenKind(kind));
    const toolkit::ToolkitState& t = toolkit::Toolkit();
    EXPECT_EQ(toolkit::ActiveWindow(), 3);
    EXPECT_EQ(t.LabelTexts[103], " 1");
    EXPECT_EQ(t.LabelTable[103].window, 1);
    EXPECT_EQ(t.LabelTable[107].window, 3);
  }
}

// Screen rectangle (inclusive) of every control of window 3, relative to the window.
struct Box {
  // Names the control in the failure messages.
  std::string what;
  int x1, y1, x2, y2;
};

// Characters a number field has to hold: 640 gives 3 + 1 = 4. For a negative maximum the minus
// sign is already in the string, so nothing is added.
int Digits(int max) {
  return static_cast<int>(std::to_string(max).size()) + (max >= 0 ? 1 : 0);
}

// Ids start at 1. An entry counts only when it belongs to window 3 and is in use, which shows in a
// caption, a width or an x that is not empty or 0.
std::vector<Box> PropertyControls() {
  const toolkit::ToolkitState& t = toolkit::Toolkit();
  std::vector<Box> boxes;
  for (int id = 1; id <= toolkit::kLargeTable; ++id) {
    const auto& l = t.LabelTable[id];
    if (l.window != 3 || t.LabelTexts[id].empty()) continue;
    // Labels are measured with the desktop font, as their letters differ in width; the -1 below
    // makes the right edge inclusive.
    const int w =
        toolkit::FontTextWidth(toolkit::DesktopFont(), t.LabelTexts[id], toolkit::kStylePlain);
    boxes.push_back({"label " + t.LabelTexts[id], l.x, l.y, l.x + w - 1, l.y + 12});
  }
  for (int id = 1; id <= toolkit::kSmallTable; ++id) {
    const auto& f = t.TextFieldTable[id];
    if (f.window == 3 && f.width != 0) {
      // The well and the clickable area.
      boxes.push_back({"text field", f.x, f.y - 2, f.x + 8 * f.width + 8, f.y + 28});
    }
    const auto& n = t.NumberFieldTable[id];
    if (n.window == 3 && n.x != 0) {
      boxes.push_back({"number field", n.x, n.y, n.x + 8 * Digits(n.max) + 16, n.y + 22});
    }
    const auto& b = t.ButtonTable[id];
    if (b.window == 3 && !t.ButtonCaptions[id].empty()) {
      // The width follows the caption's length: two letters give 8 * 2 + 46 = 62.
      const int w = 8 * static_cast<int>(t.ButtonCaptions[id].size()) + 46;
      boxes.push_back({"button", b.x + 3, b.y + 26, b.x + 3 + w, b.y + 56});
    }
  }
  return boxes;
}

TEST(PropertyWindows, FontBitmapAndIconControlsLieInsideAndApart) {
  for (int kind : {1, 7, 8}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    DesignerRun run(OpenKind(kind));
    ASSERT_EQ(toolkit::ActiveWindow(), 3);
    // Controls are placed relative to the window, so the limits come from its size and not its
    // screen position. A window from x 55 to 320 has a difference of 265, so no control may reach
    // past 260.
    const toolkit::WindowRecord& w = toolkit::Toolkit().WindowTable[3];
    const std::vector<Box> boxes = PropertyControls();
    // Without this, a window whose controls were not found would pass the loops below unchecked.
    ASSERT_GE(boxes.size(), 4u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      // The client area: inside the border and below the title bar.
      EXPECT_TRUE(a.x1 >= 5 && a.y1 >= 24 && a.x2 <= w.x2 - w.x1 - 5 && a.y2 <= w.y2 - w.y1 - 5)
          << a.what << " leaves the window";
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        // The edges are inclusive, so two controls that share one column or row of pixels overlap:
        // a.x2 = 10 needs b.x1 = 11 or more to be apart.
        const bool apart = a.x2 < b.x1 || b.x2 < a.x1 || a.y2 < b.y1 || b.y2 < a.y1;
        EXPECT_TRUE(apart) << a.what << " overlaps " << b.what;
      }
    }
  }
}

// The window's corners are screen coordinates, the controls' positions are relative to it. Anyone
// who moves a control of the Circle window must change these numbers too.
TEST(PropertyWindows, OtherWindowsKeepTheirPlaces) {
  DesignerRun run(OpenKind(9));
  const toolkit::ToolkitState& t = toolkit::Toolkit();
  EXPECT_EQ(t.WindowTitles[3], "Circle");
  const toolkit::WindowRecord& w = t.WindowTable[3];
  EXPECT_EQ(std::vector<int>({w.x1, w.y1, w.x2, w.y2}), std::vector<int>({55, 30, 220, 215}));
  const auto& radius = t.NumberFieldTable[3];
  EXPECT_EQ(std::vector<int>({radius.x, radius.y, radius.min, radius.max}),
            std::vector<int>({50, 85, 1, 400}));
  EXPECT_EQ(t.NumberFieldTable[6].y, 125);
  EXPECT_EQ(t.LabelTexts[106], "Color:");
  EXPECT_EQ(t.ButtonTable[9].x, 15);
  EXPECT_EQ(t.ButtonTable[9].y, 123);
}

TEST(Limits, AUsedUpKindOrPageAddsNothingAndSaysWhy) {
  struct Case {
    int kind;
    const char* message;
  };
  const Case cases[] = {
      {2, "Cannot add another text: at most 100 texts can be added to one presentation"},
      {5,
       "Cannot add another filled box: at most 100 filled boxes can be added to one "
       "presentation"},
      {10,
       "Cannot add another action wait: at most 100 action waits can be added to one "
       "presentation"},
      {11, "Cannot add another page: a presentation has at most 50 pages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // Has to fill the kind before the script opens it, so that the script's one attempt is the one
    // refused.
    auto useUp = [&] {
      presentation::Presentation& p = Designer().pres;
      // NextPageNumber is the number the next page would get, so the loop ends at 51 with 50 pages
      // made.
      if (c.kind == 11) {
        while (p.NextPageNumber <= 50) MakePage();
      } else {
        // MakeObject does the work in the condition and returns 0 once no slot is left, hence the
        // empty body.
        while (MakeObject(c.kind) != 0) {
        }
      }
    };
    DesignerRun run(OpenKind(c.kind), useUp, true);
    const presentation::Presentation& p = Designer().pres;
    EXPECT_NE(run.Stderr().find(c.message), std::string::npos) << run.Stderr();
    const toolkit::ToolkitState& t = toolkit::Toolkit();
    // The refusal opens a message over the Add window, in the place where the property window
    // would have been.
    EXPECT_EQ(toolkit::ActiveWindow(), 3);
    EXPECT_EQ(t.WindowTitles[3], "Message");
    EXPECT_EQ(t.LabelTexts[108], c.message);
    EXPECT_EQ(p.NextPageNumber, c.kind == 11 ? 51 : 2);
    if (c.kind != 11) {
      EXPECT_EQ(p.NextSlot[c.kind], 101);
    }
    // 100 objects on page 1 leave its counter at 101. For pages, the current one holds no objects,
    // so its counter is still 1.
    EXPECT_EQ(p.PageNextOrder[p.CurrentPage], c.kind == 11 ? 1 : 101);
  }
}

// The message must take only its own controls with it: the Add window below becomes active again
// and still has its button.
TEST(Limits, OkClosesTheMessageAndTheAddWindowIsBack) {
  auto useUp = [] {
    while (MakeObject(9) != 0) {
    }
  };
  DesignerRun run(OpenKind(9) + Click(kMessageOk), useUp, true);
  EXPECT_EQ(toolkit::ActiveWindow(), 2);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[108], "");
  EXPECT_EQ(toolkit::Toolkit().ButtonCaptions[8], "Add");
}

// Button 8 is left over from window 2, and the message is then given that same number. Unless the
// leftover is cleared, the button would turn up in the message.
TEST(Messages, OpenOverTheActiveWindowWithoutWhatAClosedWindowLeft) {
  auto message = [] {
    // An Add window that was closed without removing its controls.
    toolkit::OpenWindow(35, 50, 200, 265, "Add", 2);
    toolkit::AddButton("Add", 5, 145, 8);
    toolkit::CloseWindow(2);
    designer::ShowMessage("Cannot write x.prs: Permission denied");
  };
  {
    // The empty script leaves the message open, so it can be looked at; the scope ends this run
    // before the next one starts on the same global state.
    DesignerRun shown("", message, true);
    EXPECT_EQ(shown.Stderr(), "Cannot write x.prs: Permission denied\n");
    EXPECT_EQ(toolkit::ActiveWindow(), 2);
    EXPECT_EQ(toolkit::Toolkit().WindowTitles[2], "Message");
    EXPECT_EQ(toolkit::Toolkit().LabelTexts[108], "Cannot write x.prs: Permission denied");
    EXPECT_EQ(toolkit::Toolkit().ButtonCaptions[8], "");
  }
  DesignerRun closed(Click(kMessageOk), message, true);
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[108], "") << "OK removes the message's controls";
}

TEST(Messages, LeaveNothingOfThemselvesOnTheScreenOnceClosed) {
  // A short message is 200 pixels wide, from (220, 190): wholly beside this
  // window, so closing it repaints nothing over it.
  auto message = [] {
    toolkit::OpenWindow(35, 50, 200, 265, "Add", 2);
    designer::ShowMessage("Short");
  };
  struct Case {
    const char* closer;
    Point click;
  };
  // OK and the close box must both restore the screen, so each gets a run of its own.
  for (const Case& c : {Case{"OK", kMessageOk}, Case{"close box", {233, 203}}}) {
    SCOPED_TRACE(c.closer);
    DesignerRun run(Click(c.click), message, true);
    ASSERT_EQ(toolkit::ActiveWindow(), 2);
    // Outside window 2 the screen is the one the message opened over.
    Screen expected = SavedScreen("TEMP3");
    // An empty screen must stop the test here, since the loop below indexes into it.
    ASSERT_FALSE(expected.empty());
    Screen actual = CurrentScreen();
    for (int y = 50; y <= 265; ++y) {
      // Window 2's own area, edges included, is copied from the expected screen so that
      // differences inside it do not count. Rows are 640 pixels long.
      for (int x = 35; x <= 200; ++x) actual[y * 640 + x] = expected[y * 640 + x];
    }
    EXPECT_EQ(CompareScreens(actual, expected, "message-closed"), "");
  }
}

}  // namespace
}  // namespace designer_test
