// A screen restore from plane files of arbitrary bytes: whatever a file holds,
// the restore stays inside the plane and leaves only surface colours.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/screen_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool inTemporaryDirectory = [] {
    char dir[] = "/tmp/norvane-fuzz-XXXXXX";
    return mkdtemp(dir) != nullptr && chdir(dir) == 0;
  }();
  if (!inTemporaryDirectory) std::abort();
  platform::ResetDisplay();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The same bytes as plane 0 and, cut in half, as plane 2; planes 1 and 3 missing.
  if (!platform::WriteFileSafely("FUZZ0.BSV", bytes).empty()) std::abort();
  if (!platform::WriteFileSafely("FUZZ2.BSV", bytes.substr(0, size / 2)).empty()) std::abort();
  platform::RestoreScreen("FUZZ");
  for (const auto& row : platform::Display().pixel) {
    for (uint8_t colour : row) {
      if ((colour & ~5) != 0) std::abort();
    }
  }
  return 0;
}
