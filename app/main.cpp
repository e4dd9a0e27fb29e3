// The presentation designer: the machine runs the designer's start-up and its
// command loop until Exit, the main window's close box or the end of the input.
#include <cstdio>

#include "designer/main_window.h"
#include "platform/machine.h"
#include "platform/run.h"

namespace {

void Body() {
  if (!platform::ProgramArguments().empty()) {
    const std::string report = "norvane-designer: unexpected argument " +
                               platform::ProgramArguments().front() +
                               " (the designer takes none of its own)";
    std::fprintf(stderr, "%s\nTry 'norvane-designer --help'.\n", report.c_str());
    throw platform::RunEnded{2, report};
  }
  designer::RunDesigner();
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, "norvane-designer [platform options]", Body);
}
