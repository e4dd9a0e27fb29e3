// A screen restore from plane files of arbitrary bytes: whatever a file holds,
// the restore stays inside the plane and leaves only surface colours. The
// bytes go to the restore in memory; reading the files is the file layer's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/surface.h"
#include "machine/display.h"
#include "machine/screen_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A blank surface: only planes 0 and 2 are restored, so only their bits may
  // be set afterwards.
  std::memset(machine::Display().pixel, 0, sizeof machine::Display().pixel);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The same bytes as plane 0 and, cut in half, as plane 2.
  machine::RestorePlane(0, bytes);
  machine::RestorePlane(2, bytes.substr(0, size / 2));
  if (!fuzz::OnlyColourBits(5)) std::abort();
  return 0;
}
