// Row spans of the display memory: the kernel under the display's row copies.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::spans {

// The n bytes at `model` copied to `count` spans from `to` on, `stride` bytes
// apart (the model may be one of them). When the model holds one value but
// near its ends, that middle is stored as a fill: a row whose few edge pixels
// differ from its long face is repeated at a fill's pace.
void Repeat(const uint8_t* model, size_t n, uint8_t* to, size_t stride, int count);

}  // namespace platform::spans
