// Bitmap (BMP) and icon (ICO) pictures drawn by the picture controls. The file
// functions read the whole file at once and draw from its bytes in memory; the
// byte functions are the same readers for bytes already at hand.
#pragma once

#include <cstddef>
#include <string_view>

namespace toolkit {

// The largest picture file read; a larger one, like one that is missing or
// not a regular file, draws nothing.
inline constexpr size_t kPictureFileLimit = 64 * 1024 * 1024;

// Whether the bytes are a picture the desktop draws: a bitmap of 1, 4 or 8
// bits a pixel, uncompressed; an icon whose first picture has 4 bits a pixel.
bool IsBitmapPicture(std::string_view bytes);
bool IsIconPicture(std::string_view bytes);

// Uncompressed 1, 4 or 8 bits a pixel, top-left corner at (x, y); loads the
// file's palette into the colour registers. Anything else draws nothing.
void DrawBitmapFile(std::string_view file, int x, int y);
// True when the bytes are a picture of that kind (drawn, even where it lies off
// the surface); false when they drew nothing, being no such picture.
bool DrawBitmapBytes(std::string_view bytes, int x, int y);

// The first picture of the icon file when it has 4 bits a pixel, drawn in the
// surface colours, with the black seen from its edges made transparent. The
// pointer is hidden while it draws. `spare` is the control's spare value.
void DrawIconFile(int x, int y, std::string_view file, int spare);
// True when the bytes are a 4-bit icon (drawn); false when they drew nothing.
bool DrawIconBytes(int x, int y, std::string_view bytes);

// The width and height a bitmap (icon false) or an icon's first picture
// (icon true) covers when drawn; false when the bytes are no such picture.
bool PictureSize(std::string_view bytes, bool icon, int& width, int& height);

}  // namespace toolkit
