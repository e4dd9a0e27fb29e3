// norvane-show in a real window on a virtual X display, driven with xdotool as
// a person would: a click, the arrow keys, End, and Space past the last page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace {

using testing_support::RunCommand;

// Each action waits a moment, as a person would. The sample's page 1 is white
// with a cyan band, page 2 grey; the screenshot is the screen as the show ended.
constexpr const char* kDrive = R"(set -e
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$SHOW" --scale 1 --screenshot end.png sample.prs &
show=$!
win=$(xdotool search --sync --name '^norvane-show$' | head -1)
sleep 0.5
xdotool mousemove --sync --window "$win" 300 300 click 1
sleep 0.3
xdotool key Left
sleep 0.3
xdotool key End
sleep 0.3
xdotool key Home
sleep 0.3
xdotool key Next space
wait "$show"
)";

TEST(ShowWindow, PlaysTheSampleWithClicksAndKeysUntilPastTheLastPage) {
  if (!NORVANE_HAVE_WINDOW || RunCommand("command -v xvfb-run && command -v xdotool") != 0)
    GTEST_SKIP() << "needs a window backend, xvfb-run and xdotool";
  testing_support::Workspace workspace;
  for (const char* file : {"sample.prs", "sample.bmp", "sample.ico"}) {
    std::filesystem::copy_file(std::filesystem::path(NORVANE_SHARE_DIR) / "samples" / file,
                               workspace.Dir() / file);
  }
  workspace.Write("drive.sh", kDrive);
  std::string output;
  ASSERT_EQ(RunCommand("SHOW=" + testing_support::ProgramPath("norvane-show") +
                           " xvfb-run -a -s '-screen 0 1280x1024x24' sh drive.sh",
                       &output),
            0)
      << output;
  testing_support::RgbImage image;
  std::string error;
  ASSERT_TRUE(testing_support::ReadPng("end.png", image, error)) << error << "\n" << output;
  EXPECT_EQ(image.At(600, 450), "170,170,170") << "page 2, the last page";
  EXPECT_EQ(image.At(300, 300), "255,255,85") << "its yellow box";
}

}  // namespace
