// The desktop's program launcher: "SHROOM [-P] [-Q] PROGRAM" runs the desktop
// program named by its last argument, hands it the environment, waits for it
// and ends with its exit status.
#pragma once

namespace launcher {

// The whole launcher, from its command line to its exit status.
int LauncherProgram(int argc, char** argv);

// Starts the program file `file` (for example "norvane-fselect") that stands
// behind a desktop program and waits for it; its exit status. As a process
// from the launcher's own directory (start_process.cpp), or inside the same
// module where there are no processes (start_linked.cpp).
int StartProgram(const char* launcher, const char* file);

}  // namespace launcher
