// The page has no processes: a command runs inside the module on the very
// display the page shows (shell_web.cpp), so there is no screen link to make,
// join or serve.
#include "machine/backend.h"
#include "machine/machine_state.h"
#include "machine/screen_link.h"

namespace machine {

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

}  // namespace machine
