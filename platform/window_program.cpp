// A program's entry into the machine, with the window backend of this build.
#include "platform/backend.h"

namespace platform {

int RunProgram(int argc, char** argv, std::string_view usage, void (*body)()) {
  return RunMachine(argc, argv, usage, body, HostWindowBackend());
}

}  // namespace platform
