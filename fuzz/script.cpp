// The script reader on arbitrary bytes: no crash and no access out of bounds;
// a refused input leaves the presentation as it was; every accepted input
// saves to a file that reads back to the same objects and saves to itself.
#include "presentation/script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using presentation::Presentation;

// The two presentations live for the whole run. A read builds its result
// aside and replaces the presentation only when it succeeds, so neither is
// put back into a start-up state between inputs: a refused read must leave
// the last accepted presentation exactly as it was, down to where each of
// its strings keeps its characters.
constexpr int kStringTables = 4;
using StringTable = std::string[presentation::kSlots + 1];

// The string tables of p, in a fixed order.
const StringTable* StringTables(const presentation::Presentation& p, int table) {
  const StringTable* tables[kStringTables] = {&p.PresFontFiles, &p.PresTextStrings,
                                              &p.PresBitmapFiles, &p.PresIconFiles};
  return tables[table];
}

struct Held {
  std::unique_ptr<presentation::Presentation> p = std::make_unique<presentation::Presentation>();
  std::unique_ptr<presentation::Presentation> back = std::make_unique<presentation::Presentation>();
  presentation::PresentationTables tables = {};
  // The bytes of p's string objects: where each keeps its characters, how
  // many, and a short one's characters themselves. Compared whole, after
  // every refused input.
  unsigned char strings[kStringTables][sizeof(StringTable)] = {};
};

void Remember(Held& h) {
  h.tables = *h.p;
  for (int t = 0; t < kStringTables; ++t) {
    std::memcpy(h.strings[t], StringTables(*h.p, t), sizeof(StringTable));
  }
}

bool AsRemembered(const Held& h) {
  if (std::memcmp(&h.tables, static_cast<const presentation::PresentationTables*>(h.p.get()),
                  sizeof h.tables) != 0) {
    return false;
  }
  for (int t = 0; t < kStringTables; ++t) {
    if (std::memcmp(h.strings[t], StringTables(*h.p, t), sizeof(StringTable)) != 0) return false;
  }
  return true;
}

std::string Write(presentation::Presentation& p) {
  std::string bytes;
  if (!presentation::WritePresentation(p, bytes).ok) std::abort();
  return bytes;
}

// The fonts with a port in slot order, the pages a save writes, and each
// page's objects in order with their values and strings: what a save keeps
// (slots and order numbers may differ).
bool SameContent(const presentation::Presentation& a, const presentation::Presentation& b) {
  using namespace presentation;
  int fa = 1, fb = 1;
  for (;; ++fa, ++fb) {
    while (fa <= presentation::kUsableSlots && a.PresFontTable[fa].port == 0) ++fa;
    while (fb <= presentation::kUsableSlots && b.PresFontTable[fb].port == 0) ++fb;
    if (fa > presentation::kUsableSlots || fb > presentation::kUsableSlots) break;
    if (a.PresFontTable[fa].port != b.PresFontTable[fb].port ||
        a.PresFontFiles[fa] != b.PresFontFiles[fb]) {
      return false;
    }
  }
  if ((fa > presentation::kUsableSlots) != (fb > presentation::kUsableSlots)) return false;

  const std::vector<presentation::ObjectRef> oa = presentation::ObjectsInPageOrder(a),
                                             ob = presentation::ObjectsInPageOrder(b);
  if (oa.size() != ob.size()) return false;
  bool holdsA[presentation::kPages + 1] = {}, holdsB[presentation::kPages + 1] = {};
  for (size_t i = 0; i < oa.size(); ++i) {
    if (oa[i].kind != ob[i].kind || oa[i].page != ob[i].page) return false;
    int16_t va[presentation::kMostFields] = {}, vb[presentation::kMostFields] = {};
    const int n = presentation::ObjectFields(a, oa[i].kind, oa[i].slot, va);
    presentation::ObjectFields(b, ob[i].kind, ob[i].slot, vb);
    // Field 0 is the order number.
    if (std::memcmp(va + 1, vb + 1, sizeof(int16_t) * static_cast<size_t>(n - 1)) != 0) {
      return false;
    }
    const std::string* sa = presentation::ObjectString(a, oa[i].kind, oa[i].slot);
    const std::string* sb = presentation::ObjectString(b, ob[i].kind, ob[i].slot);
    if ((sa == nullptr) != (sb == nullptr) || (sa != nullptr && *sa != *sb)) return false;
    holdsA[oa[i].page] = holdsB[ob[i].page] = true;
  }
  for (int page = 2; page <= presentation::kPages; ++page) {
    if ((holdsA[page] || a.PageExists[page] != 0) != (holdsB[page] || b.PageExists[page] != 0)) {
      return false;
    }
  }
  return true;
}

Held& TheHeld() {
  static Held held = [] {
    Held h;
    presentation::SetStartUpState(*h.p);
    presentation::SetStartUpState(*h.back);
    Remember(h);
    return h;
  }();
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Held& held = TheHeld();
  presentation::Presentation& p = *held.p;
  const presentation::ScriptResult read = presentation::ReadPresentationText(p, text);
  if (!read.ok) {
    if (read.reason.empty() || read.Message().find('\n') != std::string::npos) std::abort();
    if (!AsRemembered(held)) std::abort();
    return 0;
  }
  Remember(held);
  const std::string first = Write(p);
  presentation::Presentation& back = *held.back;
  if (!presentation::ReadPresentationText(back, first).ok) std::abort();
  if (Write(back) != first) std::abort();
  if (!SameContent(p, back)) std::abort();
  return 0;
}
