/*
 * Draws pages on the display through the show's tables and reduces each finished screen to a small
 * picture of colour numbers. The tables are prepared once for all the pages asked for; each page
 * is then read back from the display before the next one replaces it.
 */
#include "show/thumbnail.h"

#include <vector>

#include "machine/display.h"
#include "show/show_state.h"

namespace show {

void ReduceScreen(const uint8_t (&screen)[480][640], int base, Thumbnail& out) {
  for (int by = 0; by < kThumbnailHeight; ++by) {
    for (int bx = 0; bx < kThumbnailWidth; ++bx) {
      int count[16] = {};
      for (int y = by * kThumbnailBlock; y < (by + 1) * kThumbnailBlock; ++y) {
        for (int x = bx * kThumbnailBlock; x < (bx + 1) * kThumbnailBlock; ++x) {
          ++count[screen[y][x] & 15];
        }
      }
      // A block with 20 pixels of base 0, 3 of colour 7 and 2 of colour 4 gives 7, however few
      // those 3 are.
      int best = base;
      int most = 0;
      for (int c = 0; c < 16; ++c) {
        if (c != base && count[c] > most) {
          best = c;
          most = count[c];
        }
      }
      out.pixel[by][bx] = static_cast<uint8_t>(best);
    }
  }
}

int PageBaseColour(const presentation::Presentation& p, int page) {
  int base = 0;
  for (const presentation::ObjectRef& o : presentation::ObjectsInPageOrder(p)) {
    // No early exit: a later backdrop of the page replaces the colour of an earlier one.
    if (o.page == page && o.kind == presentation::KindBackdrop)
      base = p.PresBackdropTable[o.slot].colour & 15;
  }
  return base;
}

void DrawThumbnails(const presentation::Presentation& p, const ShowSources& sources,
                    const int* pages, int count, Thumbnail* out) {
  if (count <= 0) return;
  PrepareShow(p, sources);
  for (int i = 0; i < count; ++i) {
    DrawPageEnd(pages[i]);
    ReduceScreen(machine::Display().pixel, PageBaseColour(p, pages[i]), out[i]);
  }
}

}  // namespace show
