#include "designer/program.h"

#include <cstdio>
#include <string>

#include "designer/main_window.h"
#include "designer/recovery.h"
#include "host/program.h"
#include "machine/machine.h"
#include "machine/run.h"

namespace designer {

namespace {

void Body() {
  if (!machine::ProgramArguments().empty()) {
    const std::string report = "norvane-designer: unexpected argument " +
                               machine::ProgramArguments().front() +
                               " (the designer takes none of its own)";
    std::fprintf(stderr, "%s\nTry 'norvane-designer --help'.\n", report.c_str());
    throw machine::RunEnded{2, report};
  }
  try {
    RunDesigner();
  } catch (const machine::RunEnded&) {
    FlushRecoveryCopy();
    throw;
  }
}

}  // namespace

int DesignerProgram(int argc, char** argv) {
  return host::RunProgram(argc, argv, "norvane-designer [platform options]", Body);
}

}  // namespace designer
