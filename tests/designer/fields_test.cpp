// The property windows' fields as a user meets them: Tab from field to field,
// typed numbers beyond the range, long texts.
#include <gtest/gtest.h>

#include <string>

#include "designer/designer_state.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;

// The Line window's X digits (number field 1 at (50, 25) of the window at (55, 30)).
constexpr Point kLineX{115, 65};

int Tones() {
  int count = 0;
  for (const machine::ToneRecord& tone : machine::RecordedTones()) count += tone.frequency == 2000;
  return count;
}

TEST(Fields, TabFillsInTheLineWindowFieldByField) {
  struct Case {
    const char* what;
    std::string keys;
    int x1, colour;
  };
  const Case cases[] = {
      {"from a click on X", Click(kLineX) + "type 60\nkey tab\ntype 85\nkey enter\n", 60, 0},
      {"Tab starts with the first field", "key tab\ntype 60\nkey tab\ntype 85\nkey enter\n", 60, 0},
      {"Tab from the colour wraps round to X",
       "key tab\ntype 60\nkey tab\ntype 85\nkey tab\nkey tab\nkey tab\ntype 4\nkey tab\ntype "
       "61\nkey enter\n",
       61, 4},
      {"Shift+Tab starts with the last field and goes back",
       "key shift+tab\ntype 4\nkey shift+tab\nkey shift+tab\nkey shift+tab\ntype 85\nkey "
       "shift+tab\ntype 60\nkey enter\n",
       60, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignerRun run(OpenKind(3) + c.keys + Click(kAddObject));
    const presentation::ShapeRecord& line = Designer().pres.PresLineTable[1];
    EXPECT_EQ(line.x1, c.x1);
    EXPECT_EQ(line.y1, 85);
    EXPECT_EQ(line.colour, c.colour);
    EXPECT_EQ(Tones(), 0);
  }
}

TEST(Fields, ATypedNumberBeyondTheRangeIsHeldWithTheTone) {
  DesignerRun run(OpenKind(3) + Click(kLineX) + "type -25\nkey tab\ntype 479\nkey tab\n" +
                  "key tab\ntype 9999\nkey enter\n" + Click(kAddObject));
  const presentation::ShapeRecord& line = Designer().pres.PresLineTable[1];
  EXPECT_EQ(line.x1, 0);
  EXPECT_EQ(line.y1, 479);
  EXPECT_EQ(line.y2, 480);
  // -25, and 9999: its fourth digit does not fit and 999 is held at 480.
  EXPECT_EQ(Tones(), 3);
}

}  // namespace
}  // namespace designer_test
