// Builds without a PNG writer of their own (the web page's module): a contact
// sheet is refused with the reason.
#include "show/show_state.h"

namespace show {

std::string WriteSheetPicture(std::string_view, int, int, const uint8_t*) {
  return "this build cannot write a contact sheet; export to a folder of PNG files instead";
}

}  // namespace show
