// The designer's message window with a message too long for one line.
#include "designer/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/display.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

// Black pixels of row band y..y+12 between x1 and x2.
int InkIn(int x1, int x2, int y) {
  int ink = 0;
  for (int yy = y; yy < y + 13; ++yy) {
    for (int x = x1; x <= x2; ++x) ink += machine::ReadPixel(x, yy) == 0;
  }
  return ink;
}

TEST(Messages, ALongMessageWrapsAtSpacesAndTheWindowGrowsDownward) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "word" + std::to_string(i) + " ";
  text += "end";
  DesignerRun run(
      "", [&] { designer::ShowMessage(text); }, true);
  EXPECT_EQ(run.Stderr(), text + "\n");
  const toolkit::ToolkitState& t = toolkit::Toolkit();
  const toolkit::WindowRecord& w = t.WindowTable[2];
  EXPECT_LE(w.x2 - w.x1, 620);
  // The label holds the first line, ended at a space.
  const std::string& first = t.LabelTexts[108];
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(text.compare(0, first.size(), first), 0);
  EXPECT_EQ(text[first.size()], ' ');
  // The further lines under it, each 18 pixels lower; the window's height and
  // the button's place follow their count.
  const int lines = (w.y2 - w.y1 - 96) / 18 + 1;
  EXPECT_GE(lines, 2);
  EXPECT_EQ((w.y2 - w.y1 - 96) % 18, 0);
  EXPECT_EQ(t.ButtonTable[30].y, 28 + 18 * (lines - 1));
  for (int i = 1; i < lines; ++i) {
    EXPECT_GT(InkIn(w.x1 + 20, w.x2 - 20, w.y1 + 34 + 18 * i), 0) << "line " << i + 1;
  }
}

TEST(Messages, AWordWiderThanALineIsCutWhereItReachesTheEdge) {
  const std::string text = "Cannot read " + std::string(150, 'x') + ".prs";
  DesignerRun run(
      "", [&] { designer::ShowMessage(text); }, true);
  const toolkit::ToolkitState& t = toolkit::Toolkit();
  const toolkit::WindowRecord& w = t.WindowTable[2];
  EXPECT_EQ(t.LabelTexts[108], "Cannot read");
  EXPECT_GE(w.y2 - w.y1, 96 + 2 * 18);
  EXPECT_LE(w.x2 - w.x1, 620);
}

}  // namespace
}  // namespace designer_test
