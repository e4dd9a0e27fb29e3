// norvane-show in a real window on a virtual X display, driven with xdotool as
// a person would: a click, the arrow keys, End, and Space past the last page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/virtual_display.h"
#include "tests/support/workspace.h"

namespace {

// Each step waits for the page it brings up before the next: the sample's
// page 1 is white with a cyan band, page 2 grey; the screenshot is the screen
// as the show ended.
constexpr const char* kDrive = R"(
start show "$SHOW" --scale 1 --screenshot end.png sample.prs
window_named win '^norvane-show$'
wait_pixel "$win" 600 450 255,255,255 "page 1"
xdotool mousemove --sync --window "$win" 300 300 click 1
wait_pixel "$win" 600 450 170,170,170 "page 2 after the click"
xdotool key Left
wait_pixel "$win" 600 450 255,255,255 "page 1 after Left"
xdotool key End
wait_pixel "$win" 600 450 170,170,170 "page 2 after End"
xdotool key Home
wait_pixel "$win" 600 450 255,255,255 "page 1 after Home"
xdotool key Next space
ended "$show" "the show"
)";

TEST(ShowWindow, PlaysTheSampleWithClicksAndKeysUntilPastTheLastPage) {
  if (!testing_support::CanDriveAWindow())
    GTEST_SKIP() << "needs a window backend and the tools to drive it";
  testing_support::Workspace workspace;
  for (const char* file : {"sample.prs", "sample.bmp", "sample.ico"}) {
    std::filesystem::copy_file(std::filesystem::path(NORVANE_SHARE_DIR) / "samples" / file,
                               workspace.Dir() / file);
  }
  std::string output;
  ASSERT_EQ(
      testing_support::DriveOnVirtualDisplay(
          "1280x1024", "SHOW=" + testing_support::ProgramPath("norvane-show"), kDrive, output),
      0)
      << output;
  testing_support::RgbImage image;
  std::string error;
  ASSERT_TRUE(testing_support::ReadPng("end.png", image, error)) << error << "\n" << output;
  EXPECT_EQ(image.At(600, 450), "170,170,170") << "page 2, the last page";
  EXPECT_EQ(image.At(300, 300), "255,255,85") << "its yellow box";
}

}  // namespace
