// What the machine's pieces in the page's module share with the page around
// it: the screen as the canvas takes it, and the end of the run.
#pragma once

#include <cstdint>

namespace machine {

// The surface through the colour registers as RGBA bytes, row by row, the
// form of the canvas's pixels; valid until the next call.
const uint8_t* ScreenRgba();

}  // namespace machine
