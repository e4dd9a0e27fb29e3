// The recovery copy on arbitrary bytes, as a start-up finds it: its first
// line and the script after it read without a crash or an access out of
// bounds; a copy the designer writes reads back to its name and time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "designer/recovery.h"
#include "presentation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<designer::RecoveryCopy> copy = designer::ParseRecoveryCopy(text);
  if (!copy) return 0;
  // One presentation for the whole run, as the script target keeps: a read
  // builds its tables aside and takes them in whole only when it succeeds.
  static const std::unique_ptr<presentation::Presentation> p = [] {
    auto held = std::make_unique<presentation::Presentation>();
    presentation::SetStartUpState(*held);
    return held;
  }();
  presentation::ReadPresentationText(*p, copy->script);
  // What the designer writes for this name reads back to it.
  if (copy->fileName.find('"') == std::string::npos && copy->time.find('"') == std::string::npos &&
      copy->fileName.find_first_of("\r\n") == std::string::npos &&
      copy->time.find_first_of("\r\n") == std::string::npos) {
    const std::string again = designer::RecoveryText(copy->fileName, copy->time, "wait\r\n");
    const std::optional<designer::RecoveryCopy> back = designer::ParseRecoveryCopy(again);
    if (!back || back->fileName != copy->fileName || back->time != copy->time ||
        back->script != "wait\r\n") {
      std::abort();
    }
  }
  return 0;
}
