// The demo in a real window on a virtual X display, driven with xdotool as a
// user would drive it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/virtual_display.h"
#include "tests/support/workspace.h"

namespace {

using testing_support::CanDriveAWindow;

// Each step waits for the program to show that it took in the one before:
// its scene drawn (the canvas's frame, drawn last) before the first click,
// the paint under the button, the last key printed before the key that ends it.
constexpr const char* kDrive = R"(
start demo "$DEMO" --scale 1 --screenshot end.png >out.txt
window_named win '^norvane-demo$'
wait_pixel "$win" 0 249 85,85,85 "the demo's scene"
xdotool mousemove --sync --window "$win" 100 300 mousedown 1
xdotool mousemove --sync --window "$win" 200 300
wait_pixel "$win" 100 300 255,255,255 "the paint where the button went down"
wait_pixel "$win" 198 298 255,255,255 "the paint where the held button went"
xdotool mouseup 1
xdotool mousemove --sync --window "$win" 300 400 click 1
wait_pixel "$win" 298 398 255,255,255 "the paint where the button was clicked"
xdotool type aB
xdotool key Up F1 BackSpace Tab ctrl+s Home Next F10 End Insert space
wait_until "the demo to read the space" grep -q '^key 32$' out.txt
xdotool key Escape
ended "$demo" "the demo"
cat out.txt
)";

// Runs the driving script on a fresh virtual display, with $DEMO the demo.
int DriveTheDemo(const char* script, std::string& output) {
  return testing_support::DriveOnVirtualDisplay(
      "1280x1024", "DEMO=" + testing_support::ProgramPath("norvane-demo"), script, output);
}

TEST(DemoWindow, PaintsWhereTheHostMouseClicksAndReadsTheKeys) {
  if (!CanDriveAWindow()) GTEST_SKIP() << "needs a window backend and the tools to drive it";
  testing_support::Workspace workspace(false);
  std::string output;
  ASSERT_EQ(DriveTheDemo(kDrive, output), 0) << output;
  EXPECT_NE(output.find("key 97\nkey 66\nkey 0 72\nkey 0 59\nkey 8\nkey 9\nkey 19\nkey 0 71\n"
                        "key 0 81\nkey 0 68\nkey 0 79\nkey 0 82\nkey 32\nkey 27\n"),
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

// Enter starts a second demo through the shell. It opens no window of its
// own: it draws in the first one's window and takes the keys while it runs;
// once it has ended the keys are the first demo's again.
constexpr const char* kDriveCommand = R"sh(
start demo "$DEMO" --scale 1 >out.txt 2>&1
window_named win '^norvane-demo$'
wait_pixel "$win" 0 249 85,85,85 "the demo's scene"
xdotool mousemove --sync --window "$win" 100 100 key Return
child_of child "$demo"
xdotool key a
wait_until "the second demo to read its first key" grep -q '^key 97$' out.txt
windows=$(xdotool search --name '^norvane-demo' | wc -l)
[ "$windows" = 1 ] || echo "$windows host windows while the second demo runs"
xdotool key Escape
ended "$child" "the second demo"
xdotool key b Escape
ended "$demo" "the first demo, on its own keys,"
cat out.txt
)sh";

TEST(DemoWindow, ACommandDrawsInTheSameWindowAndTheKeysComeBack) {
  if (!CanDriveAWindow()) GTEST_SKIP() << "needs a window backend and the tools to drive it";
  testing_support::Workspace workspace(false);
  std::string output;
  ASSERT_EQ(DriveTheDemo(kDriveCommand, output), 0) << output;
  // The first demo's Enter, the second's a and Escape, the first's b and Escape.
  EXPECT_NE(output.find("key 13\nkey 97\nkey 27\nkey 98\nkey 27\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("still waiting"), std::string::npos) << output;
  EXPECT_EQ(output.find("host windows"), std::string::npos) << output;
}

}  // namespace
