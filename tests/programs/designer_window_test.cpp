// The designer in a real window under a virtual X server, clicked by xdotool:
// the screens it saves must equal those of a headless run of the same clicks,
// so no click is lost and window coordinates map onto the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/workspace.h"

namespace {

struct ScreenClick {
  int x, y;
  const char* what;
};

// The toolbar's "Add", the list's row "Line", the Add window's "Add".
const ScreenClick kClicks[] = {
    {301, 56, "toolbar Add"}, {100, 145, "list row Line"}, {78, 236, "Add window's Add"}};

const char* const kSaves[] = {"TEMP0.BSV",  "TEMP1.BSV",  "TEMP2.BSV",  "TEMP3.BSV",
                              "TEMP20.BSV", "TEMP21.BSV", "TEMP22.BSV", "TEMP23.BSV",
                              "TEMP30.BSV", "TEMP31.BSV", "TEMP32.BSV", "TEMP33.BSV"};

bool HaveCommand(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Designer() {
  return std::string(NORVANE_BIN_DIR) + "/norvane-designer";
}

// The window run: the designer at scale 1, each click once its window is
// there, then the designer is stopped once the property window has opened.
std::string WindowScript() {
  std::ostringstream s;
  s << "set -u\n"
    << "'" << Designer() << "' --scale 1 2>designer.err &\n"
    << "pid=$!\n"
    << "wid=''\n"
    << "for i in $(seq 1 200); do\n"
    << "  wid=$(xdotool search --name 'Norvane OS Presentations$' 2>/dev/null | head -n 1)\n"
    << "  [ -n \"$wid\" ] && break\n"
    << "  sleep 0.05\n"
    << "done\n"
    << "[ -n \"$wid\" ] || { kill $pid; echo 'no designer window' >&2; exit 3; }\n"
    << "waitfor() { for i in $(seq 1 200); do [ -f \"$1\" ] && return 0; sleep 0.05; done;"
    << " echo \"$1 never written\" >&2; kill $pid; exit 4; }\n"
    << "waitfor TEMP3.BSV\n"
    << "sleep 0.5\n";
  const char* const after[] = {"TEMP23.BSV", "", "TEMP33.BSV"};
  for (size_t i = 0; i < std::size(kClicks); ++i) {
    s << "xdotool mousemove --window \"$wid\" " << kClicks[i].x << " " << kClicks[i].y << "\n"
      << "sleep 0.2\n"
      << "xdotool click 1\n";
    if (*after[i] != '\0') s << "waitfor " << after[i] << "\n";
    s << "sleep 0.5\n";
  }
  s << "kill $pid\nwait $pid 2>/dev/null\nexit 0\n";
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
  if (!NORVANE_HAVE_WINDOW) GTEST_SKIP() << "this build has no window backend";
  if (!HaveCommand("xvfb-run") || !HaveCommand("xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed (the README's test command installs "
                    "them)";
  }
  testing_support::Workspace headless;
  headless.Write("clicks.txt", HeadlessScript());
  ASSERT_EQ(std::system(("'" + Designer() + "' --headless --events clicks.txt").c_str()), 0);

  testing_support::Workspace window;
  window.Write("run.sh", WindowScript());
  const std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' sh run.sh >run.log 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << window.Read("run.log") << window.Read("designer.err");

  for (const char* name : kSaves) {
    SCOPED_TRACE(name);
    const std::string expected = headless.Read(name);
    const std::string actual = window.Read(name);
    ASSERT_EQ(expected.size(), 38407u) << "the headless run did not save " << name;
    ASSERT_EQ(actual.size(), expected.size()) << "the window run did not save " << name;
    size_t first = 0;
    while (first < actual.size() && actual[first] == expected[first]) ++first;
    EXPECT_EQ(first, actual.size()) << "first differing byte at offset " << first;
  }
}

}  // namespace
