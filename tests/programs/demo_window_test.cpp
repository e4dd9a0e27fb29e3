// The demo in a real window on a virtual X display, driven with xdotool as a
// user would drive it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace {

using testing_support::RunCommand;

// Each action waits a moment, as a person would, so that the program sees
// the clicks before the key that ends it. Under the leak checker, the host's
// display and message-bus libraries keep memory to the end that they load and
// unload themselves (no frame to name them by), so leaks are not looked for here.
constexpr const char* kDrive = R"(set -e
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$DEMO" --scale 1 --screenshot end.png &
demo=$!
win=$(xdotool search --sync --name '^norvane-demo$' | head -1)
sleep 0.5
xdotool mousemove --sync --window "$win" 100 300 mousedown 1
sleep 0.3
xdotool mousemove --sync --window "$win" 200 300
sleep 0.3
xdotool mouseup 1
sleep 0.3
xdotool mousemove --sync --window "$win" 300 400 click 1
sleep 0.3
xdotool type aB
xdotool key Up F1 BackSpace Tab
sleep 0.3
xdotool key Escape
wait "$demo"
)";

TEST(DemoWindow, PaintsWhereTheHostMouseClicksAndReadsTheKeys) {
  if (!NORVANE_HAVE_WINDOW) GTEST_SKIP() << "this build has no window backend";
  if (RunCommand("command -v xvfb-run && command -v xdotool") != 0) {
    GTEST_SKIP() << "needs xvfb-run and xdotool";
  }
  testing_support::Workspace workspace(false);
  workspace.Write("drive.sh", kDrive);
  std::string output;
  int status = RunCommand("DEMO=" + testing_support::ProgramPath("norvane-demo") +
                              " xvfb-run -a -s '-screen 0 1280x1024x24' sh drive.sh",
                          &output);
  ASSERT_EQ(status, 0) << output;
  EXPECT_NE(output.find("key 97\nkey 66\nkey 0 72\nkey 0 59\nkey 8\nkey 9\nkey 27\n"),
            std::string::npos)
      << output;
  testing_support::RgbImage image;
  std::string error;
  ASSERT_TRUE(testing_support::ReadPng("end.png", image, error)) << error << "\n" << output;
  EXPECT_EQ(image.At(100, 300), "255,255,255");
  EXPECT_EQ(image.At(200, 300), "255,255,255");
  EXPECT_EQ(image.At(300, 400), "255,255,255");
  EXPECT_EQ(image.At(150, 300), "0,0,0");  // the host moved the pointer in one jump
  EXPECT_EQ(image.At(301, 412), "0,0,0");  // the pointer is not part of the picture
}

}  // namespace
