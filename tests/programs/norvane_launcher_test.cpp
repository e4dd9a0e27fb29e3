// The norvane command: it makes a workspace and starts the designer there,
// never replacing what a user already has in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/workspace.h"

namespace {

using testing_support::ProgramPath;
using testing_support::RunCommand;

// Compared byte for byte after the run, so even a theme that was read and saved again in another
// form would show.
const char* const kMyTheme = "\"Mine\"\r\n4\r\n0\r\n3\r\n";

TEST(NorvaneLauncher, MakesTheWorkspaceAndKeepsTheUsersFiles) {
  testing_support::Workspace home(false);
  // The folder "mine" is half filled: it has a theme and a sample of its own but no fonts and no
  // pictures. The launcher has to add what is absent and leave these two as they are, while
  // "fresh" does not exist yet and is made whole.
  home.Write("mine/SYSTEM/THEME.INI", kMyTheme);
  home.Write("mine/sample.prs", "my own sample");
  home.Write("open.txt", "select sample.prs\nclick 130 56\nshot opened.png\n");

  for (const char* workspace : {"fresh", "mine"}) {
    std::string output;
    // The script and the end screenshot are named by absolute paths, since the designer runs
    // inside the workspace and would look for relative names there. The workspace name itself is
    // relative to the scratch folder.
    const std::string opened = (home.Dir() / (std::string(workspace) + ".png")).string();
    int status =
        RunCommand("HOME='" + home.Dir().string() + "' " + ProgramPath("norvane") + " " +
                       workspace + " --headless --events '" + (home.Dir() / "open.txt").string() +
                       "' --screenshot '" + opened + "'",
                   &output);
    EXPECT_EQ(status, 0) << workspace << ": " << output;
    for (const char* file :
         {"SYSTEM/THEME.INI", "fonts/verdana.fon", "sample.prs", "sample.bmp", "sample.ico"}) {
      EXPECT_TRUE(std::filesystem::exists(home.Dir() / workspace / file))
          << workspace << " " << file;
    }
    EXPECT_TRUE(std::filesystem::exists(opened)) << workspace;
  }
  // The designer ran in the workspace: the selector's request is there.
  EXPECT_NE(home.Read("fresh/FSELECT.INI"), "");
  EXPECT_EQ(home.Read("fresh/sample.prs"), home.Read(NORVANE_SHARE_DIR "/samples/sample.prs"));
  EXPECT_EQ(home.Read("mine/SYSTEM/THEME.INI"), kMyTheme);
  EXPECT_EQ(home.Read("mine/sample.prs"), "my own sample");
}

TEST(NorvaneLauncher, DefaultsToTheUsersDataDirectory) {
  testing_support::Workspace home(false);
  std::string output;
  // NORVANE_WORKSPACE and XDG_DATA_HOME are removed so that a tester's own settings can't move the
  // workspace. What is left to go by is HOME, which points at the scratch folder and keeps the
  // real home untouched.
  int status = RunCommand("env -u NORVANE_WORKSPACE -u XDG_DATA_HOME HOME='" + home.Dir().string() +
                              "' " + ProgramPath("norvane") + " --headless",
                          &output);
  EXPECT_EQ(status, 0) << output;
  EXPECT_TRUE(std::filesystem::exists(home.Dir() / ".local/share/norvane/workspace/sample.prs"));
}

}  // namespace
