// The bitmap reader on arbitrary bytes, drawn at places inside and across the
// surface's edges: it must stay in bounds, end quickly and leave only surface
// colours behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/display.h"
#include "platform/machine.h"
#include "toolkit/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ResetMachineHeadless();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (auto [x, y] : {std::pair{0, 0}, {-9, -5}, {630, 470}}) toolkit::DrawBitmapBytes(bytes, x, y);
  for (const auto& row : platform::Display().pixel) {
    for (uint8_t colour : row) {
      if (colour > 15) std::abort();
    }
  }
  return 0;
}
