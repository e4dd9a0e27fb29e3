// Bitmap (BMP) and icon (ICO) pictures drawn by the picture controls.
#pragma once

#include <string_view>

namespace toolkit {

void DrawBitmapFile(std::string_view file, int x, int y);
void DrawIconFile(int x, int y, std::string_view file, int spare);

}  // namespace toolkit
