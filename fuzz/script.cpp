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

using designer::Presentation;

// The two presentations live for the whole run. A read builds its result
// aside and replaces the presentation only when it succeeds, so neither is
// put back into a start-up state between inputs: a refused read must leave
// the last accepted presentation exactly as it was, down to where each of
// its strings keeps its characters.
constexpr int kStringTables = 4;
using StringTable = std::string[designer::kSlots + 1];

// The string tables of p, in a fixed order.
const StringTable* StringTables(const Presentation& p, int table) {
  const StringTable* tables[kStringTables] = {&p.PresFontFiles, &p.PresTextStrings,
                                              &p.PresBitmapFiles, &p.PresIconFiles};
  return tables[table];
}

struct Held {
  std::unique_ptr<Presentation> p = std::make_unique<Presentation>();
  std::unique_ptr<Presentation> back = std::make_unique<Presentation>();
  designer::PresentationTables tables = {};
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
  if (std::memcmp(&h.tables, static_cast<const designer::PresentationTables*>(h.p.get()),
                  sizeof h.tables) != 0) {
    return false;
  }
  for (int t = 0; t < kStringTables; ++t) {
    if (std::memcmp(h.strings[t], StringTables(*h.p, t), sizeof(StringTable)) != 0) return false;
  }
  return true;
}

std::string Write(Presentation& p) {
  std::string bytes;
  if (!designer::WritePresentation(p, bytes).ok) std::abort();
  return bytes;
}

// The fonts with a port in slot order, the pages a save writes, and each
// page's objects in order with their values and strings: what a save keeps
// (slots and order numbers may differ).
bool SameContent(const Presentation& a, const Presentation& b) {
  using namespace designer;
  int fa = 1, fb = 1;
  for (;; ++fa, ++fb) {
    while (fa <= kUsableSlots && a.PresFontTable[fa].port == 0) ++fa;
    while (fb <= kUsableSlots && b.PresFontTable[fb].port == 0) ++fb;
    if (fa > kUsableSlots || fb > kUsableSlots) break;
    if (a.PresFontTable[fa].port != b.PresFontTable[fb].port ||
        a.PresFontFiles[fa] != b.PresFontFiles[fb]) {
      return false;
    }
  }
  if ((fa > kUsableSlots) != (fb > kUsableSlots)) return false;

  const std::vector<ObjectRef> oa = ObjectsInPageOrder(a), ob = ObjectsInPageOrder(b);
  if (oa.size() != ob.size()) return false;
  bool holdsA[kPages + 1] = {}, holdsB[kPages + 1] = {};
  for (size_t i = 0; i < oa.size(); ++i) {
    if (oa[i].kind != ob[i].kind || oa[i].page != ob[i].page) return false;
    int16_t va[kMostFields] = {}, vb[kMostFields] = {};
    const int n = ObjectFields(a, oa[i].kind, oa[i].slot, va);
    ObjectFields(b, ob[i].kind, ob[i].slot, vb);
    // Field 0 is the order number.
    if (std::memcmp(va + 1, vb + 1, sizeof(int16_t) * static_cast<size_t>(n - 1)) != 0) {
      return false;
    }
    const std::string* sa = ObjectString(a, oa[i].kind, oa[i].slot);
    const std::string* sb = ObjectString(b, ob[i].kind, ob[i].slot);
    if ((sa == nullptr) != (sb == nullptr) || (sa != nullptr && *sa != *sb)) return false;
    holdsA[oa[i].page] = holdsB[ob[i].page] = true;
  }
  for (int page = 2; page <= kPages; ++page) {
    if ((holdsA[page] || a.PageExists[page] != 0) != (holdsB[page] || b.PageExists[page] != 0)) {
      return false;
    }
  }
  return true;
}

Held& TheHeld() {
  static Held held = [] {
    Held h;
    designer::SetStartUpState(*h.p);
    designer::SetStartUpState(*h.back);
    Remember(h);
    return h;
  }();
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Held& held = TheHeld();
  Presentation& p = *held.p;
  const designer::ScriptResult read = designer::ReadPresentationText(p, text);
  if (!read.ok) {
    if (read.reason.empty() || read.Message().find('\n') != std::string::npos) std::abort();
    if (!AsRemembered(held)) std::abort();
    return 0;
  }
  Remember(held);
  const std::string first = Write(p);
  Presentation& back = *held.back;
  if (!designer::ReadPresentationText(back, first).ok) std::abort();
  if (Write(back) != first) std::abort();
  if (!SameContent(p, back)) std::abort();
  return 0;
}
