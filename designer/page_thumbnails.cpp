#include "designer/page_thumbnails.h"

#include <algorithm>

#include "machine/display.h"

namespace designer {

namespace {

// What page `page` shows: its objects in order with every value but their
// place, after the fonts every text may use.
std::string PageKey(const presentation::Presentation& p, int page, const std::string& fonts) {
  std::string key = fonts;
  for (const presentation::ObjectRef& o : presentation::ObjectsInPageOrder(p)) {
    if (o.page != page) continue;
    int16_t fields[presentation::kMostFields];
    const int n = presentation::ObjectFields(p, o.kind, o.slot, fields);
    key += "|" + std::to_string(o.kind);
    // The first field is the order number and the last the page.
    for (int i = 1; i + 1 < n; ++i) key += "," + std::to_string(fields[i]);
    if (const std::string* text = presentation::ObjectString(p, o.kind, o.slot))
      key += "," + std::to_string(text->size()) + ":" + *text;
  }
  // The show draws page 1 and the declared pages; an undeclared page without
  // objects stays blank.
  if (page != 1 && p.PageExists[page] == 0) key += "|undeclared";
  return key;
}

std::string FontsKey(const presentation::Presentation& p) {
  std::string key = "fonts";
  for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
    const presentation::FontRecord& f = p.PresFontTable[slot];
    if (f.order == 0 && f.port == 0) continue;
    key +=
        "," + std::to_string(f.order) + "/" + std::to_string(f.port) + ":" + p.PresFontFiles[slot];
  }
  return key;
}

}  // namespace

void ForgetThumbnails(PageThumbnails& t) {
  for (std::string& key : t.key) key.clear();
  t.count = 0;
  t.pagesDrawn = 0;
}

void UpdateThumbnails(PageThumbnails& t, const presentation::Presentation& p) {
  const int pages = std::clamp<int>(p.PageCount, 0, presentation::kPages);
  for (int q = 1; q <= t.count; ++q) {
    t.previous[q] = t.picture[q];
    t.previousKey[q] = t.key[q];
  }
  const int held = t.count;
  const std::string fonts = FontsKey(p);
  int toDraw[presentation::kPages];
  int drawCount = 0;
  for (int q = 1; q <= pages; ++q) {
    t.key[q] = PageKey(p, q, fonts);
    int found = 0;
    // The same page first, so an unchanged page keeps its own picture.
    if (q <= held && t.previousKey[q] == t.key[q]) found = q;
    for (int r = 1; r <= held && found == 0; ++r) {
      if (t.previousKey[r] == t.key[q]) found = r;
    }
    if (found != 0) {
      t.picture[q] = t.previous[found];
    } else {
      toDraw[drawCount++] = q;
    }
  }
  t.count = pages;
  if (drawCount == 0) return;
  // The show draws on the display; what it showed goes back. What it cannot
  // read was said after Open, so the thumbnails keep the show's warnings quiet.
  machine::CopySurface(t.screen);
  show::DrawThumbnails(p, show::ShowSources{{}, {}, false}, toDraw, drawCount, t.drawn);
  for (int i = 0; i < drawCount; ++i) t.picture[toDraw[i]] = t.drawn[i];
  t.pagesDrawn += drawCount;
  machine::RestoreSurface(t.screen);
}

}  // namespace designer
