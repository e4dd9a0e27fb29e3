#include "machine/pixel_spans.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace machine::spans {

namespace {

// The ends of a faced span, copied whole: one wide load and store each.
constexpr size_t kEdge = 32;

void RepeatFaced(const uint8_t* model, size_t n, uint8_t* to, size_t stride, int count) {
  for (int r = 0; r < count; ++r, to += stride) {
    if (to == model) continue;
    std::memcpy(to, model, kEdge);
    std::memset(to + kEdge, model[kEdge], n - 2 * kEdge);
    std::memcpy(to + n - kEdge, model + n - kEdge, kEdge);
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
bool HaveBitGather() {
  static const bool have = __builtin_cpu_supports("avx512bitalg");
  return have && HaveAvx512();
}

// Sixty-four pixels a step: for each plane one bit gather picks, in each
// group of eight pixels, bit `plane` of every pixel, the first pixel's as the
// top bit of the group's byte.
__attribute__((target("avx512f,avx512bw,avx512bitalg"))) void GatherPlanesAvx512(
    const uint8_t* pixels, size_t count, uint8_t* const out[4]) {
  __m512i pick[4];
  for (int plane = 0; plane < 4; ++plane) {
    alignas(64) uint8_t control[64];
    for (int j = 0; j < 64; ++j) control[j] = static_cast<uint8_t>(8 * (7 - j % 8) + plane);
    pick[plane] = _mm512_load_si512(control);
  }
  uint8_t* const p0 = out[0];
  uint8_t* const p1 = out[1];
  uint8_t* const p2 = out[2];
  uint8_t* const p3 = out[3];
  for (size_t i = 0; i < count / 64; ++i) {
    const __m512i group = _mm512_loadu_si512(pixels + 64 * i);
    const uint64_t b0 = _mm512_bitshuffle_epi64_mask(group, pick[0]);
    const uint64_t b1 = _mm512_bitshuffle_epi64_mask(group, pick[1]);
    const uint64_t b2 = _mm512_bitshuffle_epi64_mask(group, pick[2]);
    const uint64_t b3 = _mm512_bitshuffle_epi64_mask(group, pick[3]);
    std::memcpy(p0 + 8 * i, &b0, sizeof b0);
    std::memcpy(p1 + 8 * i, &b1, sizeof b1);
    std::memcpy(p2 + 8 * i, &b2, sizeof b2);
    std::memcpy(p3 + 8 * i, &b3, sizeof b3);
  }
}

// Each span stored as the whole 64-byte lines it touches, the model's bytes
// gathered once: every span has the same alignment, so the first and the last
// line of each are masked alike and the lines between are whole stores.
constexpr size_t kLine = 64;
constexpr size_t kMostLines = 11;  // a screen row at any alignment

__attribute__((target("avx512f,avx512bw"))) void RepeatAvx512(const uint8_t* model, size_t n,
                                                              uint8_t* to, size_t stride,
                                                              int count) {
  const size_t offset = reinterpret_cast<uintptr_t>(to) & (kLine - 1);
  const size_t lines = (offset + n + kLine - 1) / kLine;
  const __mmask64 head = ~0ULL << offset;
  const size_t end = (offset + n) % kLine;
  const __mmask64 tail = end == 0 ? ~0ULL : ~0ULL >> (kLine - end);
  __m512i line[kMostLines];
  __mmask64 mask[kMostLines];
  for (size_t i = 0; i < lines; ++i) {
    mask[i] = (i == 0 ? head : ~0ULL) & (i + 1 == lines ? tail : ~0ULL);
    line[i] = _mm512_maskz_loadu_epi8(mask[i], model - offset + i * kLine);
  }
  for (int r = 0; r < count; ++r, to += stride) {
    if (to == model) continue;
    uint8_t* base = to - offset;
    _mm512_mask_storeu_epi8(base, mask[0], line[0]);
    for (size_t i = 1; i + 1 < lines; ++i) _mm512_store_si512(base + i * kLine, line[i]);
    if (lines > 1)
      _mm512_mask_storeu_epi8(base + (lines - 1) * kLine, mask[lines - 1], line[lines - 1]);
  }
}

// The face stored 32 bytes a step from the first 32-byte boundary inside the
// head to the last one before the end (every row has the same alignment, so
// the steps are alike), then the head and the tail over it.
__attribute__((target("avx2"))) void RepeatFacedAvx2(const uint8_t* model, size_t n, uint8_t* to,
                                                     size_t stride, int count) {
  const __m256i face = _mm256_set1_epi8(static_cast<char>(model[kEdge]));
  const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(model));
  const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(model + n - kEdge));
  const size_t first = kEdge - (reinterpret_cast<uintptr_t>(to) & 31);
  const size_t steps = (n - first) / 32;
  for (int r = 0; r < count; ++r, to += stride) {
    if (to == model) continue;
    uint8_t* a = to + first;
    for (size_t i = 0; i < steps; ++i, a += 32)
      _mm256_store_si256(reinterpret_cast<__m256i*>(a), face);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), head);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + n - kEdge), tail);
  }
}
#endif

Kernels g_widest = Kernels::Widest;

}  // namespace

void LimitKernels(Kernels widest) {
  g_widest = widest;
}

bool HaveAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool have = __builtin_cpu_supports("avx2");
  return have && g_widest != Kernels::Plain;
#else
  return false;
#endif
}

bool HaveAvx512() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool have = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return have && g_widest == Kernels::Widest;
#else
  return false;
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx512f,avx512bw"))) uint32_t FillMaskedRows(
    uint8_t* rows, size_t stride, const uint64_t* bits, size_t wordStride, int count, int w1,
    int w2, uint64_t leftCut, uint64_t rightCut, uint8_t value) {
  const __m512i v = _mm512_set1_epi8(static_cast<char>(value));
  uint32_t drawn = 0;
  for (int r = 0; r < count; ++r, rows += stride) {
    for (int w = w1; w <= w2; ++w) {
      uint64_t m = bits[static_cast<size_t>(w) * wordStride + static_cast<size_t>(r)];
      if (w == w1) m &= leftCut;
      if (w == w2) m &= rightCut;
      if (m == 0) continue;
      _mm512_mask_storeu_epi8(rows + 64 * w, m, v);
      drawn |= 1u << r;
    }
  }
  return drawn;
}
#else
uint32_t FillMaskedRows(uint8_t*, size_t, const uint64_t*, size_t, int, int, int, uint64_t,
                        uint64_t, uint8_t) {
  return 0;
}
#endif

bool GatherPlanes(const uint8_t* pixels, size_t count, uint8_t* const out[4]) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (count % 64 == 0 && HaveBitGather()) {
    GatherPlanesAvx512(pixels, count, out);
    return true;
  }
#endif
  (void)pixels;
  (void)count;
  (void)out;
  return false;
}

void Repeat(const uint8_t* model, size_t n, uint8_t* to, size_t stride, int count) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (stride % kLine == 0 && n + kLine - 1 <= kMostLines * kLine && HaveAvx512()) {
    return RepeatAvx512(model, n, to, stride, count);
  }
#endif
  const bool faced =
      n >= kEdge * 4 && std::all_of(model + kEdge + 1, model + n - kEdge,
                                    [v = model[kEdge]](uint8_t b) { return b == v; });
  if (!faced) {
    for (int r = 0; r < count; ++r, to += stride) {
      if (to != model) std::memcpy(to, model, n);
    }
    return;
  }
#if defined(__x86_64__) && defined(__GNUC__)
  if (stride % 32 == 0 && HaveAvx2()) return RepeatFacedAvx2(model, n, to, stride, count);
#endif
  RepeatFaced(model, n, to, stride, count);
}

}  // namespace machine::spans
