// Row spans of the display memory: the kernel under the display's row copies.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::spans {

// Whether the processor has the 256-bit integer instructions, and the
// 512-bit ones with byte masks (which FillMasked needs).
bool HaveAvx2();
bool HaveAvx512();

// The 64 bytes from p whose bits are set in `bits` (bit i for p[i]) set to
// value, the others left alone, as one masked store. Only where HaveAvx512().
void FillMasked(uint8_t* p, uint64_t bits, uint8_t value);

// The n bytes at `model` copied to `count` spans from `to` on, `stride` bytes
// apart (the model may be one of them). When the model holds one value but
// near its ends, that middle is stored as a fill: a row whose few edge pixels
// differ from its long face is repeated at a fill's pace.
void Repeat(const uint8_t* model, size_t n, uint8_t* to, size_t stride, int count);

// The four display planes of `count` pixels (a multiple of 64), one byte per
// pixel, into out[0..3]: bit 7 of each plane byte is the first of its eight
// pixels. False, with nothing done, where the processor lacks the bit
// gathering instructions this takes.
bool GatherPlanes(const uint8_t* pixels, size_t count, uint8_t* const out[4]);

}  // namespace platform::spans
