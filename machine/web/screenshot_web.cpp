// Screenshots in the page: the canvas's own PNG encoder (there is no libpng
// for the module), the bytes written as every other file is.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/files.h"
#include "machine/machine.h"
#include "machine/web/page.h"

// The PNG of 640x480 RGBA pixels, in memory from malloc; its size in *size.
EM_JS(uint8_t*, norvane_encode_png, (const uint8_t* rgba, int* size), {
  const bytes = Module.norvanePage.encodePng(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4));
  const at = _malloc(bytes.length);
  HEAPU8.set(bytes, at);
  HEAP32[size >> 2] = bytes.length;
  return at;
});

namespace machine {

bool WriteScreenshot(std::string_view file) {
  int size = 0;
  uint8_t* png = norvane_encode_png(ScreenRgba(), &size);
  std::string error = files::WriteFileSafely(
      file, std::string_view(reinterpret_cast<const char*>(png), static_cast<size_t>(size)));
  std::free(png);
  if (error.empty()) return true;
  std::fprintf(stderr, "Cannot write the screenshot %.*s: %s\n", static_cast<int>(file.size()),
               file.data(), error.c_str());
  return false;
}

}  // namespace machine
