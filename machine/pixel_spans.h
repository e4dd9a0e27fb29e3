// The kernels under the display's row copies, text strips and plane reads,
// each as wide as the processor (and LimitKernels) allows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace machine::spans {

// Whether the processor has the 256-bit integer instructions, and the
// 512-bit ones with byte masks, and whether the kernels may use them.
bool HaveAvx2();
bool HaveAvx512();

// The widest instructions the kernels (here and in the display) may use; for
// tests, which draw the same with each to compare. The default: the widest.
enum class Kernels { Widest, Avx2, Plain };
void LimitKernels(Kernels widest);

// Rows of 64-byte words set by bit masks: row r (0 <= r < count, at most 32)
// lies at rows + r * stride, and byte i of its word w (w1 <= w <= w2, at 64 *
// w from there) takes value where bit i of bits[w * wordStride + r] is set,
// cut by leftCut in word w1 and by rightCut in word w2; the others are left
// alone. Answers the rows that had a bit set (bit r). Only where
// HaveAvx512(): one masked store a word.
uint32_t FillMaskedRows(uint8_t* rows, size_t stride, const uint64_t* bits, size_t wordStride,
                        int count, int w1, int w2, uint64_t leftCut, uint64_t rightCut,
                        uint8_t value);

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

}  // namespace machine::spans
