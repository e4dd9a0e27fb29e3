// What the machine's pieces in the page's module share with the page around
// it: the screen as the canvas takes it, and the end of the run.
#pragma once

#include <cstdint>

namespace platform {

// The surface through the colour registers as RGBA bytes, row by row, the
// form of the canvas's pixels; valid until the next call.
const uint8_t* ScreenRgba();

// The run has ended with this exit status: the final screen goes into the
// canvas (a headless run's too), and the page keeps the workspace and marks
// its title.
void ShowEndOfRun(int status);

}  // namespace platform
