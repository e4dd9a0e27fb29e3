// Where the picture readers are not built in (the web page): only BMP and
// ICO files are taken.
#include "designer/picture_import.h"

namespace designer {

std::string BringPictureIn(std::string_view file, bool, std::string& name) {
  name.clear();
  return std::string(file) + ": PNG, JPEG and GIF pictures are brought in by norvane-import";
}

}  // namespace designer
