// Typing into text fields and number fields, reached by a click in the input
// pass: what is kept, what is refused, when the tone sounds.
#include <string>
#include <string_view>

#include "tests/toolkit/input_harness.h"
#include "toolkit/font.h"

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

// Text field 1 at (100, 100) of window 1: its clickable area starts at (120,
// 120) and its text at x = 125; a click at x = 200 lies right of every text
// of these cases, so the caret starts at the end.
TEST_F(InputTest, TextEntryEditsAtTheCaretAndRefusesWithTheTone) {
  const std::string full(118, 'x');
  const std::string over(125, 'y');
  const TextCase cases[] = {
      {"a text may be wider than the field", 10, "", "type abcdefghijkl\nkey enter", "abcdefghijkl",
       0},
      {"backspace drops the character before the caret", 10, "",
       "type abc\nkey backspace\nkey backspace\ntype z\nkey enter", "az", 0},
      {"backspace on an empty text", 10, "", "key backspace\nkey enter", "", 0},
      {"enter alone keeps the text", 10, "hello", "key enter", "hello", 0},
      {"home, end, left, right, delete", 10, "abcd",
       "key home\nkey delete\nkey right\ntype X\nkey end\nkey left\nkey backspace\ntype "
       "Y\nkey enter",
       "bXYd", 0},
      {"the caret stops at both ends", 10, "ab",
       "key home\nkey left\nkey backspace\nkey end\nkey right\nkey delete\ntype c\nkey enter",
       "abc", 0},
      {"keys without a meaning", 10, "ab",
       "key up\nkey down\nkey pageup\nkey insert\nkey f1\nkey enter", "ab", 0},
      {"codes 30 and 31 are text", 10, "", "type a\x1e\x1f\nkey enter", "a\x1e\x1f", 0},
      {"code 127 is refused", 10, "",
       "type a\x7f"
       "b\nkey enter",
       "ab", 0},
      {"the double quote is refused with the tone", 10, "", "type a\"b\"\nkey enter", "ab", 2},
      {"120 characters and no more", 10, full.c_str(), "key end\ntype abcd\nkey enter", full + "ab",
       2},
      {"a text over the limit can only shrink", 10, over.c_str(),
       "key end\ntype a\nkey backspace\nkey enter", std::string(124, 'y'), 1},
      {"escape keeps the text the field had", 10, "old", "type abc\nkey escape", "old", 0},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(std::string("click 200 130\n") + c.keys);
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
      {"above max, with the tone", 0, 100, 0, "type 250\nkey enter", 100, 1},
      {"below min, with the tone", 10, 100, 50, "type 5\nkey enter", 10, 1},
      {"leading minus", -50, 100, 0, "type -20\nkey enter", -20, 0},
      {"minus below min", -50, 100, 0, "type -99\nkey enter", -50, 1},
      {"minus after a digit is ignored", 0, 100, 7, "type 5-\nkey enter", 5, 0},
      {"backspace", 0, 100, 0, "type 12\nkey backspace\ntype 3\nkey enter", 13, 0},
      {"backspace removes the minus", -50, 100, 0, "type -\nkey backspace\ntype 3\nkey enter", 3,
       0},
      {"more digits than max has", 0, 100, 0, "type 1234\nkey enter", 100, 2},
      {"the minus takes the sign place", -999, 999, 0, "type -1234\nkey enter", -123, 1},
      {"other keys change nothing", 0, 100, 42, "type a\nkey up\nkey pageup\ntype 7\nkey enter", 7,
       0},
      {"caret keys", 0, 999, 0,
       "type 123\nkey home\nkey delete\nkey end\nkey left\ntype 9\nkey enter", 293, 0},
      {"nothing goes before the minus", -99, 99, 0, "type -5\nkey home\ntype 7\nkey enter", -5, 1},
      {"escape keeps the value", 0, 100, 42, "type 7\nkey escape", 42, 0},
      {"enter alone keeps the value", 0, 100, 42, "key enter", 42, 0},
      {"a minus alone keeps the value", 0, 100, 42, "type -\nkey enter", 42, 0},
      {"min above max gives min", 10, 5, 10, "type 7\nkey enter", 10, 1},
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

namespace caret_painting {

// Field 1 of width 10 at (100, 100): its text starts at x = 125, y = 122, and
// the focus mark spans (117, 115)-(211, 143).
constexpr int kTextLeft = 125, kTextTop = 122;

bool CaretAt(int x) {
  for (int y = kTextTop; y < kTextTop + 13; ++y) {
    if (machine::ReadPixel(x, y) != 0) return false;
  }
  return machine::ReadPixel(x, kTextTop + 13) != 0;
}

}  // namespace caret_painting

TEST_F(InputTest, TextEntryShowsACaretBeforeItsCharacter) {
  using caret_painting::CaretAt;
  using caret_painting::kTextLeft;
  Start("");
  toolkit::RefreshDesktopFont();
  const int abc = toolkit::FontTextWidth(toolkit::DesktopFont(), "abc", toolkit::kStylePlain);
  const int a = toolkit::FontTextWidth(toolkit::DesktopFont(), "a", toolkit::kStylePlain);

  // At the end, after Home, after Right; a click puts it at the nearest boundary.
  const struct {
    std::string keys;
    int caretX;
  } cases[] = {
      {"click 200 130\ntype abc", kTextLeft + abc},
      {"click 200 130\ntype abc\nkey home", kTextLeft},
      {"click 200 130\ntype abc\nkey home\nkey right", kTextLeft + a},
      {"click 200 130\ntype abc\nclick " + std::to_string(kTextLeft + a + 1) + " 130",
       kTextLeft + a},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Start(c.keys);
    toolkit::AddTextField("", 100, 100, 10, 1);
    toolkit::RedrawScreen();
    RunPasses();
    EXPECT_TRUE(CaretAt(c.caretX));
  }

  // Typed in at the caret the click put between "ab" and "cdef".
  const int ab = toolkit::FontTextWidth(toolkit::DesktopFont(), "ab", toolkit::kStylePlain);
  Start("click " + std::to_string(kTextLeft + ab - 1) + " 130\ntype X\nkey enter");
  toolkit::AddTextField("abcdef", 100, 100, 10, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(toolkit::TextFieldValue(1), "abXcdef");
}

TEST_F(InputTest, TextWiderThanTheFieldScrollsInsideIt) {
  using caret_painting::CaretAt;
  using caret_painting::kTextLeft;
  const std::string text(30, 'w');
  for (const char* after : {"", "\nkey home", "\nkey enter"}) {
    SCOPED_TRACE(after);
    Start("click 200 130\ntype " + text + after);
    toolkit::AddTextField("", 100, 100, 10, 1);
    toolkit::RedrawScreen();
    const auto before = Screen();
    RunPasses();
    // Nothing of the text outside the well and its focus mark.
    ExpectScreen(before, "the text stays inside the field", 117, 115, 211, 143);
    const int w = toolkit::FontTextWidth(toolkit::DesktopFont(), "w", toolkit::kStylePlain);
    const int shown = 80 / w;  // whole glyphs in the field's 80 pixels
    if (std::string_view(after).empty()) {
      EXPECT_TRUE(CaretAt(kTextLeft + shown * w)) << "the caret at the end, in view";
    } else if (std::string_view(after) == "\nkey home") {
      EXPECT_TRUE(CaretAt(kTextLeft)) << "the start comes back into view";
    } else {
      EXPECT_EQ(toolkit::TextFieldValue(1), text);
      // After the entry the field shows the start of the text, as far as it fits.
      const auto entered = Screen();
      Start("");
      toolkit::AddTextField(text.substr(0, static_cast<size_t>(shown)), 100, 100, 10, 1);
      toolkit::RedrawScreen();
      const auto fresh = Screen();
      for (int y = 120; y <= 136; ++y) {
        for (int x = 122; x <= 206; ++x) {
          const size_t at = static_cast<size_t>(y) * machine::kScreenWidth + x;
          ASSERT_EQ(entered[at], fresh[at]) << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(InputTest, TheDoubleQuoteShowsANoteUntilTheNextKey) {
  Start("click 200 130\ntype a\"");
  toolkit::AddTextField("", 100, 100, 10, 1);
  toolkit::RedrawScreen();
  const auto before = Screen();
  RunPasses();
  // A yellow note outlined in black, under the field's focus mark.
  EXPECT_EQ(Pixel(120, 146), 0);
  EXPECT_EQ(Pixel(121, 147), 14);

  Start("click 200 130\ntype a\"b");
  toolkit::AddTextField("", 100, 100, 10, 1);
  toolkit::RedrawScreen();
  RunPasses();
  ExpectScreen(before, "the note is gone", 117, 115, 211, 143);
}
