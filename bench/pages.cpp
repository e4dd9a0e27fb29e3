// The Pages window opened on 50 pages (every thumbnail drawn, the window
// painted) beside its floor: the 50 pages drawn by the show and reduced to
// thumbnails, which the opening cannot do without. The two are sampled in
// turn and the ratio is of the quickest samples.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "designer/designer_state.h"
#include "designer/main_window.h"
#include "designer/messages.h"
#include "designer/pages_window.h"
#include "machine/machine.h"
#include "presentation/editing.h"
#include "show/thumbnail.h"
#include "toolkit/windows.h"

namespace {

int16_t V(int v) {
  return static_cast<int16_t>(v);
}

// 50 pages, each a backdrop and two of every shape and of texts.
void FiftyPages(presentation::Presentation& p) {
  for (int page = 1; page <= presentation::kPages; ++page) {
    if (page > 1) presentation::CreatePage(p);
    p.PresBackdropTable[presentation::CreateObject(p, presentation::KindBackdrop)].colour =
        V(page % 16);
    for (int i = 0; i < 2; ++i) {
      const int x = 40 + 300 * i, y = 60 + 5 * page;
      const int t = presentation::CreateObject(p, presentation::KindText);
      p.PresTextStrings[t] = "Page " + std::to_string(page) + ", text " + std::to_string(i);
      p.PresTextTable[t].x = V(x);
      p.PresTextTable[t].y = V(y);
      p.PresTextTable[t].colour = V((page + 7) % 16);
      for (presentation::Kind kind :
           {presentation::KindLine, presentation::KindBox, presentation::KindFilledBox}) {
        presentation::ShapeRecord& s =
            presentation::ShapeTable(p, kind)[presentation::CreateObject(p, kind)];
        s = {s.order, V(x), V(y + 40), V(x + 250), V(y + 200), V((page + i) % 16), s.page};
      }
      presentation::CircleRecord& c =
          p.PresCircleTable[presentation::CreateObject(p, presentation::KindCircle)];
      c = {c.order, V(x + 120), V(y + 300), V(60), V((page + 3) % 16), c.page};
    }
  }
  p.CurrentPage = 1;
}

void BM_OpenPagesWindow(benchmark::State& state) {
  bench_support::BenchWorkspace workspace;
  machine::ResetMachineHeadless();
  designer::StartDesigner();
  presentation::Presentation& p = designer::Designer().pres;
  FiftyPages(p);
  int pages[presentation::kPages];
  for (int i = 0; i < presentation::kPages; ++i) pages[i] = i + 1;
  static show::Thumbnail thumbnails[presentation::kPages];
  bench_support::Samples open, floor;
  for (auto _ : state) {
    open.Add(bench_support::TimeOf([] { designer::OpenPagesWindow(); }));
    designer::PutBackScreenUnder(designer::kListWindow);
    toolkit::RemoveWindowControls(designer::kListWindow);
    toolkit::CloseWindow(designer::kListWindow);
    floor.Add(bench_support::TimeOf([&] {
      show::DrawThumbnails(p, show::ShowSources{}, pages, presentation::kPages, thumbnails);
    }));
  }
  state.counters["pages_drawn"] = designer::PagesWindow().thumbnails.pagesDrawn;
  state.counters["open_ms"] = 1000 * open.quickest;
  state.counters["fifty_draws_ms"] = 1000 * floor.quickest;
  state.counters["open_over_fifty_draws"] = bench_support::Ratio(open, floor);
}
BENCHMARK(BM_OpenPagesWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
