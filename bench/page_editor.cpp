// The page editor: entering it on a crowded page (100 texts, 100 shapes of
// each kind, 10 pictures) beside one drawing of that page by the show, and
// one move of a dragged object's outline beside the same drawing. Counters
// (the quickest work over the quickest floor): "enter_ratio" (goal: at most
// 2) and "outline_move_ratio" (a move redraws only what the outline covered
// and covers, so a small fraction).
#include "designer/page_editor.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_pages.h"
#include "bench/bench_support.h"
#include "designer/designer_state.h"
#include "designer/main_window.h"
#include "designer/outline_trace.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "show/show.h"

namespace {

void StartWithCrowdedPage() {
  machine::ResetMachineHeadless();
  designer::StartDesigner();
  presentation::Presentation& p = designer::Designer().pres;
  bench_pages::DeclareFont(p);
  bench_pages::FillPage(p, 100, 100, 10);
}

double PageDrawSeconds() {
  return bench_support::TimeOf([] {
    show::DrawShownPage(designer::Designer().pres, show::ShowSources{}, 1);
    benchmark::DoNotOptimize(machine::Display().pixel[240][320]);
  });
}

void BM_EnterPageEditor(benchmark::State& state) {
  bench_support::BenchWorkspace workspace;
  if (!workspace.Ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  StartWithCrowdedPage();
  bench_support::Samples enter, floor;
  for (auto _ : state) {
    floor.Add(PageDrawSeconds());
    enter.Add(bench_support::TimeOf([] { designer::EnterPageEditor(); }));
    state.PauseTiming();
    designer::LeavePageEditor();
    state.ResumeTiming();
  }
  state.counters["enter_ms"] = 1000 * enter.quickest;
  state.counters["page_draw_ms"] = 1000 * floor.quickest;
  state.counters["enter_ratio"] = bench_support::Ratio(enter, floor);
}
BENCHMARK(BM_EnterPageEditor)->Unit(benchmark::kMillisecond);

void BM_OutlineMove(benchmark::State& state) {
  bench_support::BenchWorkspace workspace;
  if (!workspace.Ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  StartWithCrowdedPage();
  auto trace = std::make_unique<designer::OutlineTrace>();
  const designer::Bounds screen{0, 0, machine::kScreenWidth - 1, machine::kScreenHeight - 1};
  bench_support::Samples move, floor;
  int step = 0;
  for (auto _ : state) {
    floor.Add(PageDrawSeconds());
    move.Add(bench_support::TimeOf([&] {
      // The outline of a 200x100 box put back and drawn one pixel further on.
      designer::PutBack(*trace);
      designer::TraceBox(*trace, {100 + step, 100, 300 + step, 200}, screen,
                         designer::kInvertedColour);
    }));
    step = (step + 1) % 100;
  }
  state.counters["outline_move_us"] = 1e6 * move.quickest;
  state.counters["outline_move_ratio"] = bench_support::Ratio(move, floor);
}
BENCHMARK(BM_OutlineMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
