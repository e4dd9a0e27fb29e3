// The window backend of a build without SDL: there is none, and asking for a
// window is a usage error; --headless runs as usual.
#include "platform/backend.h"

namespace platform {

const WindowBackend* HostWindowBackend() {
  return nullptr;
}

}  // namespace platform
