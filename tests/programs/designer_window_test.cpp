// The designer in a real window under a virtual X server, clicked by xdotool:
// the screens it saves must equal those of a headless run of the same clicks,
// so no click is lost and window coordinates map onto the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/virtual_display.h"
#include "tests/support/workspace.h"

namespace {

struct ScreenClick {
  int x, y;
  const char* what;
};

// The toolbar's "Add", the list's row "Line", the Add window's "Add".
const ScreenClick kClicks[] = {
    {301, 56, "toolbar Add"}, {100, 145, "list row Line"}, {78, 236, "Add window's Add"}};

// The size of a saved plane.
constexpr size_t kSaveBytes = 38407;

const char* const kSaves[] = {"TEMP0.BSV",  "TEMP1.BSV",  "TEMP2.BSV",  "TEMP3.BSV",
                              "TEMP20.BSV", "TEMP21.BSV", "TEMP22.BSV", "TEMP23.BSV",
                              "TEMP30.BSV", "TEMP31.BSV", "TEMP32.BSV", "TEMP33.BSV"};

std::string Designer() {
  return std::string(NORVANE_BIN_DIR) + "/norvane-designer";
}

// The window run: the designer at scale 1, each click once the screen it
// falls on is there (a click that opens a window is followed by the wait for
// the screen saved under that window), then the designer is stopped once the
// screen under the property window is saved.
std::string WindowScript() {
  std::ostringstream s;
  s << "start pid '" << Designer() << "' --scale 1 2>designer.err\n"
    << "window_named wid 'Norvane OS Presentations$'\n"
    << "wait_until 'the bare screen to be saved' has_bytes TEMP3.BSV " << kSaveBytes << "\n"
    << "wait_still \"$wid\" 'the main window'\n";
  const char* const after[] = {"TEMP23.BSV", "", "TEMP33.BSV"};
  for (size_t i = 0; i < std::size(kClicks); ++i) {
    s << "xdotool mousemove --window \"$wid\" " << kClicks[i].x << " " << kClicks[i].y
      << " click 1\n";
    if (*after[i] != '\0') {
      s << "wait_until \"" << after[i] << " after the " << kClicks[i].what << "\" has_bytes "
        << after[i] << " " << kSaveBytes << "\n";
    }
  }
  return s.str();
}

std::string HeadlessScript() {
  std::string s;
  for (const ScreenClick& c : kClicks) {
    s += "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
  }
  return s;
}

TEST(DesignerWindow, RealClicksSaveTheScreensOfTheHeadlessRun) {
  if (!testing_support::CanDriveAWindow()) {
    GTEST_SKIP() << "needs a window backend and the tools to drive it (the README's test "
                    "command installs them)";
  }
  testing_support::Workspace headless;
  headless.Write("clicks.txt", HeadlessScript());
  ASSERT_EQ(std::system(("'" + Designer() + "' --headless --events clicks.txt").c_str()), 0);

  testing_support::Workspace window;
  std::string output;
  ASSERT_EQ(testing_support::DriveOnVirtualDisplay("1024x768", "", WindowScript(), output), 0)
      << output << window.Read("designer.err");

  for (const char* name : kSaves) {
    SCOPED_TRACE(name);
    const std::string expected = headless.Read(name);
    const std::string actual = window.Read(name);
    ASSERT_EQ(expected.size(), kSaveBytes) << "the headless run did not save " << name;
    ASSERT_EQ(actual.size(), expected.size()) << "the window run did not save " << name;
    size_t first = 0;
    while (first < actual.size() && actual[first] == expected[first]) ++first;
    EXPECT_EQ(first, actual.size()) << "first differing byte at offset " << first;
  }
}

}  // namespace
