// Drives programs in real windows on a virtual X display, as a person would:
// a shell script of xdotool steps that waits for what each step brings about.
#pragma once

#include <string>

namespace testing_support {

// Whether this build has a window backend and this machine the tools to drive
// one (Xvfb, xdotool, ImageMagick's import and convert, pgrep, python3).
bool CanDriveAWindow();

// Writes `script` to drive.sh in the current directory and runs it on a fresh
// virtual display of `screen` ("1024x768") with tests/support/virtual_display.sh,
// whose waiting steps it may use. `environment` is put before the command
// ("NAME='value' ..."). Returns the exit status; `output` gets what the script
// and the programs wrote. A run that outlasts every step's deadline is ended
// with all it started.
int DriveOnVirtualDisplay(const std::string& screen, const std::string& environment,
                          const std::string& script, std::string& output);

}  // namespace testing_support
