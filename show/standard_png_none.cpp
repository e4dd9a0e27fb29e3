// Builds without a PNG writer of their own (the web page's module): a picture
// of colour numbers is refused with the reason.
#include "show/show_state.h"

namespace show {

std::string WriteStandardPng(std::string_view, int, int, const uint8_t*) {
  return "this build cannot write PNG files of its own";
}

}  // namespace show
