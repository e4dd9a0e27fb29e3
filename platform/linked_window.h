// The window backend of a program started on its parent's screen (screen_link.h).
#pragma once

#include "platform/backend.h"

namespace platform {

const WindowBackend* LinkedWindowBackend();

}  // namespace platform
