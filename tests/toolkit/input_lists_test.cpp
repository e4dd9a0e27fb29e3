// List boxes in the input pass: the scroll arrows, row selection and lists
// that do not react.
#include <string>
#include <vector>

#include "tests/toolkit/input_harness.h"

namespace {

using input_testing::InputTest;

// List 1 at (100, 100) of window 1 with x2 = 300: screen x 120..320, first row
// at y 120. The up arrow covers x 304..318 by y 122..138; with 6 rows the down
// arrow covers y 220..236. Row r covers x 125..305 by y 125 + 18r .. 143 + 18r.
void AddTestList(int count, int rows, int top, int selected) {
  std::vector<std::string> items(count + 1);
  for (int i = 1; i <= count; ++i) items[i] = "Entry " + std::to_string(i);
  toolkit::AddList(100, 100, 300, rows, count, items, 1);
  toolkit::ListRecord& list = toolkit::Toolkit().ListTable[1];
  list.top = static_cast<int16_t>(top);
  list.selected = static_cast<int16_t>(selected);
  toolkit::RedrawScreen();
}

std::string Repeat(const std::string& step, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += step + "\n";
  return script;
}

struct ListCase {
  const char* what;
  int count, top, selected;
  std::string script;
  int expectedTop, expectedSelected;
};

TEST_F(InputTest, ListArrowsScrollWithinLimitsAndClearTheSelection) {
  const std::string down = "click 310 228";
  const std::string up = "click 310 130";
  const ListCase cases[] = {
      {"five downs reach the end", 11, 1, 3, Repeat(down, 5), 6, 0},
      {"a sixth down stays at the end", 11, 1, 3, Repeat(down, 6), 6, 0},
      {"up from 3", 11, 3, 4, up, 2, 0},
      {"up at the top stays", 11, 1, 2, up, 1, 0},
      {"fewer entries than rows never scroll", 4, 1, 2, down, 1, 0},
      {"down arrow's bottom edge", 11, 1, 0, "click 318 236", 2, 0},
      {"below the down arrow", 11, 1, 0, "click 318 237", 1, 0},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    AddTestList(c.count, 6, c.top, c.selected);
    RunPasses();
    EXPECT_EQ(toolkit::Toolkit().ListTable[1].top, c.expectedTop);
    EXPECT_EQ(toolkit::ListSelection(1), c.expectedSelected);
  }
}

TEST_F(InputTest, ListRowsSelectTheirEntry) {
  const ListCase cases[] = {
      {"first row", 11, 1, 0, "click 200 130", 1, 1},
      {"second row with top 3", 11, 3, 0, "click 200 150", 3, 4},
      {"empty row below the last entry", 3, 1, 0, "click 200 210", 1, 5},
      // x 304..305 lies in both the up arrow and the first row: the view
      // scrolls first, then the first row of the new view is selected.
      {"overlap column scrolls and selects", 11, 3, 0, "click 305 130", 2, 2},
      {"overlap column, left pixel", 11, 3, 0, "click 304 130", 2, 2},
      {"right of the rows", 11, 3, 0, "click 306 150", 3, 0},
      // The release over row 2 is seen by the later row test of the same pass.
      {"press on row 0, release over row 2", 11, 1, 0, "move 200 130\npress\nmove 200 170\nrelease",
       1, 3},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    AddTestList(c.count, 6, c.top, c.selected);
    RunPasses();
    const int top = toolkit::Toolkit().ListTable[1].top;
    EXPECT_EQ(top, c.expectedTop);
    EXPECT_EQ(toolkit::ListSelection(1), c.expectedSelected);
    if (c.expectedSelected != 0) {
      EXPECT_EQ(Pixel(123, 120 + 18 * (c.expectedSelected - top) + 10), 1) << "selection bar";
    }
  }
  EXPECT_EQ(toolkit::ListSelectedText(1), "Entry 3");
}

TEST_F(InputTest, ListSelectionChangesAtTheRelease) {
  Start("move 200 150\npress");
  AddTestList(11, 6, 1, 0);
  RunPasses();
  EXPECT_EQ(toolkit::ListSelection(1), 0);
  EXPECT_EQ(Pixel(123, 148), 1) << "the bar shows at the press";
}

TEST_F(InputTest, ListWithoutFirstEntryIgnoresClicks) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"created empty", {""}},
      {"first entry empty", {"", "", "Second", "Third"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start("click 200 130\nclick 310 228\nclick 310 130");
    toolkit::AddList(100, 100, 300, 6, static_cast<int>(c.items.size()) - 1, c.items, 1);
    toolkit::RedrawScreen();
    const toolkit::ListRecord before = toolkit::Toolkit().ListTable[1];
    const auto screen = Screen();
    RunPasses();
    const toolkit::ListRecord& after = toolkit::Toolkit().ListTable[1];
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.selected, before.selected);
    ExpectScreen(screen, "nothing may be drawn");
  }
}

}  // namespace
