// The pages of a show and the stops on them.
#include <vector>

#include "show/show_state.h"

namespace show {

namespace {

// The tables behind every function here; code elsewhere reaches them through Show(). PrepareShow
// refills them but keeps only a pointer to the presentation, which must therefore outlive their
// use.
ShowState state;

// Page 1 counts as shown even when it is empty, so a prepared show has at least one stop.
bool PageShown(const presentation::Presentation& p, int page, bool holdsObjects) {
  return page == 1 || holdsObjects || p.PageExists[page] != 0;
}

void AddStop(ShowState& s, int page, int first, int end) {
  s.stops[s.stopCount++] = {static_cast<int16_t>(page), static_cast<int16_t>(first),
                            static_cast<int16_t>(end)};
}

}  // namespace

ShowState& Show() {
  return state;
}

// Works from the presentation and not from the tables, so it may be called before PrepareShow.
// Objects of pages before fromPage are still walked over, which keeps `next` in step with the
// page. Returns 0 when no page qualifies.
int FirstShownPage(const presentation::Presentation& p, int fromPage) {
  const std::vector<presentation::ObjectRef> objects = presentation::ObjectsInPageOrder(p);
  size_t next = 0;
  for (int page = 1; page <= presentation::kPages; ++page) {
    const bool holdsObjects = next < objects.size() && objects[next].page == page;
    while (next < objects.size() && objects[next].page == page) ++next;
    if (page >= fromPage && PageShown(p, page, holdsObjects)) return page;
  }
  return 0;
}

void PrepareShow(const presentation::Presentation& p, const ShowSources& sources) {
  ShowState& s = state;
  s.pres = &p;
  s.sources = sources;
  s.objectCount = 0;
  s.stopCount = 0;
  // A stop index from the previous tables means nothing in the new ones; left in place, it could
  // make DrawStop skip drawing or go on from the wrong object.
  s.shownStop = -1;
  const std::vector<presentation::ObjectRef> objects = presentation::ObjectsInPageOrder(p);
  size_t next = 0;
  for (int page = 1; page <= presentation::kPages; ++page) {
    const int first = s.objectCount;
    const bool holdsObjects = next < objects.size() && objects[next].page == page;
    const bool shown = PageShown(p, page, holdsObjects);
    for (; next < objects.size() && objects[next].page == page; ++next) {
      if (!shown) continue;
      s.objects[s.objectCount++] = objects[next];
      // Each stop of a page starts at the page's first object. With first = 0, a text, a wait and
      // a line give the stops [0, 2) and [0, 3).
      if (objects[next].kind == presentation::KindWait) AddStop(s, page, first, s.objectCount);
    }
    if (!shown) continue;
    // A page that does not end in a wait stops at its end, so it can be seen.
    const bool endsInWait =
        s.objectCount > first && s.objects[s.objectCount - 1].kind == presentation::KindWait;
    // A shown page without objects gets a stop with first equal to end, which draws just the fresh
    // page.
    if (!endsInWait) AddStop(s, page, first, s.objectCount);
  }
  PrepareFiles();
}

int FirstStopFrom(int page) {
  const ShowState& s = state;
  for (int i = 0; i < s.stopCount; ++i) {
    if (s.stops[i].page >= page) return i;
  }
  return -1;
}

void DrawPageEnd(int page) {
  int last = -1;
  for (int i = 0; i < state.stopCount; ++i) {
    if (state.stops[i].page == page) last = i;
  }
  if (last < 0) {
    StartPage();
    return;
  }
  DrawStop(last);
}

void DrawShownPage(const presentation::Presentation& p, const ShowSources& sources, int page) {
  PrepareShow(p, sources);
  DrawPageEnd(page);
}

// `pages` needs room for up to kPages entries. Stops of one page lie next to each other, so
// comparing with the last page written is enough to drop repeats.
int PagesShownFrom(int page, int* pages) {
  const ShowState& s = state;
  const int first = FirstStopFrom(page);
  int count = 0;
  for (int i = first; first >= 0 && i < s.stopCount; ++i) {
    if (count == 0 || pages[count - 1] != s.stops[i].page) pages[count++] = s.stops[i].page;
  }
  return count;
}

void DrawStop(int index) {
  ShowState& s = state;
  if (index < 0 || index >= s.stopCount || index == s.shownStop) return;
  const Stop& stop = s.stops[index];
  int from = stop.first;
  if (s.shownStop >= 0 && s.shownStop < index && s.stops[s.shownStop].page == stop.page) {
    // Going from stop [0, 2) to [0, 3) of a page draws object 2 alone; going back starts the page
    // again, since drawn objects cannot be taken off.
    from = s.stops[s.shownStop].end;
  } else {
    StartPage();
  }
  for (int i = from; i < stop.end; ++i) DrawObject(s.objects[i]);
  s.shownStop = index;
}

}  // namespace show
