// PNG files of indexed images: every picture the system writes as PNG (the
// screenshots, the show's exported pages) is one of 16 colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// How the image data is compressed: the zlib level and the PNG row filter
// (PNG_FILTER_VALUE_NONE .. PNG_FILTER_VALUE_PAETH).
struct PngCompression {
  int level;
  int filter;
};
// Chosen by measuring the exports of the sample decks (README, Development).
inline constexpr PngCompression kPngCompression = {8, 0};

// Writes a width x height image, `indices` one byte a pixel (0..15, rows top
// to bottom, `width` bytes a row), as an indexed PNG of bit depth 4 with the
// 16 colours of `palette` (8-bit red, green, blue). The bytes are encoded once
// and go to the file as they are made, through the safe save
// (WriteFileSafely). Returns an empty string, or the reason.
std::string WriteIndexedPng(std::string_view file, int width, int height, const uint8_t* indices,
                            const uint8_t (&palette)[16][3], PngCompression how = kPngCompression);

}  // namespace files
