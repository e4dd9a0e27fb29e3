// The gallery run as a user would: headless, with an input script and the
// end screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace {

using testing_support::ProgramPath;
using testing_support::RunCommand;

// "Open a second window" lies at (163, 46) on the screen, the second window's
// "Close" at (143, 286), "Exit" at (403, 46).
constexpr const char* kScript =
    "click 260 60\n"
    "shot second.png\n"
    "click 180 300\n"
    "shot closed.png\n"
    "click 430 60\n"
    "shot after-exit.png\n";

// Gives the colour as "r,g,b", or the file name with the reading error. The error can't equal an
// expected colour, so the comparison fails and its message says why.
std::string PixelOf(const std::string& file, int x, int y) {
  testing_support::RgbImage image;
  std::string error;
  if (!testing_support::ReadPng(file, image, error)) return file + ": " + error;
  return image.At(x, y);
}

// The file names are relative, because a Workspace makes its folder the current directory; it has
// to exist before this call and outlive the checks on the pictures.
int RunGallery(const testing_support::Workspace& workspace, std::string& output) {
  workspace.Write("gallery.txt", kScript);
  return RunCommand(
      ProgramPath("norvane-gallery") + " --headless --events gallery.txt --screenshot end.png",
      &output);
}

TEST(GalleryProgram, OpensAndClosesItsSecondWindowAndEndsOnExit) {
  testing_support::Workspace workspace;
  std::string output;
  EXPECT_EQ(RunGallery(workspace, output), 0) << output;
  EXPECT_EQ(PixelOf("second.png", 120, 110), "255,255,255") << "second window's corner";
  // The same point is read in both shots: blue while the second window is open, grey once Close
  // has uncovered the first window.
  EXPECT_EQ(PixelOf("second.png", 300, 120), "85,85,255") << "its title bar";
  EXPECT_EQ(PixelOf("closed.png", 300, 120), "170,170,170") << "the first window's face again";
  // This shot comes after the click on Exit in the script, so its absence shows that the rest of
  // the script was dropped.
  EXPECT_FALSE(std::filesystem::exists("after-exit.png")) << "the run ended on Exit";
  EXPECT_TRUE(std::filesystem::exists("end.png"));
  EXPECT_TRUE(std::filesystem::exists("TEMP20.BSV"));
}

TEST(GalleryProgram, RunsFromADirectoryWithoutTheSupportFilesAndLeavesItAlone) {
  // With false the workspace lacks the support files. TEMP20.BSV, which the run above leaves
  // behind, must not appear here.
  testing_support::Workspace workspace(false);
  std::string output;
  EXPECT_EQ(RunGallery(workspace, output), 0) << output;
  EXPECT_TRUE(std::filesystem::exists("end.png"));
  EXPECT_FALSE(std::filesystem::exists("TEMP20.BSV"));
  EXPECT_FALSE(std::filesystem::exists("SYSTEM"));
}

}  // namespace
