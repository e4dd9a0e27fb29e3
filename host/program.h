// A program's entry into the machine: every program's main hands its body to
// RunProgram, which runs it with this build's window backends.
#pragma once

#include <string_view>

#include "machine/backend.h"

namespace host {

// Parses the machine's options, starts the backend, runs body, and turns the
// end of the run (EndProgram, a fatal report, the end of the input script, the
// closed window) into the exit status, writing the end screenshot first.
// `usage` is the program's own line for --help.
int RunProgram(int argc, char** argv, std::string_view usage, void (*body)());

// The window backend of this build; nullptr when it was built without one.
const machine::WindowBackend* HostWindowBackend();
// The backend of a program started on its parent's screen (machine/screen_link.h);
// nullptr where programs have no processes of their own.
const machine::WindowBackend* LinkedWindowBackend();

}  // namespace host
