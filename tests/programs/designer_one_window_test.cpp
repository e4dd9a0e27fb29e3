// One machine, one window: the file selector that the designer starts for an
// Open draws in the designer's host window, over the designer's screen, and
// leaves the designer's own screen saves alone; closing the window while it
// runs ends both. Driven under a virtual X server with xdotool, and compared
// with headless runs of the same clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace {

using testing_support::RunCommand;

// The selector's window for the designer's request (corner 135,115; 400x252).
constexpr int kSelectorX1 = 135, kSelectorY1 = 115, kSelectorX2 = 535, kSelectorY2 = 367;

// The start of every window run: the designer at scale 1 in the workspace,
// $wid its window, then a click on Open and $child the selector's command once
// it has drawn. sel() waits for the command to end.
constexpr const char* kStart = R"sh(set -u
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ${DESIGNER_TMPDIR:+env TMPDIR="$DESIGNER_TMPDIR"} "$DESIGNER" --scale 1 --screenshot end.png 2>designer.err &
pid=$!
wid=$(xdotool search --sync --name 'Norvane OS Presentations' | head -n 1)
for i in $(seq 100); do [ -f TEMP3.BSV ] && break; sleep 0.05; done
sleep 0.5
xdotool mousemove --window "$wid" 130 56 click 1
child=''
for i in $(seq 100); do child=$(pgrep -P "$pid" || true); [ -n "$child" ] && break; sleep 0.05; done
[ -n "$child" ] || { echo "no selector started"; kill "$pid"; exit 3; }
sleep 1
ended() { for i in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done; echo "$2 never ended"; kill "$1"; exit 4; }
)sh";

// Chooses sample.prs: its row, then OK; then the designer's close box.
constexpr const char* kChoose = R"sh(
xdotool search --name '.' | wc -l >windows.txt
import -window "$wid" png24:during.png
xdotool mousemove --window "$wid" 200 180 click 1
sleep 0.3
xdotool mousemove --window "$wid" 470 178 click 1
ended "$child" selector
sleep 0.5
xdotool mousemove --window "$wid" 20 20 click 1
ended "$pid" designer
)sh";

// Cancel, then the designer's main window dragged by its title by 10,10 and
// closed at its new place.
constexpr const char* kCancelAndDrag = R"sh(
xdotool mousemove --window "$wid" 467 217 click 1
ended "$child" selector
sleep 0.5
xdotool mousemove --window "$wid" 300 20 mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove --window "$wid" $((300 + step)) $((20 + step)); sleep 0.03; done
sleep 0.2
xdotool mouseup 1
sleep 0.5
xdotool mousemove --window "$wid" 30 30 click 1
ended "$pid" designer
)sh";

// The window's own close (what a window manager sends), while the selector runs.
constexpr const char* kCloseWindow = R"sh(
python3 "$CLOSE" "$wid"
ended "$child" selector
ended "$pid" designer
wait "$pid"; echo "designer status $?"
)sh";

// The designer killed while the selector runs: nothing shows the selector's
// screen any more, and it ends by itself.
constexpr const char* kKillDesigner = R"sh(
kill -9 "$pid"
ended "$child" selector
echo "the selector ended"
)sh";

// The chain an Open starts: $child (sh), the launcher and the selector; one of
// them, or the designer ($VICTIM names which), killed with -9. Three seconds
// later nothing of the chain runs and no screen-save folder is left; a
// designer that still runs ends at its close box. The designer's scratch
// folders go to the workspace (its TMPDIR) to be counted there.
constexpr const char* kKillOneOfTheChain = R"sh(
launcher=''; selector=''
for i in $(seq 100); do launcher=$(pgrep -P "$child" || true); [ -n "$launcher" ] && break; sleep 0.05; done
for i in $(seq 100); do selector=$(pgrep -P "$launcher" || true); [ -n "$selector" ] && break; sleep 0.05; done
[ -n "$selector" ] || { echo "no chain of three"; kill "$pid"; exit 3; }
ls | grep -c norvane-screens >folders-during.txt
eval "kill -9 \"\$$VICTIM\""
sleep 3
for p in "$child" "$launcher" "$selector"; do
  state=$(ps -o stat= -p "$p" 2>/dev/null || true)
  case "$state" in ''|Z*) ;; *) echo "left running: $p $state"; kill -9 "$p";; esac
done
ls | grep norvane-screens && echo "a folder was left"
if [ "$VICTIM" != pid ]; then
  xdotool mousemove --window "$wid" 20 20 click 1
  ended "$pid" designer
fi
echo "chain checked"
)sh";

bool CanDriveAWindow() {
  return NORVANE_HAVE_WINDOW &&
         RunCommand(
             "command -v xvfb-run && command -v xdotool && command -v import && "
             "command -v pgrep && command -v python3") == 0;
}

int DriveTheDesigner(const testing_support::Workspace& workspace, const std::string& steps,
                     std::string& output, const std::string& variables = {}) {
  workspace.Write("drive.sh", std::string(kStart) + steps);
  return RunCommand(variables + " DESIGNER=" + testing_support::ProgramPath("norvane-designer") +
                        " CLOSE='" + NORVANE_SOURCE_DIR + "/tests/support/close_window.py'" +
                        " xvfb-run -a -s '-screen 0 1024x768x24' sh drive.sh; cat designer.err",
                    &output);
}

void RunHeadless(const testing_support::Workspace& workspace, const std::string& steps) {
  workspace.Write("steps.txt", steps);
  ASSERT_EQ(RunCommand(testing_support::ProgramPath("norvane-designer") +
                       " --headless --events steps.txt --screenshot end.png"),
            0);
}

testing_support::RgbImage Picture(const std::string& file) {
  testing_support::RgbImage image;
  std::string error;
  EXPECT_TRUE(testing_support::ReadPng(file, image, error)) << file << ": " << error;
  return image;
}

struct Box {
  int x1, y1, x2, y2;
};

// The first pixel where two pictures differ outside the boxes, or "".
std::string FirstDifference(const testing_support::RgbImage& a, const testing_support::RgbImage& b,
                            std::initializer_list<Box> skip = {}) {
  if (a.width != b.width || a.height != b.height) return "the sizes differ";
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      bool skipped = false;
      for (const Box& box : skip)
        skipped |= x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
      if (!skipped && a.At(x, y) != b.At(x, y)) {
        return std::to_string(x) + "," + std::to_string(y) + ": " + a.At(x, y) + " against " +
               b.At(x, y);
      }
    }
  }
  return {};
}

TEST(DesignerOneWindow, TheSelectorDrawsInTheDesignersWindow) {
  if (!CanDriveAWindow()) GTEST_SKIP() << "needs a window backend, xvfb-run, xdotool, import";
  testing_support::Workspace headless;
  // The sample with the pictures it names, so that its Open has nothing to say.
  for (const char* file : {"sample.prs", "sample.bmp", "sample.ico"}) {
    std::filesystem::copy_file(std::filesystem::path(NORVANE_SHARE_DIR) / "samples" / file,
                               headless.Dir() / file);
  }
  RunHeadless(headless,
              "select\nclick 130 56\nshot cancelled.png\nselect sample.prs\n"
              "click 130 56\n");
  testing_support::Workspace window;
  for (const char* file : {"sample.prs", "sample.bmp", "sample.ico"}) {
    window.Write(file, headless.Read(file));
  }
  std::string output;
  ASSERT_EQ(DriveTheDesigner(window, kChoose, output), 0) << output;

  EXPECT_EQ(window.Read("windows.txt"), "1\n") << "host windows while the selector ran";
  // Over the designer's screen, as the Open left it, lies the selector's window,
  // and the selector's pointer where the host's is, on Open (130, 56), from the
  // selector's first frame on.
  const testing_support::RgbImage during = Picture("during.png");
  const testing_support::RgbImage designer = Picture(headless.Dir() / "cancelled.png");
  EXPECT_EQ(FirstDifference(
                during, designer,
                {Box{kSelectorX1, kSelectorY1, kSelectorX2, kSelectorY2}, Box{130, 56, 150, 80}}),
            "");
  EXPECT_NE(during.At(130, 56), designer.At(130, 56)) << "the pointer's tip";
  EXPECT_EQ(during.At(200, 128), designer.At(100, 22)) << "the selector's title bar";
  EXPECT_NE(designer.At(200, 128), designer.At(100, 22));
  // The sample opened as it does headless: the same screen at the end.
  const testing_support::RgbImage end = Picture("end.png");
  EXPECT_EQ(FirstDifference(end, Picture(headless.Dir() / "end.png")), "");
  EXPECT_NE(FirstDifference(end, designer), "") << "the sample was not opened";
}

TEST(DesignerOneWindow, AnOpenKeepsTheDesignersBareScreen) {
  if (!CanDriveAWindow()) GTEST_SKIP() << "needs a window backend, xvfb-run, xdotool, import";
  testing_support::Workspace headless;
  RunHeadless(headless, "select\nclick 130 56\ndrag 300 20 310 30\n");
  testing_support::Workspace window;
  std::string output;
  ASSERT_EQ(DriveTheDesigner(window, kCancelAndDrag, output), 0) << output;
  for (const char* plane : {"TEMP0.BSV", "TEMP1.BSV", "TEMP2.BSV", "TEMP3.BSV"}) {
    EXPECT_EQ(window.Read(plane), headless.Read(plane)) << plane << " was replaced";
  }
  // The drag put back the bare screen around the window's new place.
  EXPECT_EQ(FirstDifference(Picture("end.png"), Picture(headless.Dir() / "end.png")), "");
}

TEST(DesignerOneWindow, ClosingTheWindowDuringAnOpenEndsTheSelectorThenTheDesigner) {
  if (!CanDriveAWindow()) GTEST_SKIP() << "needs a window backend, xvfb-run, xdotool, import";
  testing_support::Workspace window;
  std::string output;
  ASSERT_EQ(DriveTheDesigner(window, kCloseWindow, output), 0) << output;
  EXPECT_NE(output.find("designer status 0"), std::string::npos) << output;
  EXPECT_EQ(output.find("never ended"), std::string::npos) << output;
}

TEST(DesignerOneWindow, TheSelectorEndsWhenTheDesignerIsKilled) {
  if (!CanDriveAWindow()) GTEST_SKIP() << "needs a window backend, xvfb-run, xdotool, import";
  testing_support::Workspace window;
  std::string output;
  ASSERT_EQ(DriveTheDesigner(window, kKillDesigner, output), 0) << output;
  EXPECT_NE(output.find("the selector ended"), std::string::npos) << output;
}

TEST(DesignerOneWindow, KillingAnyPartOfTheOpenLeavesNoProcessAndNoFolder) {
  if (!CanDriveAWindow()) GTEST_SKIP() << "needs a window backend, xvfb-run, xdotool, import";
  for (const char* victim : {"child", "launcher", "selector", "pid"}) {
    SCOPED_TRACE(victim);
    testing_support::Workspace window;
    std::string output;
    ASSERT_EQ(DriveTheDesigner(window, kKillOneOfTheChain, output,
                               "VICTIM=" + std::string(victim) + " DESIGNER_TMPDIR='" +
                                   window.Dir().string() + "'"),
              0)
        << output;
    EXPECT_NE(output.find("chain checked"), std::string::npos) << output;
    EXPECT_EQ(output.find("left running"), std::string::npos) << output;
    EXPECT_EQ(output.find("never ended"), std::string::npos) << output;
    EXPECT_EQ(output.find("a folder was left"), std::string::npos) << output;
    EXPECT_EQ(window.Read("folders-during.txt"), "1\n") << "the selector's, while it ran";
  }
}

}  // namespace
