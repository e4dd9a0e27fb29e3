#include "tests/support/virtual_display.h"

#include <fstream>

#include "tests/support/command.h"

namespace testing_support {

namespace {

// Far past any one step's deadline, short of the test's own time limit: a run
// stuck in a way no step notices is ended here, with its X server.
constexpr const char* kRunLimit = "timeout -k 10 240 ";

}  // namespace

bool CanDriveAWindow() {
  return NORVANE_HAVE_WINDOW &&
         RunCommand(
             "command -v Xvfb && command -v xdotool && command -v import && "
             "command -v convert && command -v pgrep && command -v python3 && "
             "command -v timeout") == 0;
}

int DriveOnVirtualDisplay(const std::string& screen, const std::string& environment,
                          const std::string& script, std::string& output) {
  {
    std::ofstream file("drive.sh", std::ios::binary);
    file << script;
  }
  return RunCommand(environment + " " + kRunLimit + "sh '" + NORVANE_SOURCE_DIR +
                        "/tests/support/virtual_display.sh' " + screen + " drive.sh",
                    &output);
}

}  // namespace testing_support
