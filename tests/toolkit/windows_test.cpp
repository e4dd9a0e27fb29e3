#include "toolkit/windows.h"

#include <filesystem>
#include <vector>

#include "machine/mouse.h"
#include "machine/screen_save.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/controls.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

class WindowsTest : public ToolkitTest {
 protected:
  // A saved screen is four files, the prefix followed by 0 to 3: "TEMP12" stands for TEMP120.BSV
  // to TEMP123.BSV. One missing file counts as not saved.
  bool Saved(const std::string& prefix) {
    for (int p = 0; p < 4; ++p) {
      if (!std::filesystem::exists(ws_.Dir() / (prefix + std::to_string(p) + ".BSV"))) {
        return false;
      }
    }
    return true;
  }
};

TEST_F(WindowsTest, OpeningMakesTheNewWindowTheOnlyActiveOne) {
  OpenWindow(10, 10, 630, 470, "Main", 1);
  EXPECT_EQ(ActiveWindow(), 1);
  OpenWindow(50, 50, 300, 200, "Add", 2);
  EXPECT_EQ(ActiveWindow(), 2);
  EXPECT_EQ(Toolkit().WindowTable[1].active, 0);
  const WindowRecord& w = Toolkit().WindowTable[2];
  EXPECT_EQ(std::vector<int>({w.x1, w.y1, w.x2, w.y2, w.active}),
            std::vector<int>({50, 50, 300, 200, 1}));
  EXPECT_EQ(Toolkit().WindowTitles[2], "Add");
  CloseWindow(2);
  EXPECT_EQ(ActiveWindow(), 1);
  EXPECT_EQ(Toolkit().WindowTitles[2], "Add");  // the record stays
}

TEST_F(WindowsTest, ClosingActivatesTheWindowBelowWhateverItHolds) {
  OpenWindow(10, 10, 630, 470, "Main", 1);
  OpenWindow(50, 50, 300, 200, "Skipped two", 3);
  // Taken while window 3 is still showing. Equality after the close therefore also shows that
  // CloseWindow does not bring back the saved screen by itself.
  const std::vector<uint8_t> before = Screen();
  CloseWindow(3);
  EXPECT_EQ(ActiveWindow(), 2);
  EXPECT_EQ(Screen(), before);  // window 2 has no title: nothing is painted
}

TEST_F(WindowsTest, TheScreenIsSavedBeforeTheWindowIsPainted) {
  OpenWindow(10, 10, 630, 470, "Main", 1);
  EXPECT_FALSE(Saved("TEMP1"));  // window 1 saves nothing of its own
  const std::vector<uint8_t> under = Screen();
  const bool visible = machine::MousePointerVisible();
  OpenWindow(50, 50, 300, 200, "Add", 12);
  EXPECT_EQ(machine::MousePointerVisible(), visible);
  ASSERT_TRUE(Saved("TEMP12"));
  EXPECT_NE(Screen(), under);
  machine::RestoreScreen("TEMP12");
  EXPECT_EQ(Screen(), under);
}

// Two buttons carry the focus mark but FocusedButton names only 50, so clearing just the named one
// would leave button 1 marked. The marks are set again in each round because the open in round 0
// has already cleared them; round 1 then closes that window.
TEST_F(WindowsTest, OpenAndCloseResetTheFocus) {
  OpenWindow(10, 10, 630, 470, "Main", 1);
  AddButton("A", 1, 1, 1);
  AddButton("B", 1, 40, 50);
  for (int round = 0; round < 2; ++round) {
    Toolkit().ButtonTable[1].focused = 1;
    Toolkit().ButtonTable[50].focused = 1;
    Toolkit().FocusedButton = 50;
    if (round == 0) {
      OpenWindow(50, 50, 300, 200, "Add", 2);
    } else {
      CloseWindow(2);
    }
    EXPECT_EQ(Toolkit().FocusedButton, 0) << round;
    EXPECT_EQ(Toolkit().ButtonTable[1].focused, 0) << round;
    EXPECT_EQ(Toolkit().ButtonTable[50].focused, 0) << round;
  }
}

TEST_F(WindowsTest, ClosingWindowOneEndsTheRunAndNothingElse) {
  OpenWindow(10, 10, 630, 470, "Main", 1);
  Toolkit().FocusedButton = 3;
  int status = -1;
  try {
    CloseWindow(1);
  } catch (const machine::RunEnded& ended) {
    status = ended.status;
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ActiveWindow(), 1);
  EXPECT_EQ(Toolkit().FocusedButton, 3);
}

TEST_F(WindowsTest, WindowIdentifiersOutsideOneToFiftyAreOutOfRange) {
  EXPECT_EQ(RunEndReport([] { CloseWindow(0); }), "Subscript out of range: WindowTable(0)");
  EXPECT_EQ(RunEndReport([] { CloseWindow(51); }), "Subscript out of range: WindowTable(51)");
  EXPECT_EQ(RunEndReport([] { OpenWindow(0, 0, 9, 9, "x", 0); }),
            "Subscript out of range: WindowTable(0)");
  EXPECT_EQ(RunEndReport([] { OpenWindow(0, 0, 9, 9, "x", 51); }),
            "Subscript out of range: WindowTable(51)");
  // Slot 0 exists in the table, so this shows that the refused OpenWindow(0) did not mark it
  // active before the range check.
  EXPECT_EQ(Toolkit().WindowTable[0].active, 0);
}

TEST_F(WindowsTest, RemovalClearsEveryFieldAndStringOfTheWindowsControls) {
  const std::vector<std::string> items = {"", "one", "two"};
  // Fills one slot of each control kind under the same identifier. The option group is 5 + id, so
  // window 1 gets group 6 and window 2 group 7.
  auto addAll = [&items](int id) {
    AddButton("B", 1, 2, id);
    AddTextField("T", 1, 2, 3, id);
    AddNumberField(1, 2, 3, 4, id);
    AddLabel(1, 2, "L", 3, id);
    AddCheckBox(1, 2, 1, id);
    AddOptionButton(1, 2, 1, 5 + id, id);
    AddBitmap(1, 2, "b.bmp", id);
    AddIcon(1, 2, "i.ico", 9, id);
    AddList(1, 2, 90, 3, 2, items, id);
    AddLine(1, 2, 3, 4, 5, id);
    AddRectangle(1, 2, 3, 4, 5, 1, id);
    AddCircle(1, 2, 3, 4, id);
  };
  OpenWindow(10, 10, 630, 470, "Main", 1);
  addAll(1);
  // Rectangles have more slots than the identifiers used above; 201 goes to window 1 and 150 to
  // window 2, so removal has to tell them apart by owner across the longer table.
  AddRectangle(1, 2, 3, 4, 5, 1, 201);
  OpenWindow(50, 50, 300, 200, "Add", 2);
  addAll(2);
  AddRectangle(1, 2, 3, 4, 5, 1, 150);
  // Entry 100 lies far beyond the list's count of 2, so a removal that cleared only the counted
  // entries would leave it behind.
  SetListItem(2, "far", 100);
  Toolkit().ButtonTable[2].pressed = 1;

  RemoveWindowControls(2);

  const ToolkitState& t = Toolkit();
  // Compares a record as 16-bit words, which covers its fields without naming them. Texts and
  // number field values live in tables of their own and are checked separately.
  auto zero = [](const auto& record) {
    const auto* words = reinterpret_cast<const int16_t*>(&record);
    for (size_t i = 0; i < sizeof record / sizeof(int16_t); ++i) {
      if (words[i] != 0) return false;
    }
    return true;
  };
  EXPECT_TRUE(zero(t.ButtonTable[2]));
  EXPECT_TRUE(zero(t.TextFieldTable[2]));
  EXPECT_TRUE(zero(t.NumberFieldTable[2]));
  EXPECT_EQ(t.NumberFieldValues[2], 0);
  EXPECT_TRUE(zero(t.LabelTable[2]));
  EXPECT_TRUE(zero(t.CheckBoxTable[2]));
  EXPECT_TRUE(zero(t.OptionButtonTable[2]));
  EXPECT_TRUE(zero(t.BitmapTable[2]));
  EXPECT_TRUE(zero(t.IconTable[2]));
  EXPECT_TRUE(zero(t.ListTable[2]));
  EXPECT_TRUE(zero(t.LineTable[2]));
  EXPECT_TRUE(zero(t.RectangleTable[2]));
  EXPECT_TRUE(zero(t.RectangleTable[150]));
  EXPECT_TRUE(zero(t.CircleTable[2]));
  for (const std::string* s :
       {&t.ButtonCaptions[2], &t.TextFieldTexts[2], &t.LabelTexts[2], &t.BitmapFiles[2],
        &t.IconFiles[2], &t.ListItems[2][1], &t.ListItems[2][2], &t.ListItems[2][100]}) {
    EXPECT_EQ(*s, "");
  }
  // Window 1's controls and both window records are untouched.
  EXPECT_EQ(t.ButtonCaptions[1], "B");
  EXPECT_EQ(t.ListItems[1][2], "two");
  EXPECT_EQ(t.OptionButtonTable[1].group, 6);
  EXPECT_EQ(t.RectangleTable[201].window, 1);
  EXPECT_EQ(t.CircleTable[1].radius, 3);
  EXPECT_EQ(t.WindowTitles[2], "Add");
  EXPECT_EQ(ButtonPressed(2), 0);
}

// Removing one option button must not touch another in the same group: button 2 keeps both its
// value 1 and group 4.
TEST_F(WindowsTest, RemovingAnOptionButtonLeavesItsGroup) {
  AddOptionButton(1, 2, 0, 4, 1);
  AddOptionButton(1, 2, 1, 4, 2);
  RemoveOptionButton(1);
  EXPECT_EQ(OptionButtonValue(2), 1);
  EXPECT_EQ(Toolkit().OptionButtonTable[2].group, 4);
}

// Closing leaves the control records alone, so a caller can still ask which button was pressed
// after the window has gone. The removal then works by window number, although window 2 is no
// longer active, and repeating it on an emptied window leaves window 1 active.
TEST_F(WindowsTest, ALatchSurvivesTheClosingOfItsWindow) {
  OpenWindow(10, 10, 630, 470, "Main", 1);
  OpenWindow(50, 50, 300, 200, "Add", 2);
  AddButton("Add", 1, 1, 8);
  Toolkit().ButtonTable[8].pressed = 1;
  CloseWindow(2);
  EXPECT_EQ(ButtonPressed(8), 1);
  RemoveWindowControls(2);  // removal and closing in either order
  EXPECT_EQ(Toolkit().ButtonCaptions[8], "");
  RemoveWindowControls(2);
  EXPECT_EQ(ActiveWindow(), 1);
}

}  // namespace
}  // namespace toolkit_test
