// The file selector's request (FSELECT.INI) on arbitrary bytes: read without
// a crash or an access out of bounds, whatever its first or second line holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "programs/fselect/selector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fselect::SelectorRequest request;
  fselect::ParseSelectorRequest(std::string_view(reinterpret_cast<const char*>(data), size),
                                request);
  return 0;
}
