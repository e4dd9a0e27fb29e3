// The window backend of a build without SDL: there is none, and asking for a
// window is a usage error; --headless runs as usual.
#include "host/program.h"

namespace host {

const machine::WindowBackend* HostWindowBackend() {
  return nullptr;
}

}  // namespace host
