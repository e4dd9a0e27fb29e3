// The demo program run as a user would: headless, with an input script and
// the end screenshot.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"

namespace {

using testing_support::ProgramPath;
using testing_support::RunCommand;

// The names in the script and on the command line are relative, so the workspace is made before
// the program runs. "shot during.png" comes before the Escape key, while end.png comes from
// --screenshot.
TEST(DemoProgram, PaintsAlongADragAndEndsOnEscape) {
  testing_support::Workspace workspace(false);
  workspace.Write("paint.txt", "drag 100 300 200 300\nshot during.png\nkey escape\nidle 1000\n");
  std::string output;
  int status = RunCommand(
      ProgramPath("norvane-demo") + " --headless --events paint.txt --screenshot end.png", &output);
  EXPECT_EQ(status, 0) << output;
  // Both pictures must pass the same pixel checks, so ending on Escape may not change what the
  // drag painted.
  for (const char* file : {"during.png", "end.png"}) {
    testing_support::RgbImage image;
    std::string error;
    ASSERT_TRUE(testing_support::ReadPng(file, image, error)) << file << ": " << error;
    // Painted in white where the drag went, pressed; untouched below it.
    EXPECT_EQ(image.At(100, 300), "255,255,255") << file;
    EXPECT_EQ(image.At(150, 300), "255,255,255") << file;
    EXPECT_EQ(image.At(200, 300), "255,255,255") << file;
    EXPECT_EQ(image.At(150, 320), "0,0,0") << file;
  }
}

TEST(DemoProgram, ABadScriptStopsItBeforeItRuns) {
  testing_support::Workspace workspace(false);
  workspace.Write("bad.txt", "move 1 2\n# fine so far\nclick 1 two\n");
  std::string output;
  EXPECT_EQ(
      RunCommand(ProgramPath("norvane-demo") + " --headless --events bad.txt --screenshot end.png",
                 &output),
      2);
  // A position of 0 means that the message opens the output, with nothing printed before it.
  EXPECT_EQ(output.find("norvane-demo: bad.txt: line 3: \"click\": \"two\" is not a whole number"),
            0u)
      << output;
  EXPECT_FALSE(std::filesystem::exists("end.png"));
}

TEST(DemoProgram, RunsHeadlessWhenItsParentAsks) {
  std::string output;
  EXPECT_EQ(RunCommand("NORVANE_HEADLESS=1 " + ProgramPath("norvane-demo"), &output), 0) << output;
  // An unusable option value ends with status 2, the same as a script that cannot be read.
  EXPECT_EQ(RunCommand(ProgramPath("norvane-demo") + " --scale 0", &output), 2);
}

}  // namespace
