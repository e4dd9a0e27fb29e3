// The picture import's own code on arbitrary bytes (PNG, JPEG and GIF through
// their decoders, with the decoders' limits and a small pixel limit in force):
// a picture is either refused with a reason or comes out as a BMP or ICO that
// the desktop's readers draw, fitted as asked. The first byte chooses the
// options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "machine/machine.h"
#include "programs/import/picture.h"
#include "toolkit/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool machine = (machine::ResetMachineHeadless(), true);
  (void)machine;
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  importer::PictureOptions options;
  options.icon = (choice & 1) != 0;
  options.ownPalette = !options.icon && (choice & 2) != 0;
  options.dither = (choice & 4) != 0;
  options.background = choice >> 4;
  options.fitWidth = 40;
  options.fitHeight = 30;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string file;
  const std::string problem = importer::ImportPictureBytes(bytes, options, 1 << 16, file);
  if (!problem.empty()) {
    if (!file.empty()) std::abort();
    return 0;
  }
  const int width = static_cast<uint8_t>(file[options.icon ? 6 : 18]);
  if (width < 1 || width > (options.icon ? 32 : 40)) std::abort();
  const bool drawn =
      options.icon ? toolkit::DrawIconBytes(0, 0, file) : toolkit::DrawBitmapBytes(file, 0, 0);
  if (!drawn) std::abort();
  return 0;
}
