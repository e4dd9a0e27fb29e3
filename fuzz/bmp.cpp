// The bitmap reader on arbitrary bytes, drawn across the surface's edges: it
// must stay in bounds, end quickly and leave only surface colours behind. The
// reader visits only what can reach the surface, so each input's work is kept
// small by drawing where little of the picture shows: over the bottom right
// corner, and with all but its bottom right corner off the top left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/surface.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "toolkit/pictures.h"

namespace {

int64_t Word(std::string_view bytes, size_t at) {
  if (bytes.size() < at + 2) return 0;
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool machine = (machine::ResetMachineHeadless(), true);
  (void)machine;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int64_t width = Word(bytes, 18), height = Word(bytes, 22);
  toolkit::DrawBitmapBytes(bytes, machine::kScreenWidth - 16, machine::kScreenHeight - 12);
  toolkit::DrawBitmapBytes(bytes, static_cast<int>(16 - width), static_cast<int>(12 - height));
  if (!fuzz::OnlyColourBits(15)) std::abort();
  return 0;
}
