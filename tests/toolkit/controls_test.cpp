/*
 * Checks the toolkit's controls from creation to redraw by calling its functions and then looking
 * at the records in Toolkit() and at pixels on the display. Tests write fields such as pressed,
 * checked or selected straight into the records to set up a state without any input events.
 * Control numbers index fixed tables, and a number outside its table ends the run, which
 * RunEndReport turns into text to compare. Pixel checks add the window's corner to the control's
 * own position.
 */
#include "toolkit/controls.h"

#include <functional>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

class ControlsTest : public ToolkitTest {
 protected:
  // Entries 1..n of a caller's array "A", "B", ...; element 0 is never copied.
  static std::vector<std::string> Items(int n) {
    // The filler differs from the empty text expected in entry 0, so a copy that wrongly began at
    // element 0 would show up.
    std::vector<std::string> items = {"unused"};
    for (int k = 0; k < n; ++k) items.push_back(std::string(1, static_cast<char>('A' + k)));
    return items;
  }
  // Reads entries 0 to last whatever the list's count says, so texts left beyond the count are
  // seen too.
  static std::vector<std::string> Entries(int list, int last) {
    std::vector<std::string> entries;
    for (int k = 0; k <= last; ++k) entries.push_back(Toolkit().ListItems[list][k]);
    return entries;
  }
};

TEST_F(ControlsTest, ActiveWindowIsTheLowestActiveSlot) {
  // 0 stands for no active window.
  EXPECT_EQ(ActiveWindow(), 0);
  Toolkit().WindowTable[7].active = 1;
  Toolkit().WindowTable[3].active = 1;
  EXPECT_EQ(ActiveWindow(), 3);
  Toolkit().WindowTable[0].active = 1;  // slot 0 is never scanned
  // Only the value 1 counts as active: slot 3 now holds 2 and is passed over, which leaves slot 7.
  Toolkit().WindowTable[3].active = 2;
  EXPECT_EQ(ActiveWindow(), 7);
}

// A control made while no window is open gets window 0; after the two openings the newer window,
// 2, is the active one and takes the rest.
TEST_F(ControlsTest, CreationRecordsTheActiveWindow) {
  AddButton("Before", 1, 2, 1);
  OpenWindow(10, 10, 300, 200, "Main", 1);
  OpenWindow(20, 20, 200, 100, "Dialog", 2);
  AddButton("OK", 5, 6, 2);
  AddLabel(3, 4, "Name", 14, 110);
  // The arguments are x, y, min, max and number, so -5 is both the lower limit and the first
  // value.
  AddNumberField(7, 8, -5, 100, 50);
  AddCheckBox(9, 10, 1, 0);  // id 0 is stored though never drawn
  const ToolkitState& t = Toolkit();
  EXPECT_EQ(t.ButtonTable[1].window, 0);
  EXPECT_EQ(t.ButtonTable[2].window, 2);
  EXPECT_EQ(t.ButtonTable[2].x, 5);
  EXPECT_EQ(t.ButtonCaptions[2], "OK");
  EXPECT_EQ(t.LabelTable[110].colour, 14);
  EXPECT_EQ(t.LabelTexts[110], "Name");
  EXPECT_EQ(NumberFieldValue(50), -5);  // starts at min
  EXPECT_EQ(t.NumberFieldTable[50].max, 100);
  EXPECT_EQ(CheckBoxValue(0), 1);
  EXPECT_EQ(t.CheckBoxTable[0].window, 2);
}

TEST_F(ControlsTest, ANamedWindowTakesNewControlsUntilItIsReleased) {
  OpenWindow(10, 10, 300, 200, "Main", 1);
  OpenWindow(20, 20, 200, 100, "Dialog", 2);
  // The named window goes before the active one, so label 5 lands in window 1 although window 2 is
  // active. Naming 0 afterwards gives new controls back to the active window.
  AttachNewControlsTo(1);
  AddLabel(3, 4, "Canvas text", 0, 5);
  AttachNewControlsTo(0);
  AddLabel(3, 4, "Dialog text", 0, 6);
  EXPECT_EQ(Toolkit().LabelTable[5].window, 1);
  EXPECT_EQ(Toolkit().LabelTable[6].window, 2);
  EXPECT_EQ(ActiveWindow(), 2) << "naming a window does not activate it";
}

TEST_F(ControlsTest, RecreatingAControlReplacesItWhole) {
  AddButton("First", 1, 2, 3);
  // Both flags are set so that the second AddButton has something to clear; a press left over from
  // the old button would otherwise be reported for the new one.
  Toolkit().ButtonTable[3].pressed = 1;
  Toolkit().ButtonTable[3].focused = 1;
  AddButton("Second", 4, 5, 3);
  EXPECT_EQ(Toolkit().ButtonCaptions[3], "Second");
  EXPECT_EQ(ButtonPressed(3), 0);
  EXPECT_EQ(Toolkit().ButtonTable[3].focused, 0);
  AddTextField("abc", 1, 2, 10, 4);
  AddTextField("", 1, 2, 5, 4);
  EXPECT_EQ(TextFieldValue(4), "");
}

TEST_F(ControlsTest, ButtonPressedIsTestAndClear) {
  AddButton("OK", 1, 2, 5);
  EXPECT_EQ(ButtonPressed(5), 0);
  Toolkit().ButtonTable[5].pressed = 1;
  // Reading the press also uses it up, so the same call on the next line gives 0.
  EXPECT_EQ(ButtonPressed(5), 1);
  EXPECT_EQ(ButtonPressed(5), 0);
}

TEST_F(ControlsTest, OutOfRangeIdentifiersEndTheRunBeforeWriting) {
  // Long enough for the list case's count of 3, which leaves the list number 51 as the only thing
  // out of range there.
  const std::vector<std::string> items = Items(3);
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* report;
  };
  // The cases sit just outside the tables: most controls end at 50, labels and most shapes at 110,
  // list entries at 100. The report names the table that failed, so a bad entry number in the
  // valid list 1 is reported as ListItems, not ListTable.
  const Case cases[] = {
      {"button 51", [] { AddButton("x", 1, 1, 51); }, "ButtonTable(51)"},
      {"button -1", [] { AddButton("x", 1, 1, -1); }, "ButtonTable(-1)"},
      {"label 111", [] { AddLabel(1, 1, "x", 1, 111); }, "LabelTable(111)"},
      {"text field", [] { AddTextField("x", 1, 1, 1, 51); }, "TextFieldTable(51)"},
      {"number field", [] { AddNumberField(1, 1, 1, 1, 51); }, "NumberFieldTable(51)"},
      {"check box", [] { AddCheckBox(1, 1, 1, 51); }, "CheckBoxTable(51)"},
      {"option", [] { AddOptionButton(1, 1, 1, 1, 51); }, "OptionButtonTable(51)"},
      {"list", [&] { AddList(1, 1, 9, 3, 3, items, 51); }, "ListTable(51)"},
      {"rectangle 211", [] { AddRectangle(1, 1, 2, 2, 1, 0, 211); }, "RectangleTable(211)"},
      {"circle", [] { AddCircle(1, 1, 2, 1, 111); }, "CircleTable(111)"},
      {"line", [] { AddLine(1, 1, 2, 2, 1, 111); }, "LineTable(111)"},
      {"bitmap", [] { AddBitmap(1, 1, "a.bmp", 111); }, "BitmapTable(111)"},
      {"icon", [] { AddIcon(1, 1, "a.ico", 0, 111); }, "IconTable(111)"},
      {"pressed", [] { ButtonPressed(51); }, "ButtonTable(51)"},
      {"item text", [] { ListItemText(1, 101); }, "ListItems(101)"},
      {"set item", [] { SetListItem(1, "x", -1); }, "ListItems(-1)"},
      {"set text", [] { SetTextFieldValue(51, "x"); }, "TextFieldTable(51)"},
      {"remove item", [] { RemoveListItem(1, 101); }, "ListItems(101)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunEndReport(c.call), std::string("Subscript out of range: ") + c.report) << c.what;
  }
  // Rectangles reach 210, beyond the other shapes.
  AddRectangle(1, 1, 2, 2, 1, 0, 210);
  EXPECT_EQ(Toolkit().RectangleTable[210].x2, 2);
}

TEST_F(ControlsTest, OptionButtonUnchecksItsWholeGroupFirst) {
  AddOptionButton(10, 10, 1, 1, 1);
  AddOptionButton(10, 30, 0, 2, 2);
  OpenWindow(0, 0, 100, 100, "Other", 1);
  // Groups are matched by number alone: button 1 was made with no window open, yet this one
  // unchecks it.
  AddOptionButton(10, 50, 1, 1, 3);  // another window, same group
  EXPECT_EQ(OptionButtonValue(1), 0);
  EXPECT_EQ(OptionButtonValue(3), 1);
  // Checked through the record, so that button 2 has a mark to lose if clearing group 1 reached
  // into group 2.
  Toolkit().OptionButtonTable[2].checked = 1;
  AddOptionButton(10, 70, 0, 1, 4);  // unchecked: the whole group ends unchecked
  EXPECT_EQ(OptionButtonValue(3), 0);
  EXPECT_EQ(OptionButtonValue(4), 0);
  EXPECT_EQ(OptionButtonValue(2), 1);  // other groups keep theirs
  // The group is cleared before the new record is written; in the other order the button would
  // uncheck itself.
  AddOptionButton(10, 70, 1, 1, 4);    // recreating itself checked
  EXPECT_EQ(OptionButtonValue(4), 1);
  EXPECT_EQ(Toolkit().OptionButtonTable[4].group, 1);
  EXPECT_EQ(Toolkit().OptionButtonTable[4].window, 1);
}

TEST_F(ControlsTest, ListCopiesEntriesOneToCountOnly) {
  std::vector<std::string> items = Items(5);
  AddList(1, 2, 90, 3, 5, items, 7);
  items[1] = "changed";  // the list holds copies
  // A count of 2 overwrites entries 1 and 2 only, so C, D and E stay in the table from the first
  // call while the list's count drops to 2.
  AddList(1, 2, 90, 4, 2, Items(2), 7);
  EXPECT_EQ(Entries(7, 6), (std::vector<std::string>{"", "A", "B", "C", "D", "E", ""}));
  const ListRecord& list = Toolkit().ListTable[7];
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.rows, 4);
  EXPECT_EQ(list.x2, 90);
  EXPECT_EQ(list.selected, 0);
  EXPECT_EQ(list.top, 1);
  // An empty list still gets top 1, the same as a filled one.
  AddList(1, 2, 90, 4, 0, Items(0), 8);
  EXPECT_EQ(Entries(8, 1), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Toolkit().ListTable[8].top, 1);
}

TEST_F(ControlsTest, ListCountBeyondTheTableStopsAfterTheLastEntry) {
  // Counts whose low 16 bits would look small are past the table all the same.
  for (const int count : {101, 65537, 32768}) {
    SCOPED_TRACE(count);
    // Without a reset, entry 100 from the round before would satisfy the check below even if
    // nothing had been copied this time.
    ResetToolkit();
    EXPECT_EQ(RunEndReport([count] { AddList(1, 2, 90, 3, count, Items(101), 9); }),
              "Subscript out of range: ListItems(101)");
    // Copying goes entry by entry and the run ends only at 101, so the first hundred are already
    // in place.
    EXPECT_EQ(Toolkit().ListItems[9][100], Items(100)[100]);
    EXPECT_EQ(Toolkit().ListTable[9].count, 0);  // no field of the record was set
    EXPECT_EQ(Toolkit().ListTable[9].top, 0);
  }
  // A caller's array shorter than count is reported too, before the record is written.
  EXPECT_EQ(RunEndReport([] { AddList(1, 2, 90, 3, 4, Items(3), 10); }),
            "Subscript out of range: list items(4)");
  // Items(3) has elements 0 to 3, so A, B and C are copied before element 4 is found missing.
  EXPECT_EQ(Toolkit().ListItems[10][3], "C");
  EXPECT_EQ(Toolkit().ListTable[10].top, 0);
}

// Taken together the cases show the rule: entries after the index move down one as far as the
// count, the entry at the old count is emptied, and the count drops by one whatever the index was.
// Removing 2 from A B C D gives A C D and an empty entry 4.
TEST_F(ControlsTest, RemoveListItemIndexCases) {
  struct Case {
    int index;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {2, {"", "A", "C", "D", "", "E", "F"}},   // the gap closes
      {4, {"", "A", "B", "C", "", "E", "F"}},   // the last entry
      {5, {"", "A", "B", "C", "", "", "F"}},    // above count: entries 5 and 4 are cleared
      {0, {"A", "B", "C", "D", "", "E", "F"}},  // index 0: entry 0 takes entry 1's text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    AddList(1, 2, 90, 3, 6, Items(6), 1);
    AddList(1, 2, 90, 3, 4, Items(4), 1);  // entries 5 and 6 stay from before
    // AddList leaves entry 0 alone, so text moved there by removing index 0 would carry over into
    // a following case.
    Toolkit().ListItems[1][0].clear();
    Toolkit().ListTable[1].selected = 3;
    Toolkit().ListTable[1].top = 2;
    RemoveListItem(1, c.index);
    EXPECT_EQ(Entries(1, 6), c.after);
    EXPECT_EQ(Toolkit().ListTable[1].count, 3);
    // The selection keeps its number, not its text: after entry 2 is removed, selection 3 means D
    // where it meant C.
    EXPECT_EQ(ListSelection(1), 3);  // selected and top do not move
    EXPECT_EQ(Toolkit().ListTable[1].top, 2);
  }
}

TEST_F(ControlsTest, RemovingFromAnEmptyListRunsOutOfRange) {
  AddList(1, 2, 90, 3, 1, Items(1), 1);
  RemoveListItem(1, 1);
  RemoveListItem(1, 1);  // count 0: clears entry 1 and entry 0, count becomes -1
  EXPECT_EQ(Toolkit().ListTable[1].count, -1);
  // The count has gone 1, 0, -1, and the entry at the count is now outside the table.
  EXPECT_EQ(RunEndReport([] { RemoveListItem(1, 1); }), "Subscript out of range: ListItems(-1)");
}

TEST_F(ControlsTest, SelectedTextIsEntryZeroWhenNothingIsSelected) {
  AddList(1, 2, 90, 3, 3, Items(3), 1);
  EXPECT_EQ(ListSelectedText(1), "");
  // Removing index 0 shifts A into entry 0, B into 1 and C into 2, which is why selection 2 gives
  // C below.
  RemoveListItem(1, 0);
  EXPECT_EQ(ListSelectedText(1), "A");
  Toolkit().ListTable[1].selected = 2;
  EXPECT_EQ(ListSelectedText(1), "C");
}

TEST_F(ControlsTest, SetListItemAboveCountKeepsTheCount) {
  AddList(1, 2, 90, 3, 2, Items(2), 1);
  // Any entry from 0 to 100 can be written, whether or not the list's count reaches it.
  SetListItem(1, "far", 40);
  SetListItem(1, "first", 1);
  EXPECT_EQ(ListItemText(1, 40), "far");
  EXPECT_EQ(ListItemText(1, 1), "first");
  EXPECT_EQ(Toolkit().ListTable[1].count, 2);
}

TEST_F(ControlsTest, TextFieldValueSetterRedraws) {
  UseFont(DotFont());
  OpenWindow(100, 100, 300, 200, "W", 1);
  AddTextField("", 10, 40, 10, 1);
  // The window starts at (100, 100) and the field at (10, 40) inside it, so this pixel is 6 right
  // and 2 down from the field's corner.
  EXPECT_EQ(Pixel(116, 142), 7);  // not drawn until a redraw
  SetTextFieldValue(1, "A");
  EXPECT_EQ(TextFieldValue(1), "A");
  EXPECT_EQ(Pixel(116, 142), 0);
}

TEST_F(ControlsTest, ShapesRedrawAtOnceOrAtTheEndOfTheOutermostBatch) {
  OpenWindow(100, 100, 300, 200, "W", 1);
  AddRectangle(20, 40, 30, 50, 2, 1, 1);
  // With no batch open the rectangle is on the display as soon as the call returns; it spans x 120
  // to 130 and y 140 to 150.
  EXPECT_EQ(Pixel(125, 145), 2);
  {
    RedrawBatch outer;
    AddCircle(50, 50, 5, 12, 1);
    {
      RedrawBatch inner;
      AddLine(60, 40, 60, 60, 13, 1);
    }
    // The inner batch has closed, but only the outer one's end may paint. This pixel is on the
    // line, and the next is the circle's rightmost point, 150 + 5.
    EXPECT_EQ(Pixel(160, 150), 7);  // still deferred
    EXPECT_EQ(Pixel(155, 150), 7);
  }
  EXPECT_EQ(Pixel(160, 150), 13);
  EXPECT_EQ(Pixel(155, 150), 12);
  EXPECT_FALSE(Toolkit().redrawPending);
}

TEST_F(ControlsTest, ABatchLeftByTheEndOfTheRunPaintsNothingMore) {
  OpenWindow(100, 100, 300, 200, "W", 1);
  try {
    RedrawBatch batch;
    AddRectangle(20, 40, 30, 50, 2, 1, 1);
    // Button 99 is past the table's end, so this throws RunEnded while the batch is open and its
    // destructor runs during the unwinding.
    AddButton("x", 1, 1, 99);
  } catch (const machine::RunEnded&) {
  }
  // Still the window's own colour: the waiting rectangle, colour 2, was not painted on the way
  // out.
  EXPECT_EQ(Pixel(125, 145), 7);
  // The depth must come back to 0 even so, or later changes would go on being deferred.
  EXPECT_EQ(Toolkit().redrawBatchDepth, 0);
}

}  // namespace
}  // namespace toolkit_test
