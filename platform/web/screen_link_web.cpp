// The page has no processes: a command runs inside the module on the very
// display the page shows (shell_web.cpp), so there is no screen link to make,
// join or serve.
#include "platform/linked_window.h"
#include "platform/machine_state.h"
#include "platform/screen_link.h"

namespace platform {

ScreenLink* CurrentScreenLink() {
  return nullptr;
}

bool StartedOnParentScreen() {
  return Machine().insideParent;
}

ScreenLink* ProvideScreenLink() {
  return nullptr;
}

std::string ScreenLinkEnvironment() {
  return {};
}

void JoinParentScreen() {}

void LeaveScreenLink() {}

const WindowBackend* LinkedWindowBackend() {
  return nullptr;
}

}  // namespace platform
