// Pictures "Browse" brings into the workspace: a PNG, JPEG or GIF becomes a
// BMP or ICO, as norvane-import makes them, under a free 8.3 name.
#pragma once

#include <string>
#include <string_view>

namespace designer {

// Brings the picture in (an icon when `icon`, else a bitmap) under a free 8.3
// name in the current folder, made from its own. Returns an empty string and
// the name, or the reason nothing was written.
std::string BringPictureIn(std::string_view file, bool icon, std::string& name);

// A file the selector gave for a picture: a PNG, JPEG or GIF is brought in
// first (an icon when `icon`) and `chosen` becomes the name it was brought in
// under; a BMP or ICO stays as it is. False, with the reason shown in a
// message, when it cannot be brought in.
bool TakeChosenPicture(std::string& chosen, bool icon);

}  // namespace designer
