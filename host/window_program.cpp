// A program's entry into the machine, with the window backends of this build.
#include "host/program.h"

namespace host {

int RunProgram(int argc, char** argv, std::string_view usage, void (*body)()) {
  return machine::RunMachine(argc, argv, usage, body,
                             machine::Backends{HostWindowBackend(), LinkedWindowBackend()});
}

}  // namespace host
