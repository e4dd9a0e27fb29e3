// The icon reader on arbitrary bytes, drawn across the surface's edges: it
// must stay in bounds, end quickly, leave only surface colours behind and
// match its pointer hide with a show. As for bitmaps, each input's work is
// kept small by drawing where little of the picture shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/surface.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "toolkit/pictures.h"

namespace {

// The picture's width and height as the reader finds them: the directory's
// offset of the first picture, then its header's fields.
int64_t Long(std::string_view bytes, int64_t at) {
  if (at < 0 || static_cast<int64_t>(bytes.size()) < at + 4) return 0;
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return static_cast<int32_t>(value);
}

int Corner(int64_t at) {
  return static_cast<int>(std::clamp<int64_t>(at, INT32_MIN, INT32_MAX));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool machine = (machine::ResetMachineHeadless(), machine::ShowMouse(), true);
  (void)machine;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int64_t picture = Long(bytes, 18);
  const int64_t width = Long(bytes, picture + 4), height = Long(bytes, picture + 8);
  // The sweeps start from the pixel under the corner: a colour other than
  // black, so that they run.
  const int corners[][2] = {{machine::kScreenWidth - 16, machine::kScreenHeight - 12},
                            {Corner(16 - width), Corner(12 - height)},
                            {Corner(16 - width), Corner(12 - height / 2)}};
  for (const auto& [x, y] : corners) {
    machine::Display().pixel[std::clamp(y, 0, 479)][std::clamp(x, 0, 639)] = 7;
    toolkit::DrawIconBytes(x, y, bytes);
    if (!machine::MousePointerVisible()) std::abort();
  }
  if (!fuzz::OnlyColourBits(15)) std::abort();
  return 0;
}
