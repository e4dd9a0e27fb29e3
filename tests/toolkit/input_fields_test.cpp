// Number field arrows, check boxes and option buttons in the input pass.
#include "tests/toolkit/input_harness.h"

namespace {

using input_testing::InputTest;

// A number field at (100, 100) of window 1 lies at (120, 120). With max 100
// its digits take 4 places, so the arrows start at x 152: the up arrow covers
// y 122..129, the down arrow 131..138; row 130 belongs to neither.
struct NumberCase {
  const char* what;
  int min, max, start;
  const char* script;
  int expected;
};

TEST_F(InputTest, NumberFieldArrowsStepAndClamp) {
  const NumberCase cases[] = {
      {"up", 10, 100, 50, "click 158 125", 51},
      {"down", 10, 100, 50, "click 158 134", 49},
      {"up, up, down", 10, 100, 50, "click 158 125\nclick 158 125\nclick 158 134", 51},
      {"up at max stays", 10, 100, 100, "click 158 125", 100},
      {"down at min stays", 10, 100, 10, "click 158 134", 10},
      {"row between the arrows", 10, 100, 50, "click 158 130", 50},
      {"far corner of the up arrow", 10, 100, 50, "click 168 129", 51},
      {"right of the arrow column", 10, 100, 50, "click 169 125", 50},
      {"holding does not repeat", 10, 100, 50, "move 158 125\npress\nidle 500\nrelease", 51},
      // max 5 gives two places: the arrows start at x 136.
      {"min above max, up gives max", 10, 5, 10, "click 140 125", 5},
      {"min above max, down gives min", 10, 5, 10, "click 140 134", 10},
      // The whole 16-bit range: six places, the arrows start at x 168.
      {"up at the top of the range stays", -32768, 32767, 32767, "click 172 125", 32767},
      {"down at the bottom of the range stays", -32768, 32767, -32768, "click 172 134", -32768},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    toolkit::AddNumberField(100, 100, c.min, c.max, 1);
    toolkit::Toolkit().NumberFieldValues[1] = static_cast<int16_t>(c.start);
    toolkit::RedrawScreen();
    RunPasses();
    EXPECT_EQ(toolkit::NumberFieldValue(1), c.expected);
  }
}

TEST_F(InputTest, NumberFieldArrowLooksPressedUntilTheRelease) {
  Start("move 158 125\npress");
  toolkit::AddNumberField(100, 100, 0, 100, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(Pixel(153, 123), 8) << "lit edge darkened while held";
  EXPECT_EQ(toolkit::NumberFieldValue(1), 0) << "the value moves at the release";

  Start("click 158 125");
  toolkit::AddNumberField(100, 100, 0, 100, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(Pixel(153, 123), 15);
  EXPECT_EQ(toolkit::NumberFieldValue(1), 1);
}

TEST_F(InputTest, NumberFieldClickEndsThePass) {
  // A check box laid over the up arrow is not toggled by the arrow's click.
  Start("click 158 125");
  toolkit::AddNumberField(100, 100, 0, 100, 1);
  toolkit::AddCheckBox(132, 102, 0, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(toolkit::NumberFieldValue(1), 1);
  EXPECT_EQ(toolkit::CheckBoxValue(1), 0);
}

// Check box 1 at (200, 100) of window 1 covers 220..234 by 120..134; check
// box 2 at (300, 100) covers 320..334.
TEST_F(InputTest, CheckBoxToggles) {
  struct Case {
    int start, expected, tickPixel;
  };
  const Case cases[] = {{0, 1, 0}, {1, 0, 15}, {2, 2, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Start("click 234 134");
    toolkit::AddCheckBox(200, 100, c.start, 1);
    toolkit::RedrawScreen();
    RunPasses();
    EXPECT_EQ(toolkit::CheckBoxValue(1), c.expected);
    EXPECT_EQ(Pixel(222, 126), c.tickPixel) << "first pixel of the tick";
  }
}

TEST_F(InputTest, CheckBoxStoresAtThePressAndPaintsAtTheRelease) {
  Start("move 225 125\npress");
  toolkit::AddCheckBox(200, 100, 0, 1);
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(toolkit::CheckBoxValue(1), 1);
  EXPECT_EQ(Pixel(222, 126), 15) << "no tick while held";
}

TEST_F(InputTest, CheckBoxSlideTogglesLaterBoxesOnly) {
  struct Case {
    const char* what;
    const char* script;
    int first, second;
  };
  const Case cases[] = {
      {"press on 1, release on 2", "move 225 125\npress\nmove 325 125\nrelease", 1, 1},
      {"press on 2, release on 1", "move 325 125\npress\nmove 225 125\nrelease", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    toolkit::AddCheckBox(200, 100, 0, 1);
    toolkit::AddCheckBox(300, 100, 0, 2);
    toolkit::RedrawScreen();
    RunPasses();
    EXPECT_EQ(toolkit::CheckBoxValue(1), c.first);
    EXPECT_EQ(toolkit::CheckBoxValue(2), c.second);
  }
}

// Option buttons 1 and 2 at (100, 200) and (150, 200) of window 1: screen
// (120, 220) and (170, 220), centres (128, 228) and (178, 228).
TEST_F(InputTest, OptionButtonChecksOneOfItsGroup) {
  struct Case {
    const char* what;
    const char* script;
    int one, two, other;
  };
  const Case cases[] = {
      {"click the unchecked one", "click 175 225", 0, 1, 1},
      {"click the checked one", "click 125 225", 1, 0, 1},
      {"click beside both", "click 140 225", 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    // Adding a member unchecks its group, so the checked one comes last.
    toolkit::AddOptionButton(150, 200, 0, 5, 2);
    toolkit::AddOptionButton(100, 200, 1, 5, 1);
    toolkit::AddOptionButton(200, 200, 1, 6, 3);
    toolkit::RedrawScreen();
    RunPasses();
    EXPECT_EQ(toolkit::OptionButtonValue(1), c.one);
    EXPECT_EQ(toolkit::OptionButtonValue(2), c.two);
    EXPECT_EQ(toolkit::OptionButtonValue(3), c.other) << "another group";
    EXPECT_EQ(Pixel(128 + 4, 228), c.one ? 0 : 15) << "dot of 1";
    EXPECT_EQ(Pixel(178 + 4, 228), c.two ? 0 : 15) << "dot of 2";
  }
}

TEST_F(InputTest, OptionGroupsReachAcrossWindows) {
  // Window 2 covers (300, 200)-(600, 400); its options sit at (320, 240) and
  // (360, 240). Option 9 of window 1, in the same group, lies outside it.
  Start("click 365 245");
  toolkit::AddOptionButton(100, 100, 1, 5, 9);
  toolkit::RedrawScreen();
  toolkit::OpenWindow(300, 200, 600, 400, "Two", 2);
  toolkit::AddOptionButton(20, 40, 0, 5, 1);
  toolkit::AddOptionButton(60, 40, 0, 5, 2);
  toolkit::Toolkit().OptionButtonTable[9].checked = 1;  // as if checked after they were added
  toolkit::RedrawScreen();
  RunPasses();
  EXPECT_EQ(toolkit::OptionButtonValue(2), 1);
  EXPECT_EQ(toolkit::OptionButtonValue(1), 0);
  EXPECT_EQ(toolkit::OptionButtonValue(9), 0) << "unchecked in the window below";
  EXPECT_EQ(Pixel(128 + 4, 128), 0) << "but not repainted there";
}

}  // namespace
