// The designer as a program of the machine: its options, its start-up and its
// command loop, from the command line to the exit status. The native entry
// and the page's module both start it here.
#pragma once

namespace designer {

int DesignerProgram(int argc, char** argv);

}  // namespace designer
