/*
 * Checks the command line, runs the designer as the body of a host program, and leaves the
 * workspace when RunDesigner returns or throws RunEnded.
 */
#include "designer/program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "designer/main_window.h"
#include "designer/recovery.h"
#include "designer/workspace_lock.h"
#include "host/program.h"
#include "machine/machine.h"
#include "machine/run.h"

namespace designer {

namespace {

void Body() {
  const std::vector<std::string>& arguments = machine::ProgramArguments();
  // One argument is the file to open; a second is reported and ends the run with 2 before
  // RunDesigner starts.
  if (arguments.size() > 1) {
    const std::string report = "norvane-designer: unexpected argument " + arguments[1] +
                               " (the designer opens one presentation)";
    std::fprintf(stderr, "%s\nTry 'norvane-designer --help'.\n", report.c_str());
    throw machine::RunEnded{2, report};
  }
  try {
    RunDesigner(arguments.empty() ? std::string() : arguments.front());
  } catch (const machine::RunEnded&) {
    // Does nothing unless a copy is pending; the rethrow then passes the ending on.
    FlushRecoveryCopy();
    LeaveWorkspace();
    throw;
  }
  LeaveWorkspace();
}

}  // namespace

int DesignerProgram(int argc, char** argv) {
  return host::RunProgram(argc, argv, "norvane-designer [platform options] [FILE.prs]", Body);
}

}  // namespace designer
