/*
 * Encodes a 16-colour image with libpng straight into a safe save. WriteIndexedPng prepares the
 * palette, row buffer and libpng structs and begins the save; Encode then drives libpng, whose
 * output reaches the save through PutEncoded. An encoding error abandons the save, otherwise
 * finishing it gives the result.
 */
#include "files/png_file.h"

#include <png.h>

#include <vector>

#include "files/files.h"

namespace files {

namespace {

// libpng hands the encoded bytes over here, as it makes them.
void PutEncoded(png_structp png, png_bytep bytes, size_t count) {
  // A failed write is not raised to libpng: the save keeps it for FinishSafeWrite, and encoding
  // runs on.
  auto* save = static_cast<SafeWrite*>(png_get_io_ptr(png));
  AddToSafeWrite(*save, std::string_view(reinterpret_cast<const char*>(bytes), count));
}

// Given a null flush function, libpng would use its own, which takes the io pointer for a FILE.
void NoFlush(png_structp) {}

// The whole encoding; libpng reports an error by jumping back to its start,
// so nothing here owns memory. False on an error.
bool Encode(png_structp png, png_infop info, SafeWrite& save, int width, int height,
            const uint8_t* indices, const png_color* colours, PngCompression how, uint8_t* packed) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &save, PutEncoded, NoFlush);
  png_set_compression_level(png, how.level);
  // The filter masks are successive bits: 0 gives PNG_FILTER_NONE, 1 shifts it to PNG_FILTER_SUB.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE << how.filter);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  const auto w = static_cast<size_t>(width);
  for (int y = 0; y < height; ++y) {
    // Two pixels a byte, the first in the high nibble.
    const uint8_t* row = indices + static_cast<size_t>(y) * w;
    for (size_t x = 0; x < w; x += 2) {
      // Indices 3 and 10 pack to 0x3A; an odd width leaves the last low nibble 0.
      const unsigned second = x + 1 < w ? row[x + 1] & 0x0Fu : 0u;
      packed[x / 2] = static_cast<uint8_t>((row[x] & 0x0Fu) << 4 | second);
    }
    png_write_row(png, packed);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string WriteIndexedPng(std::string_view file, int width, int height, const uint8_t* indices,
                            const uint8_t (&palette)[16][3], PngCompression how) {
  if (width <= 0 || height <= 0) return "the picture is empty";
  png_color colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = {palette[i][0], palette[i][1], palette[i][2]};
  // Owned here because a jump out of Encode would skip its destructor. Rounded up: width 5 needs 3
  // bytes.
  std::vector<uint8_t> packed((static_cast<size_t>(width) + 1) / 2);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    // The save has not begun, so the target is untouched.
    png_destroy_write_struct(&png, nullptr);
    return "not enough memory";
  }
  SafeWrite save;
  BeginSafeWrite(file, save);
  const bool encoded = Encode(png, info, save, width, height, indices, colours, how, packed.data());
  png_destroy_write_struct(&png, &info);
  if (!encoded) {
    AbandonSafeWrite(save);
    return "the picture could not be encoded";
  }
  return FinishSafeWrite(save);
}

}  // namespace files
