// Typing into text fields and number fields, reached by a click in the input
// pass: what is kept, what is refused, when the tone sounds.
#include <string>

#include "tests/toolkit/input_harness.h"

namespace {

using input_testing::InputTest;

int TonesAt2000() {
  int count = 0;
  for (const machine::ToneRecord& tone : machine::RecordedTones()) {
    EXPECT_EQ(tone.frequency, 2000);
    EXPECT_EQ(tone.ticks, 0.5);
    ++count;
  }
  return count;
}

struct TextCase {
  const char* what;
  int cap;
  const char* initial;
  const char* keys;  // script lines after the click into the field
  std::string expected;
  int tones;
};

// Text field 1 at (100, 100) of window 1: its clickable area starts at (120, 120).
TEST_F(InputTest, TextEntryKeepsWhatFitsAndRefusesTheRest) {
  const TextCase cases[] = {
      {"cap 10 takes 9 characters", 10, "", "type abcdefghijkl\nkey enter", "abcdefghi", 0},
      {"backspace drops the last", 10, "",
       "type abc\nkey backspace\nkey backspace\ntype z\nkey enter", "az", 0},
      {"backspace on an empty text", 10, "", "key backspace\nkey enter", "", 0},
      {"enter alone keeps the text", 10, "hello", "key enter", "hello", 0},
      {"keys without a character", 10, "ab",
       "key left\nkey delete\nkey escape\nkey tab\nkey up\nkey enter", "ab", 0},
      {"codes 30 and 31 are text", 10, "", "type a\x1e\x1f\nkey enter", "a\x1e\x1f", 0},
      {"code 127 is refused", 10, "",
       "type a\x7f"
       "b\nkey enter",
       "ab", 0},
      {"the double quote is refused", 10, "", "type a\"b\"\nkey enter", "ab", 0},
      // Starting at or over the capacity, every key but Enter sounds the tone.
      {"full from the start", 5, "abcdefg", "type x\nkey backspace\nkey left\nkey enter", "abcdef",
       3},
      {"backspace below the capacity is silent", 5, "abcdef",
       "key backspace\nkey backspace\nkey enter", "abcd", 1},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(std::string("click 130 130\n") + c.keys);
    toolkit::AddTextField(c.initial, 100, 100, c.cap, 1);
    toolkit::RedrawScreen();
    EXPECT_EQ(RunPasses().status, 0);
    EXPECT_EQ(toolkit::TextFieldValue(1), c.expected);
    EXPECT_EQ(TonesAt2000(), c.tones);
  }
}

TEST_F(InputTest, TextEntryStoresOnlyAtEnter) {
  Start("click 130 130\ntype abc");
  toolkit::AddTextField("old", 100, 100, 10, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(toolkit::TextFieldValue(1), "old");
  EXPECT_EQ(Pixel(117, 115), 0) << "focus mark while editing";
}

TEST_F(InputTest, TextEntryLeavesItsFocusMarkOutsideTheRepaintedWell) {
  // Field of width 10 at (120, 120): its well spans (120, 118)-(208, 140); the
  // dotted mark three pixels around it is not part of the repaint after Enter,
  // so it stays until the next full redraw, while the well shows no cursor.
  Start("click 130 130\ntype abc\nkey enter");
  toolkit::AddTextField("", 100, 100, 10, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(Pixel(117, 115), 0) << "dotted mark at (x-3, y-5)";
  toolkit::RedrawScreen();
  EXPECT_NE(Pixel(117, 115), 0) << "the next redraw paints over it";
}

TEST_F(InputTest, TextEntryLetsTheScanGoOnAfterEnter) {
  // A check box inside the field's clickable area is handled in the same pass.
  Start("click 175 135\ntype hi\nkey enter");
  toolkit::AddTextField("", 100, 100, 10, 1);
  toolkit::AddCheckBox(150, 110, 0, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(toolkit::TextFieldValue(1), "hi");
  EXPECT_EQ(toolkit::CheckBoxValue(1), 1);
  EXPECT_EQ(toolkit::Toolkit().TextFieldTable[1].focused, 0);
}

struct NumberCase {
  const char* what;
  int min, max, start;
  const char* keys;  // script lines after the click on the digits
  int expected;
  int tones;
};

// Number field 1 at (100, 100) of window 1: its digits start at (120, 120).
TEST_F(InputTest, NumberFieldTakesATypedValue) {
  const NumberCase cases[] = {
      {"digits", 0, 639, 0, "type 320\nkey enter", 320, 0},
      {"above max", 0, 100, 0, "type 250\nkey enter", 100, 0},
      {"below min", 10, 100, 50, "type 5\nkey enter", 10, 0},
      {"leading minus", -50, 100, 0, "type -20\nkey enter", -20, 0},
      {"minus below min", -50, 100, 0, "type -99\nkey enter", -50, 0},
      {"minus after a digit is ignored", 0, 100, 7, "type 5-\nkey enter", 5, 0},
      {"backspace", 0, 100, 0, "type 12\nkey backspace\ntype 3\nkey enter", 13, 0},
      {"backspace removes the minus", -50, 100, 0, "type -\nkey backspace\ntype 3\nkey enter", 3,
       0},
      {"more digits than max has", 0, 100, 0, "type 1234\nkey enter", 100, 1},
      {"the minus takes the sign place", -999, 999, 0, "type -1234\nkey enter", -123, 1},
      {"other keys change nothing", 0, 100, 42, "type a\nkey left\nkey escape\ntype 7\nkey enter",
       7, 0},
      {"enter alone keeps the value", 0, 100, 42, "key enter", 42, 0},
      {"a minus alone keeps the value", 0, 100, 42, "type -\nkey enter", 42, 0},
      {"min above max gives min", 10, 5, 10, "type 7\nkey enter", 10, 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(std::string("click 130 130\n") + c.keys);
    toolkit::AddNumberField(100, 100, c.min, c.max, 1);
    toolkit::Toolkit().NumberFieldValues[1] = static_cast<int16_t>(c.start);
    toolkit::RedrawScreen();
    EXPECT_EQ(RunPasses().status, 0);
    EXPECT_EQ(toolkit::NumberFieldValue(1), c.expected);
    EXPECT_EQ(TonesAt2000(), c.tones);
  }
}

TEST_F(InputTest, NumberFieldEntryLeavesTheFieldAsAFreshPaint) {
  Start("click 130 130\ntype 999\nkey backspace\ntype 7\nkey enter");
  toolkit::AddNumberField(100, 100, 0, 999, 1);
  toolkit::RedrawScreen();
  RunPasses();
  ASSERT_EQ(toolkit::NumberFieldValue(1), 997);
  const auto typed = Screen();

  Start("");
  toolkit::AddNumberField(100, 100, 0, 999, 1);
  toolkit::Toolkit().NumberFieldValues[1] = 997;
  toolkit::RedrawScreen();
  ExpectScreen(typed, "no trace of the mark or the earlier digits");
}

TEST_F(InputTest, NumberFieldEntryEndsThePass) {
  // A check box over the digits is not toggled by the click that starts the entry.
  Start("click 130 130\ntype 5\nkey enter");
  toolkit::AddNumberField(100, 100, 0, 100, 1);
  toolkit::AddCheckBox(105, 105, 0, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(toolkit::NumberFieldValue(1), 5);
  EXPECT_EQ(toolkit::CheckBoxValue(1), 0);
}

}  // namespace
