// Going from field to field of a window: Tab and Shift+Tab in the order the
// fields were added, clicks into other fields, and a press elsewhere.
#include <string>

#include "machine/keyboard.h"
#include "machine/machine.h"
#include "tests/toolkit/input_harness.h"
#include "toolkit/text_entry.h"

namespace {

using input_testing::InputTest;

// Text field 2, number field 1 and text field 1, added in this order one
// under the other: their entries start with clicks at (200, 130), (125, 190)
// and (200, 250).
void AddThreeFields() {
  toolkit::AddTextField("", 100, 100, 10, 2);
  toolkit::AddNumberField(100, 160, 0, 999, 1);
  toolkit::AddTextField("", 100, 220, 10, 1);
  toolkit::RedrawScreen();
}

TEST_F(InputTest, TabAndShiftTabGoThroughTheFieldsInTheOrderAdded) {
  Start(
      "click 200 130\ntype a\nkey tab\ntype 5\nkey tab\ntype b\nkey tab\ntype c\n"
      "key shift+tab\nkey shift+tab\ntype 7\nkey enter");
  AddThreeFields();
  RunPasses();
  // The last Tab wrapped round to the first field (its caret at the end); two
  // Shift+Tabs led back to the number field, whose typed value starts afresh.
  EXPECT_EQ(toolkit::TextFieldValue(2), "ac");
  EXPECT_EQ(toolkit::TextFieldValue(1), "b");
  EXPECT_EQ(toolkit::NumberFieldValue(1), 7);
  // Only Enter latches; the fields left by Tab have no focus mark left.
  EXPECT_FALSE(toolkit::TextFieldEntered(2));
  EXPECT_NE(Pixel(117, 115), 0);
  EXPECT_NE(Pixel(117, 235), 0);
}

TEST_F(InputTest, ShiftTabFromTheFirstFieldWrapsToTheLast) {
  Start("click 200 130\nkey shift+tab\ntype z\nkey enter");
  AddThreeFields();
  RunPasses();
  EXPECT_EQ(toolkit::TextFieldValue(1), "z");
  EXPECT_TRUE(toolkit::TextFieldEntered(1));
}

TEST_F(InputTest, AClickIntoAnotherFieldMovesTheEntryThere) {
  Start("click 200 130\ntype ab\nclick 125 190\ntype 42\nclick 200 250\ntype cd\nkey enter");
  AddThreeFields();
  RunPasses();
  EXPECT_EQ(toolkit::TextFieldValue(2), "ab");
  EXPECT_EQ(toolkit::NumberFieldValue(1), 42);
  EXPECT_EQ(toolkit::TextFieldValue(1), "cd");
}

TEST_F(InputTest, APressElsewhereEndsTheEntryAndReachesItsControl) {
  // The button "Go" at (300, 300): its rectangle starts at (323, 346).
  Start("click 200 130\ntype ab\nclick 330 350");
  toolkit::AddTextField("", 100, 100, 10, 1);
  toolkit::AddButton("Go", 300, 300, 1);
  toolkit::RedrawScreen();
  int pressed = 0;
  RunPasses([&] { pressed += toolkit::ButtonPressed(1); });
  EXPECT_EQ(toolkit::TextFieldValue(1), "ab");
  EXPECT_EQ(pressed, 1);
}

TEST_F(InputTest, TabOutsideAnEntryStartsTheFirstOrLastField) {
  struct Case {
    const char* keys;
    const char* text2;
    const char* text1;
  };
  const Case cases[] = {
      {"key tab\ntype x\nkey enter", "x", ""},
      {"key shift+tab\ntype y\nkey enter", "", "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Start(c.keys);
    AddThreeFields();
    RunPasses([] {
      while (machine::KeyWaiting()) toolkit::EditFieldOnTab(machine::ReadKey());
    });
    EXPECT_EQ(toolkit::TextFieldValue(2), c.text2);
    EXPECT_EQ(toolkit::TextFieldValue(1), c.text1);
  }
  // Other keys, and a window without fields, leave the key to the caller.
  Start("");
  EXPECT_FALSE(toolkit::EditFieldOnTab("\t"));
  AddThreeFields();
  EXPECT_FALSE(toolkit::EditFieldOnTab("x"));
}

}  // namespace
