// What a presentation holds, as text, independent of slots and order numbers:
// the fonts in slot order, then each page's objects in order-number sequence
// with their values, and the declared pages. Two presentations that describe
// alike hold the same objects.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/presentation.h"

namespace script_test {

// Gathers the records of the usable slots into one list, sorts it by page and order number, then
// prints it. Slot and order numbers steer the walk but are not printed, so two objects numbered 1
// and 2 on a page and the same two numbered 5 and 9 give equal text.
inline std::string Describe(const presentation::Presentation& p) {
  using namespace presentation;
  auto n = [](int v) { return " " + std::to_string(v); };
  auto s = [](const std::string& v) { return " [" + v + "]"; };
  std::string out;
  for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
    const presentation::FontRecord& f = p.PresFontTable[slot];
    if (f.port != 0) out += "font" + s(p.PresFontFiles[slot]) + n(f.port) + "\n";
  }
  struct Object {
    int page, order;
    std::string what;
  };
  std::vector<Object> objects;
  for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
    // Drops whatever lies outside pages 1 to kPages, page 0 included. The wait record at the end
    // of the loop relies on this, as it has no page test of its own.
    auto add = [&](int order, int page, std::string what) {
      if (page >= 1 && page <= presentation::kPages)
        objects.push_back({page, order, std::move(what)});
    };
    const presentation::TextRecord& t = p.PresTextTable[slot];
    if (t.page != 0) {
      add(t.order, t.page,
          "text" + n(t.x) + n(t.y) + s(p.PresTextStrings[slot]) + n(t.colour) + n(t.font));
    }
    const presentation::ShapeRecord* shapes[] = {&p.PresLineTable[slot], &p.PresBoxTable[slot],
                                                 &p.PresFilledBoxTable[slot]};
    const char* shapeNames[] = {"line", "box", "fillbox"};
    for (int k = 0; k < 3; ++k) {
      const presentation::ShapeRecord& r = *shapes[k];
      if (r.page == 0) continue;
      add(r.order, r.page, shapeNames[k] + n(r.x1) + n(r.y1) + n(r.x2) + n(r.y2) + n(r.colour));
    }
    const presentation::BackdropRecord& b = p.PresBackdropTable[slot];
    if (b.page != 0) add(b.order, b.page, "screen" + n(b.colour));
    const presentation::BitmapRecord& bm = p.PresBitmapTable[slot];
    if (bm.page != 0)
      add(bm.order, bm.page, "bitmap" + n(bm.x) + n(bm.y) + s(p.PresBitmapFiles[slot]));
    const presentation::IconRecord& i = p.PresIconTable[slot];
    if (i.page != 0) {
      add(i.order, i.page, "icon" + n(i.x) + n(i.y) + s(p.PresIconFiles[slot]) + n(i.extra));
    }
    const presentation::CircleRecord& c = p.PresCircleTable[slot];
    if (c.page != 0) add(c.order, c.page, "circle" + n(c.x) + n(c.y) + n(c.radius) + n(c.colour));
    add(p.PresWaitTable[slot].order, p.PresWaitTable[slot].page, "wait");
  }
  // Objects sharing a page and an order number keep the sequence they were gathered in: by slot,
  // and within a slot text, line, box, fillbox, screen, bitmap, icon, circle, wait. An unstable
  // sort could print such ties either way.
  std::stable_sort(objects.begin(), objects.end(), [](const Object& a, const Object& b) {
    return a.page != b.page ? a.page < b.page : a.order < b.order;
  });
  size_t next = 0;
  for (int page = 1; page <= presentation::kPages; ++page) {
    const bool holds = next < objects.size() && objects[next].page == page;
    // Page 1 gets no heading, even when it is empty. A later page gets one if it is declared or
    // holds objects, so a page named by its objects alone reads the same as a declared one.
    if (page > 1 && (p.PageExists[page] != 0 || holds)) out += "page" + n(page) + "\n";
    for (; next < objects.size() && objects[next].page == page; ++next) {
      out += "  " + objects[next].what + "\n";
    }
  }
  return out;
}

}  // namespace script_test
