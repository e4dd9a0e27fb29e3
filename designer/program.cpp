/*
 * Refuses any argument that ProgramArguments still reports and otherwise hands control to
 * RunDesigner; DesignerProgram passes this body to the platform's runner together with the usage
 * text.
 */
#include "designer/program.h"

#include <cstdio>
#include <string>

#include "designer/main_window.h"
#include "platform/machine.h"
#include "platform/run.h"

namespace designer {

namespace {

void Body() {
  if (!platform::ProgramArguments().empty()) {
    const std::string report = "norvane-designer: unexpected argument " +
                               platform::ProgramArguments().front() +
                               " (the designer takes none of its own)";
    std::fprintf(stderr, "%s\nTry 'norvane-designer --help'.\n", report.c_str());
    // Leaves by exception, so RunDesigner is not entered after a refusal.
    throw platform::RunEnded{2, report};
  }
  RunDesigner();
}

}  // namespace

int DesignerProgram(int argc, char** argv) {
  return platform::RunProgram(argc, argv, "norvane-designer [platform options]", Body);
}

}  // namespace designer
