#include "platform/pixel_spans.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace platform::spans {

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
bool HaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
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

}  // namespace

void Repeat(const uint8_t* model, size_t n, uint8_t* to, size_t stride, int count) {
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

}  // namespace platform::spans
