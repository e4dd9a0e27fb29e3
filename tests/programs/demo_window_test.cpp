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
xdotool key Up F1 BackSpace Tab ctrl+s Home Next F10 End Insert space
sleep 0.3
xdotool key Escape
wait "$demo"
)";

bool CanDriveAWindow() {
  return NORVANE_HAVE_WINDOW && RunCommand("command -v xvfb-run && command -v xdotool") == 0;
}

// Runs the driving script on a fresh virtual display, with $DEMO the demo.
int DriveTheDemo(const testing_support::Workspace& workspace, const char* script,
                 std::string& output) {
  workspace.Write("drive.sh", script);
  return RunCommand("DEMO=" + testing_support::ProgramPath("norvane-demo") +
                        " xvfb-run -a -s '-screen 0 1280x1024x24' sh drive.sh",
                    &output);
}

TEST(DemoWindow, PaintsWhereTheHostMouseClicksAndReadsTheKeys) {
  if (!CanDriveAWindow()) GTEST_SKIP() << "needs a window backend, xvfb-run and xdotool";
  testing_support::Workspace workspace(false);
  std::string output;
  ASSERT_EQ(DriveTheDemo(workspace, kDrive, output), 0) << output;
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
constexpr const char* kDriveCommand = R"sh(set -e
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$DEMO" --scale 1 > out.txt 2>&1 &
demo=$!
win=$(xdotool search --sync --name '^norvane-demo$' | head -1)
sleep 0.5
xdotool mousemove --sync --window "$win" 100 100 key Return
child=''
for i in $(seq 50); do child=$(pgrep -P "$demo" || true); [ -n "$child" ] && break; sleep 0.1; done
[ -n "$child" ] || echo "the second demo never started"
sleep 0.5
windows=$(xdotool search --name '^norvane-demo' | wc -l)
[ "$windows" = 1 ] || echo "$windows host windows while the second demo runs"
xdotool key a Escape
for i in $(seq 50); do kill -0 "$child" 2>/dev/null || break; sleep 0.1; done
sleep 0.3
xdotool key b Escape
for i in $(seq 50); do kill -0 "$demo" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$demo" 2>/dev/null; then kill "$demo"; echo "the first demo never saw its keys"; fi
wait "$demo" || true
cat out.txt
)sh";

TEST(DemoWindow, ACommandDrawsInTheSameWindowAndTheKeysComeBack) {
  if (!CanDriveAWindow()) GTEST_SKIP() << "needs a window backend, xvfb-run and xdotool";
  testing_support::Workspace workspace(false);
  std::string output;
  ASSERT_EQ(DriveTheDemo(workspace, kDriveCommand, output), 0) << output;
  // The first demo's Enter, the second's a and Escape, the first's b and Escape.
  EXPECT_NE(output.find("key 13\nkey 97\nkey 27\nkey 98\nkey 27\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("never"), std::string::npos) << output;
  EXPECT_EQ(output.find("host windows"), std::string::npos) << output;
}

}  // namespace
