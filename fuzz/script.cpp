// The script reader on arbitrary bytes: no crash and no access out of bounds;
// a refused input leaves the presentation as it was; every accepted input
// saves to a file that reads back to the same objects and saves to itself.
#include "presentation/script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "tests/script/describe.h"

namespace {

// A presentation in its start-up state. Building one costs most of an
// input's time, so each is built once and put back into that state only
// after a read replaced it (a refused read leaves it as it was).
struct HeldPresentation {
  std::unique_ptr<designer::Presentation> p;
  bool replaced = true;

  designer::Presentation& Fresh() {
    static const auto start = [] {
      auto s = std::make_unique<designer::Presentation>();
      designer::SetStartUpState(*s);
      return s;
    }();
    if (!p) p = std::make_unique<designer::Presentation>();
    if (replaced) *p = *start;
    replaced = false;
    return *p;
  }
};

std::string Write(designer::Presentation& p) {
  std::string bytes;
  if (!designer::WritePresentation(p, bytes).ok) std::abort();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kEmpty = "usemouse\r\npage\r\n1\r\npagesplit\r\n";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static HeldPresentation heldP, heldBack;
  designer::Presentation& p = heldP.Fresh();
  const designer::ScriptResult read = designer::ReadPresentationText(p, text);
  heldP.replaced = read.ok;
  if (!read.ok) {
    if (read.reason.empty() || read.Message().find('\n') != std::string::npos) std::abort();
    if (Write(p) != kEmpty) std::abort();
    return 0;
  }
  const std::string first = Write(p);
  designer::Presentation& back = heldBack.Fresh();
  heldBack.replaced = true;
  if (!designer::ReadPresentationText(back, first).ok) std::abort();
  if (Write(back) != first) std::abort();
  if (script_test::Describe(back) != script_test::Describe(p)) std::abort();
  return 0;
}
