#include "toolkit/pictures.h"

namespace toolkit {

// Placeholder until the picture readers land.
void DrawBitmapFile(std::string_view, int, int) {}
void DrawIconFile(int, int, std::string_view, int) {}

}  // namespace toolkit
