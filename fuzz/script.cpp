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

// The two presentations live for the whole run. A read builds its result
// afresh and replaces the presentation only when it succeeds, so neither is
// put back into a start-up state between inputs: a refused read must leave
// the last accepted presentation (whose saved bytes are kept) as it was.
struct Held {
  std::unique_ptr<designer::Presentation> p, back;
  std::string written;
};

std::string Write(designer::Presentation& p) {
  std::string bytes;
  if (!designer::WritePresentation(p, bytes).ok) std::abort();
  return bytes;
}

Held& TheHeld() {
  static Held held = [] {
    Held h{
        std::make_unique<designer::Presentation>(), std::make_unique<designer::Presentation>(), {}};
    designer::SetStartUpState(*h.p);
    designer::SetStartUpState(*h.back);
    h.written = Write(*h.p);
    return h;
  }();
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Held& held = TheHeld();
  designer::Presentation& p = *held.p;
  const designer::ScriptResult read = designer::ReadPresentationText(p, text);
  if (!read.ok) {
    if (read.reason.empty() || read.Message().find('\n') != std::string::npos) std::abort();
    if (Write(p) != held.written) std::abort();
    return 0;
  }
  held.written = Write(p);
  designer::Presentation& back = *held.back;
  if (!designer::ReadPresentationText(back, held.written).ok) std::abort();
  if (Write(back) != held.written) std::abort();
  if (script_test::Describe(back) != script_test::Describe(p)) std::abort();
  return 0;
}
