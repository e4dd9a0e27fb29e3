// The icon reader on arbitrary bytes, drawn at places inside and across the
// surface's edges: it must stay in bounds, end quickly, leave only surface
// colours behind and match its pointer hide with a show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/display.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "toolkit/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ResetMachineHeadless();
  platform::ShowMouse();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (auto [x, y] : {std::pair{0, 0}, {-9, -5}, {630, 470}}) {
    platform::Display().pixel[y < 0 ? 0 : y][x < 0 ? 0 : x] = 7;
    toolkit::DrawIconBytes(x, y, bytes);
    if (!platform::MousePointerVisible()) std::abort();
  }
  for (const auto& row : platform::Display().pixel) {
    for (uint8_t colour : row) {
      if (colour > 15) std::abort();
    }
  }
  return 0;
}
